#include "app/StopSignals.h"

#include "backends/SdlSetup.h"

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
    // SDL would otherwise turn both signals into a quit event that only the windowed loop reads.
    SdlSetup::leaveStopSignalsToTheGame();
    struct sigaction action {};
    action.sa_handler = noteStopSignal;
    sigemptyset(&action.sa_mask);
    // Restart interrupted system calls (profile and log writes); the next signal kills.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int StopSignals::caught() {
    return caughtSignal;
}

} // namespace pb
