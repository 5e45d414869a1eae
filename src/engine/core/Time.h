// Time: the frame clock the engine advances once per frame. Game code reads the scaled frame
// delta and sets the time scale; physics runs in fixed 0.02 s steps of scaled time. Owned by the
// Engine.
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

    // Advances the clock by one frame of `unscaledSeconds` and returns the physics steps due.
    int beginFrame(float unscaledSeconds);
    void setInPhysicsStep(bool inside) { inPhysicsStep_ = inside; }

  private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double accumulator_ = 0.0;
    std::uint64_t frameCount_ = 0;
    bool inPhysicsStep_ = false;
};

} // namespace pb
