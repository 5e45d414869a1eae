// VehicleTemplate: one drivable car as the driving scene keeps it before spawning: its name,
// handling and a build function that makes the car's object tree (body, "Wheels", "Lights",
// sensors, colliders, rigid body and CarController on the root). The engine has no object
// cloning, so spawning calls build. Made by the content car-template builder, or by tests.
#pragma once

#include "platform/vehicle/CarSettings.h"

#include <functional>
#include <string>

namespace pb {

class Engine;
class GameObject;

struct VehicleTemplate {
    std::string name;
    CarSettings settings;
    // Creates the car at the origin and returns its root, which carries the CarController.
    std::function<GameObject&(Engine&)> build;
};

} // namespace pb
