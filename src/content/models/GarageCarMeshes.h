// GarageCarMeshes: gives a garage car's model its body, glass, chassis, trim and tyre meshes when
// the car is first shown. The stage holds every car of the content and shows one, so the cars the
// player has not browsed to keep no geometry. Added by GarageCarBuilder to the model's root, whose
// children are named as CarTemplateBuilder::buildModel and GarageCarBuilder make them.
#pragma once

#include "content/data/CarData.h"
#include "engine/core/Component.h"

namespace pb {

class GarageCarMeshes : public Component {
  public:
    explicit GarageCarMeshes(CarData car) : car_(std::move(car)) {}

    void onCreated() override;

  private:
    CarData car_;
};

} // namespace pb
