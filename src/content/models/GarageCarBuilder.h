// GarageCarBuilder: builds a car for the garage's turntable: the painted model of the driving
// car (0 "Chassis", 1 "Glass", 2 "Paint" with its child 1 "Body", the renderer whose material
// has "_Color" and "_CandyColor"), then 3 "Rims" with the rim sets 0..8 (set r holds rim r of all
// four wheels, made when the set is first shown; set 0 shown), 4 "Tyres" and 5 "Lights" with the
// head and tail lamps lit. The root stands on the floor, centred; a car longer than the stage is
// shown scaled down to fit it. The meshes of the body, glass, chassis, trim and tyres come when the
// car is first shown (GarageCarMeshes). Used by MainMenuSceneBuilder, one per car of the content.
#pragma once

#include "content/data/CarData.h"

namespace pb {

class Engine;
class GameObject;

class GarageCarBuilder {
  public:
    static GameObject& build(Engine& engine, GameObject& parent, const CarData& car);
};

} // namespace pb
