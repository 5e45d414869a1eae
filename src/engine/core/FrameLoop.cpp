/*
 * Wraps each host step in the checks and observer calls around it. Every way a run ends passes
 * through stop(), which clears running_ so that a later frame() ends before the step.
 */
#include "engine/core/FrameLoop.h"

#include "engine/core/Engine.h"
#include "engine/core/FrameObserver.h"
#include "engine/services/HostServices.h"

#include <string>

namespace pb {

bool FrameLoop::mayRun() {
    if (!running_)
        return false;
    // A run that has had its frames is over before a late signal is read.
    if (settings_.frames >= 0 && frame_ >= settings_.frames)
        return false;
    if (const int signal = settings_.stopSignal ? settings_.stopSignal() : 0) {
        engine_.log("stopped by signal " + std::to_string(signal));
        signal_ = signal;
        return false;
    }
    for (FrameObserver* o : observers_)
        if (!o->beforeFrame())
            return false;
    return true;
}

bool FrameLoop::frame() {
    if (!mayRun()) {
        stop();
        return false;
    }
    // Counted before the step, which so gets 1 first. With frames = 2, the third call finds 2 >= 2
    // and ends the run.
    ++frame_;
    if (!step_(frame_)) {
        stop();
        return false;
    }
    for (FrameObserver* o : observers_)
        o->afterFrame();
    engine_.services().flushLogIfDue();
    if (engine_.services().quitRequested()) {
        stop();
        return false;
    }
    return true;
}

void FrameLoop::stop() {
    running_ = false;
    // run() calls this again after frame() has done so; the flag keeps observers from being told
    // twice.
    if (stopped_)
        return;
    stopped_ = true;
    for (FrameObserver* o : observers_)
        o->loopStopped();
}

void FrameLoop::run() {
    start();
    while (frame()) {
    }
    stop();
}

} // namespace pb
