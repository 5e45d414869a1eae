// DrivingControls: the on-screen driving controls in two schemes, chosen at run time: left and
// right buttons, or a steering wheel; throttle, brake/reverse and handbrake are shared. read()
// turns what is held into a DriveInput. build() makes the whole control panel under a canvas
// object, filling every field; the controls check them when they start. VehicleSceneManager
// reads them for the player's car.
#pragma once

#include "engine/core/Component.h"
#include "platform/vehicle/ControlScheme.h"
#include "platform/vehicle/DriveInput.h"

namespace pb {

class HoldButton;
class SteeringWheel;

class DrivingControls : public Component {
  public:
    HoldButton* throttle = nullptr;
    HoldButton* brake = nullptr;
    HoldButton* steerLeft = nullptr;
    HoldButton* steerRight = nullptr;
    HoldButton* handbrake = nullptr;
    SteeringWheel* wheel = nullptr;
    GameObject* buttonsGroup = nullptr; // shown in the touch-buttons scheme
    GameObject* wheelGroup = nullptr;   // shown in the steering-wheel scheme

    ControlScheme scheme() const { return scheme_; }
    void setScheme(ControlScheme scheme);
    DriveInput read() const;

    void onStart() override;

    // Builds the controls as a child of `canvas` (an object under a UiCanvas), touch buttons on.
    static DrivingControls& build(Engine& engine, GameObject& canvas);

  private:
    ControlScheme scheme_ = ControlScheme::TouchButtons;
};

} // namespace pb
