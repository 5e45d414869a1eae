// AutoRenderScale: the automatic render scale. It is fed every frame's cost and, once a second
// of frames has gathered, looks at their median: a second that ran long (over 16.7 ms, below 60
// frames a second) lowers the scale a step, and seconds with clear room (under 11 ms) raise it
// a step. Raising waits for two such seconds in a row, and for twice as many each time a raise
// had to be taken back soon after, so a scene that sits on the edge settles instead of
// flapping. Pure arithmetic on the numbers it is given; created by the desktop frame host.
#pragma once

#include <vector>

namespace pb {

class AutoRenderScale {
  public:
    static constexpr float kMin = 0.5f;
    static constexpr float kMax = 1.0f;
    static constexpr float kStep = 0.125f;
    static constexpr float kLongMs = 16.7f; // a median above this lowers the scale
    static constexpr float kRoomMs = 11.0f; // a median below this counts towards raising it
    // A second needs this many frames to be judged, so one long frame (a scene loading) is
    // outvoted by the frames after it rather than judged alone.
    static constexpr int kMinFrames = 8;

    // One frame: `intervalSeconds` of wall time since the previous one, `costMs` what drawing
    // it took. Returns true when this frame closed a second that changed the scale.
    bool addFrame(float intervalSeconds, float costMs);
    float scale() const { return scale_; }
    // Seconds with room needed in a row before the next raise.
    int raiseAfter() const { return raiseAfter_; }

  private:
    void judge(float medianMs);

    std::vector<float> costs_;
    float windowSeconds_ = 0.0f;
    float scale_ = kMax;
    int roomSeconds_ = 0;
    int raiseAfter_ = 2;
    int secondsSinceRaise_ = 1000;
    int secondsSinceLower_ = 1000;
};

} // namespace pb
