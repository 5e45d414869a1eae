// CarTemplateBuilder: turns a car's data into a drivable car. The object tree it builds (root
// with RigidBody, CarController, RepositionCar and engine AudioSource):
//   0 "Model": 0 "Chassis", 1 "Glass", 2 "Paint" (0 "Trim", 1 "Body": the painted renderer,
//     whose first material has "_Color" and "_CandyColor")
//   1 "Wheels" (tag "Wheels"): four wheels (front left, front right, rear left, rear right),
//     each with a tyre renderer and the rim variants 0..8 as children 0..8 (rim 0 shown)
//   2 "Lights" (tag "Lights"): 0, 1 headlights, 2, 3 brake lights, 4, 5 tail lights, 6, 7 fog
//     lights, all off
//   3 "BusLookAt" (tag), 4 "Arrow" (tag): the passengers' target and the direction arrow
//   5 "BodyCollider" (tag "PlayerCar"), 6..9 the sensor triggers tagged "Front", "Right",
//     "Back", "Left", one inside each corner of the footprint
// Used by the driving scene builder (through make()), the garage's show cars and the handling
// report.
#pragma once

#include "content/data/CarData.h"
#include "platform/vehicle/VehicleTemplate.h"

namespace pb {

class Engine;
class GameObject;

class CarTemplateBuilder {
  public:
    static constexpr float kSensorSize = 0.12f; // edge of a sensor cube, metres

    // Builds the car at the origin in one engine build and returns its root.
    static GameObject& build(Engine& engine, const CarData& car);
    // The painted model under `parent`: 0 "Chassis", 1 "Glass", 2 "Paint" (0 "Trim", 1 "Body").
    // The garage builds its show cars from it too.
    static GameObject& buildModel(Engine& engine, GameObject& parent, const CarData& car);
    // The eight lamps under `parent` (as listed above, all off; the headlights carry a spot
    // Light). Returns their container.
    static GameObject& buildLights(Engine& engine, GameObject& parent, const CarData& car);
    // A template whose build function is build() for this car.
    static VehicleTemplate make(const CarData& car);
};

} // namespace pb
