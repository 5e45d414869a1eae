// SteeringWheel: an on-screen wheel turned by dragging around its centre: it stands at the angle
// it had when grabbed plus the angle the finger has swept around the centre since (followed past
// half a turn), clamped to `maxAngle` degrees either way, and its object turns with it, so the
// image rotates under the finger; let go, it springs back to the centre. Its steer value (-1..1)
// feeds the car in the steering-wheel control scheme. Added by DrivingControls::build on a UI
// object with a UiRect and a UiImage.
#pragma once

#include "engine/core/Component.h"

#include <optional>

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
    // Degrees of the pointer around the wheel's centre (0 at the top, clockwise), or nothing
    // this close to the centre, where the angle says nothing.
    std::optional<float> pointerAngle(const PointerEvent& e) const;
    void setAngle(float degrees);

    float angle_ = 0.0f;
    float grabAngle_ = 0.0f;   // the wheel's angle when the drag started
    float swept_ = 0.0f;       // degrees the drag has swept around the centre since it started
    float lastPointer_ = 0.0f; // the pointer's angle at the last event that had one
    bool hasPointer_ = false;  // lastPointer_ is set
    bool held_ = false;
};

} // namespace pb
