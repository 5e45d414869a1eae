/*
 * Puts the player's car into the scene, connects it to the controls and the camera, and gathers
 * the input sources into one DriveInput. spawn() builds the car, looks up whatever controls are
 * not yet set, makes the car the active one and points the camera at it. Making a car active hands
 * it this object as its driver, and playerInput() merges keyboard, game controller and on-screen
 * controls.
 */
#include "platform/vehicle/VehicleSceneManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/DrivingControls.h"
#include "platform/vehicle/GearLever.h"
#include "platform/vehicle/OnScreenInput.h"
#include "platform/vehicle/VehicleTemplate.h"

namespace pb {
namespace {

// Walks the object tree as it stands at the call, so a sound added to the car later keeps its own
// group.
void routeSounds(GameObject& o, const std::shared_ptr<AudioMixerGroup>& group) {
    for (AudioSource* sound : o.getComponents<AudioSource>())
        sound->outputGroup = group;
    for (GameObject* child : o.children())
        routeSounds(*child, group);
}

} // namespace

void VehicleSceneManager::onCreated() {
    if (controls)
        controls->setScheme(scheme_);
}

// Returns null when the template has no build function or its object has no CarController; both
// checks come before the active car is changed, so the previous car keeps its driver.
CarController* VehicleSceneManager::spawn(const VehicleTemplate& vehicle, const glm::vec3& position,
                                          const glm::quat& rotation) {
    if (!vehicle.build) {
        engine().log("vehicles: template '" + vehicle.name + "' cannot be built");
        return nullptr;
    }
    GameObject* root = nullptr;
    engine().build([&] {
        root = &vehicle.build(engine());
        root->transform().setLocalPosition(position);
        root->transform().setLocalRotation(glm::normalize(rotation));
    });
    auto* car = root->getComponent<CarController>();
    if (!car) {
        engine().log("vehicles: template '" + vehicle.name + "' made a car without a controller");
        return nullptr;
    }
    // Every sound the car makes (its engine, its knocks) plays through the vehicle group.
    if (vehicleMixerGroup)
        routeSounds(*root, vehicleMixerGroup);
    // These lookups run only for fields still null, so inputs assigned beforehand win and found
    // ones are reused by later spawns.
    if (!boostInput)
        boostInput = engine().findComponent<OnScreenInput>();
    if (!controls)
        controls = engine().findComponent<DrivingControls>();
    if (!gearLever)
        gearLever = engine().findComponent<GearLever>();
    // Repeated from onCreated() because the controls may have been found only just now and would
    // still show their own default scheme.
    if (controls)
        controls->setScheme(scheme_);
    setActivePlayerVehicle(car);
    car->startEngine();
    if (!playerCamera)
        playerCamera = &ChaseCamera::create(engine());
    // A longer car gets a camera further back and higher, so every car shows at about one size.
    playerCamera->distance = 4.4f + 1.1f * vehicle.settings.wheelBase();
    // A wheelbase of 2.6 gives a distance of 4.4 + 2.86 = 7.26 and a height of 2.0 + 0.78 = 2.78.
    playerCamera->height = 2.0f + 0.3f * vehicle.settings.wheelBase();
    // On the first spawn the camera did not exist yet when setActivePlayerVehicle() ran, so it
    // gets its target here.
    playerCamera->setTarget(root);
    return car;
}

GameObject* VehicleSceneManager::activePlayerObject() const {
    CarController* car = active_.get();
    return car ? &car->gameObject() : nullptr;
}

Transform* VehicleSceneManager::activePlayerTransform() const {
    CarController* car = active_.get();
    return car ? &car->transform() : nullptr;
}

void VehicleSceneManager::setActivePlayerVehicle(CarController* car) {
    // Choosing the car that is already active must not strip its driver, hence the comparison.
    // Passing null releases the old car and leaves the camera's target as it was.
    if (CarController* old = active_.get(); old && old != car) {
        old->controllable = false;
        old->setDriver(nullptr);
    }
    active_.reset(car);
    if (car) {
        car->controllable = true;
        car->setDriver(this);
        if (playerCamera)
            playerCamera->setTarget(&car->gameObject());
    }
}

void VehicleSceneManager::setControlScheme(ControlScheme scheme) {
    scheme_ = scheme;
    if (controls)
        controls->setScheme(scheme);
}

DriveInput VehicleSceneManager::playerInput() const {
    DriveInput in;
    if (keyboardEnabled) {
        const Input& k = engine().input();
        auto held = [&](Key a, Key b) { return k.keyHeld(a) || k.keyHeld(b); };
        in.throttle = held(Key::Up, Key::W) ? 1.0f : 0.0f;
        in.brake = held(Key::Down, Key::S) ? 1.0f : 0.0f;
        in.steerKeys =
            (held(Key::Right, Key::D) ? 1.0f : 0.0f) - (held(Key::Left, Key::A) ? 1.0f : 0.0f);
        in.handbrake = k.keyHeld(Key::Space);
        in.boost = keyboardBoost && k.keyHeld(Key::LeftShift);
    }
    const Input& pad = engine().input();
    DriveInput stick;
    stick.steer = pad.axis("Steer");
    stick.throttle = pad.axis("Throttle");
    stick.brake = pad.axis("Brake");
    // Merging keeps the stronger pedal and adds steering, then clamps: stick 0.5 plus wheel 0.8
    // gives 1, not 1.3.
    in.merge(stick);
    if (controls)
        in.merge(controls->read());
    if (boostInput && boostInput->pressed())
        in.boost = true;
    // The lever only sets a flag; throttle stays positive whichever source it came from, so the Up
    // key also drives backwards in R.
    if (gearLever && gearLever->reverse())
        in.reverse = true;
    return in;
}

} // namespace pb
