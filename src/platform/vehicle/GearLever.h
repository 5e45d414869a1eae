// GearLever: the on-screen Drive / Reverse lever. It reads a vertical UiScrollbar: the upper half
// (value below 0.5, where R sits above D as on a real selector) is Reverse, the rest Drive, and
// keeps a label showing the gear the player's car is in, "D" or "R" (R also while the brake held
// at rest backs the car up). VehicleSceneManager asks it which way the player's throttle
// drives. Added by the driving HUD builder next to the lever's scrollbar, which it finds among
// its object's children when `lever` is left null; it checks, when it starts, that it has one.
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
    glm::vec4 driveColour{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 reverseColour{1.0f, 0.62f, 0.25f, 1.0f};

    // True while the lever stands in R.
    bool reverse() const;
    // "D" or "R".
    const char* selected() const { return reverse() ? "R" : "D"; }

    void onCreated() override;
    void onStart() override;
    void onFrame() override;

  private:
    void showSelection();

    LiveRef<VehicleSceneManager> vehicles_;
};

} // namespace pb
