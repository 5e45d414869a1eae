#include "app/StopSignals.h"

#include <atomic>
#include <csignal>

namespace pb {
namespace {

// The kernel hands a signal sent to the process to any thread that does not block it (a worker
// making textures, the audio mixer), so the note is a lock-free atomic rather than a
// sig_atomic_t, which only the interrupted thread itself may read safely.
std::atomic<int> caughtSignal{0};
static_assert(std::atomic<int>::is_always_lock_free,
              "a signal handler may use only lock-free atomics");

extern "C" void noteStopSignal(int signal) {
    int none = 0;
    caughtSignal.compare_exchange_strong(none, signal);
}

} // namespace

void StopSignals::install() {
    // The window stack, when a run opens one, tells SDL to leave both signals to this handler.
    struct sigaction action {};
    action.sa_handler = noteStopSignal;
    sigemptyset(&action.sa_mask);
    // Restart interrupted system calls (profile and log writes); the next signal kills.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // A parent that started the game with the signals blocked must not make it unstoppable; a
    // signal already waiting is noted here.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    sigprocmask(SIG_UNBLOCK, &stops, nullptr);
}

int StopSignals::caught() {
    return caughtSignal.load();
}

} // namespace pb
