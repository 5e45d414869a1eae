// GearLever: the on-screen Drive / Reverse lever. It reads a vertical UiScrollbar: the upper half
// (value below 0.5, where R sits above D as on a real selector) is Reverse, the rest Drive, and
// keeps a label showing the gear the player's car is in, "D" or "R" (R also while the brake held
// at rest backs the car up). The lever's own end marks, when it has them, say the same: the
// mark of the gear the car is in lights up in that gear's colour and the other one dims, so the
// current gear reads off the lever itself. VehicleSceneManager asks it which way the player's
// throttle drives. Its knob, when it has one, stands in the detent of that gear, R at the top and D
// at the bottom, and follows the finger while the lever is dragged. Added by the driving HUD
// builder next to the lever's scrollbar, which it finds among its object's children when
// `lever` is left null; it checks, when it starts, that it has one.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/LiveRef.h"

#include <glm/vec4.hpp>

namespace pb {

class UiScrollbar;
class UiText;
class VehicleSceneManager;

class GearLever : public Component {
  public:
    UiScrollbar* lever = nullptr;
    UiText* label = nullptr; // may stay null
    // The marks at the lever's ends, R at the top and D at the bottom; either may stay null.
    UiText* reverseMark = nullptr;
    UiText* driveMark = nullptr;
    glm::vec4 idleMarkColour{1.0f, 1.0f, 1.0f, 0.35f};
    // The knob drawn on the lever: a child of the lever's object whose rectangle the lever
    // moves. May stay null, and then the scrollbar draws its own handle.
    GameObject* knob = nullptr;
    glm::vec4 driveColour{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 reverseColour{1.0f, 0.62f, 0.25f, 1.0f};

    // True while the lever stands in R.
    bool reverse() const;
    // "D" or "R".
    const char* selected() const { return reverse() ? "R" : "D"; }
    // Where the knob stands along the lever, 0 at the top (R) to 1 at the bottom (D).
    float knobPosition() const { return knobPosition_; }

    void onCreated() override;
    void onStart() override;
    void onFrame() override;

  private:
    void showSelection();
    void placeKnob(bool backing);
    void lightMarks(bool backing);

    LiveRef<VehicleSceneManager> vehicles_;
    float knobPosition_ = 1.0f;
};

} // namespace pb
