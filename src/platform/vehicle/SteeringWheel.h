// SteeringWheel: an on-screen wheel turned by dragging around its centre, up to `maxAngle`
// degrees either way; let go, it springs back to the centre. Its steer value (-1..1) feeds the
// car in the steering-wheel control scheme. Added by DrivingControls::build on a UI object with
// a UiRect and a UiImage.
#pragma once

#include "engine/core/Component.h"

namespace pb {

class SteeringWheel : public Component {
  public:
    float maxAngle = 180.0f;    // degrees of wheel turn for full lock
    float returnSpeed = 540.0f; // degrees per second back to the centre once released

    float angle() const { return angle_; } // degrees, positive clockwise (to the right)
    float steer() const { return maxAngle > 0.0f ? angle_ / maxAngle : 0.0f; }
    bool held() const { return held_; }

    bool onPointerDown(const PointerEvent& e) override;
    bool onPointerDrag(const PointerEvent& e) override;
    bool onPointerUp(const PointerEvent& e) override;
    void onFrame() override;
    void onDisabled() override;

  private:
    float pointerAngle(const PointerEvent& e) const;
    void setAngle(float degrees);

    float angle_ = 0.0f;
    float lastPointerAngle_ = 0.0f;
    bool held_ = false;
};

} // namespace pb
