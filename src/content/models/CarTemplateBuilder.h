// CarTemplateBuilder: turns a car's data into a drivable car: a root with RigidBody,
// CarController, RepositionCar and the engine AudioSource, and under it the painted model
// ("Model": chassis, glass, trim and the painted body), the four wheels (tag "Wheels", each with
// a tyre and the rim variants, rim 0 shown), the eight lamps (tag "Lights", all off), the
// passengers' point "BusLookAt" and the direction arrow (both tagged), the body collider (tag
// "PlayerCar", the footprint with its corners cut) and a sensor trigger inside each corner of the
// footprint (tags "Front", "Right", "Back", "Left"). Every part the driving scene uses is stored by
// name in the controller's CarSlots (`parts`) as it is made; while nothing draws
// (Engine::drawsFrames off, a headless run) the renderers get no meshes. Used by the driving scene
// builder (through make()), the garage's show cars and the handling report.
#pragma once

#include "content/data/CarData.h"
#include "platform/vehicle/CarLamps.h"
#include "platform/vehicle/VehicleTemplate.h"

namespace pb {

class Engine;
class GameObject;
struct CarSlots;

class CarTemplateBuilder {
  public:
    static constexpr float kSensorSize = 0.12f; // edge of a sensor cube, metres
    static constexpr float kCornerCut = 0.3f;   // how far the body collider's corners are cut

    // How far back along each side the body collider's corners are cut for a car of this look.
    static float cornerCut(const CarData::Look& look);

    // Builds the car at the origin in one engine build and returns its root.
    static GameObject& build(Engine& engine, const CarData& car);
    // The painted model under `parent`: "Chassis", "Glass", "Paint" ("Trim", "Body"); the body's
    // renderer goes into `slots` when given. The garage builds its show cars from it too, without
    // meshes until a car is first shown (fitModelMeshes then gives them).
    static GameObject& buildModel(Engine& engine, GameObject& parent, const CarData& car,
                                  CarSlots* slots = nullptr, bool withMeshes = true);
    // Gives the renderers of a model built by buildModel their meshes for this car.
    static void fitModelMeshes(GameObject& model, const CarData& car);
    // The eight lamps under `parent` (all off; the headlights carry a spot Light), by name.
    static CarLamps buildLights(Engine& engine, GameObject& parent, const CarData& car);
    // A template whose build function is build() for this car.
    static VehicleTemplate make(const CarData& car);
};

} // namespace pb
