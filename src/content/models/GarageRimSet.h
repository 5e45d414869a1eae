// GarageRimSet: one of the nine rim sets a garage car stands ready with, its four wheels' rim
// meshes made only when the set is first shown. The stage holds every set of every car and shows
// one a car, so making them all at once would keep over a hundred meshes nobody has looked at.
// Added by GarageCarBuilder to each "RimSet" object, whose children are the four "Rim" wheels
// (front left, front right, rear left, rear right), each with a MeshRenderer waiting for its mesh.
#pragma once

#include "engine/core/Component.h"

namespace pb {

class GarageRimSet : public Component {
  public:
    GarageRimSet(int variant, float wheelRadius, float wheelWidth)
        : variant_(variant), radius_(wheelRadius), width_(wheelWidth) {}

    // Gives each wheel the rim of this set turned for its side; the two wheels of a side share
    // one mesh.
    void onCreated() override;

  private:
    int variant_;
    float radius_;
    float width_;
};

} // namespace pb
