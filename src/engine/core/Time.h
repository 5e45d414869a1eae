// Time: the frame clock the engine advances once per frame. Game code reads the scaled frame
// delta and sets the time scale; physics runs in fixed 0.02 s steps of scaled time. While the
// game is suspended (under a full-screen ad) both clocks stand still and only the frame count
// and the real frame time move. Owned by the Engine.
#pragma once

#include <cstdint>

namespace pb {

class Time {
  public:
    static constexpr float kFixedDelta = 0.02f;
    // At most this many physics steps run in one frame; the rest of the backlog is dropped so a
    // slow frame cannot make the next one slower still.
    static constexpr int kMaxStepsPerFrame = 8;

    float timeScale = 1.0f;

    // Scaled seconds of this frame; inside a physics step, the fixed step instead.
    float deltaTime() const { return inPhysicsStep_ ? kFixedDelta : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return kFixedDelta; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    std::uint64_t frameCount() const { return frameCount_; }
    bool inPhysicsStep() const { return inPhysicsStep_; }
    // Wall-clock seconds of this frame, also while the game is suspended, when the clocks above
    // stand still. Only what keeps running under a full-screen ad (the ad itself) reads it.
    float realDeltaTime() const { return realDeltaTime_; }

    // Advances the clock by one frame of `unscaledSeconds` and returns the physics steps due.
    int beginFrame(float unscaledSeconds);
    // Begins a frame of a suspended game: the frame count and the real frame time move, the
    // clocks and the physics backlog do not.
    void beginSuspendedFrame(float realSeconds);
    // Takes back the clocks' advance of the frame begun last, as if it had begun suspended (the
    // game was suspended before any game code read the time).
    void cancelFrame();
    void setInPhysicsStep(bool inside) { inPhysicsStep_ = inside; }

  private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float realDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double accumulator_ = 0.0;
    // The clocks as they were before the last beginFrame, for cancelFrame.
    double timeBefore_ = 0.0;
    double unscaledTimeBefore_ = 0.0;
    double accumulatorBefore_ = 0.0;
    std::uint64_t frameCount_ = 0;
    bool inPhysicsStep_ = false;
};

} // namespace pb
