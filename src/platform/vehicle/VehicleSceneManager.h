// VehicleSceneManager: the vehicle package's scene-wide access, found by type. Spawns a car from
// a template as the player vehicle (controllable, engine running, followed by the player
// camera), keeps the active player vehicle and camera, holds the chosen on-screen control
// scheme and merges the player's input from keyboard (arrows or WASD, Space handbrake, Left
// Shift boost), game controller axes ("Steer", "Throttle", "Brake"), the on-screen controls and
// boost input, and the gear lever (in R the throttle drives backwards). Added by the driving
// scene builder, which fills the fields below.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/LiveRef.h"
#include "platform/vehicle/ControlScheme.h"
#include "platform/vehicle/DriveInput.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>

namespace pb {

class AudioMixerGroup;
class CarController;
class ChaseCamera;
class DrivingControls;
class GearLever;
class OnScreenInput;
class Transform;
struct VehicleTemplate;

class VehicleSceneManager : public Component {
  public:
    // --- scene data ---
    DrivingControls* controls = nullptr; // may stay null: keyboard and controller still drive
    OnScreenInput* boostInput = nullptr; // found by type at the first spawn when left null
    GearLever* gearLever = nullptr;      // found by type at the first spawn when left null
    std::shared_ptr<AudioMixerGroup> vehicleMixerGroup; // engine sounds play through it
    ChaseCamera* playerCamera = nullptr;                // created at the first spawn when left null
    bool keyboardEnabled = true;
    // Left Shift boosts directly. A scene that gates the boost (the driving scene's gauge) turns
    // this off and routes the key through its own boost handlers.
    bool keyboardBoost = true;

    // Builds the template's car at `position` and `rotation` and makes it the active player
    // vehicle, controllable, with its engine running. Null (with a log line) for a template
    // that cannot be built.
    CarController* spawn(const VehicleTemplate& vehicle, const glm::vec3& position,
                         const glm::quat& rotation);

    CarController* activePlayerVehicle() const { return active_.get(); }
    GameObject* activePlayerObject() const;
    Transform* activePlayerTransform() const;
    // Makes another car the player's (the previous one stops taking input).
    void setActivePlayerVehicle(CarController* car);
    ChaseCamera* activePlayerCamera() const { return playerCamera; }

    ControlScheme controlScheme() const { return scheme_; }
    void setControlScheme(ControlScheme scheme);

    // The player's input of this moment from every source.
    DriveInput playerInput() const;

    void onCreated() override;

  private:
    LiveRef<CarController> active_;
    ControlScheme scheme_ = ControlScheme::TouchButtons;
};

} // namespace pb
