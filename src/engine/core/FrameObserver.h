// FrameObserver: something that follows the frames of a FrameLoop without running a loop of its
// own: the play script, the autopilot switch, the run's outcome line. Whoever creates one
// registers it with FrameLoop::observe; the loop calls it in registration order.
#pragma once

namespace pb {

class FrameObserver {
  public:
    virtual ~FrameObserver() = default;
    // Before each frame; false ends the run before that frame runs.
    virtual bool beforeFrame() { return true; }
    // After each frame the host has run.
    virtual void afterFrame() {}
    // Once, when the loop stops, whatever stopped it.
    virtual void loopStopped() {}
};

} // namespace pb
