#include "app/StopSignals.h"

#include <csignal>

namespace pb {
namespace {

volatile std::sig_atomic_t caughtSignal = 0;

extern "C" void noteStopSignal(int signal) {
    if (caughtSignal == 0)
        caughtSignal = signal;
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
    return caughtSignal;
}

} // namespace pb
