// CarBodyShape: the shape of one car's body worked out from its look and wheels: the side
// profile of the lower body per style (bonnet, boot or hatch, nose and tail), the wheel arches cut
// into it, and the glass house (windscreen and rear rake, tumblehome). CarMeshes makes the body,
// glass, chassis and trim meshes from it.
#pragma once

#include "content/data/CarData.h"
#include "content/models/CarMeshes.h"
#include "content/models/CarShapeKit.h"

#include <vector>

namespace pb {

class CarBodyShape {
  public:
    // The glass house: its base runs zBase0..zBase1 at the belt, its roof zRoof0..zRoof1.
    struct House {
        float zBase0, zBase1, zRoof0, zRoof1;
        float yBelt, yRoof;
        float wBelt, wRoof; // half widths
    };

    CarBodyShape(const CarData::Look& look, const CarMeshes::Wheels& wheels);

    // The painted lower body, lofted nose to tail.
    std::vector<CarShapeKit::Section> lowerBody() const;
    // The house's sections from the rear base to the front base, grown outward by `grow`, cut to
    // the part from z0 to z1.
    std::vector<CarShapeKit::Section> houseSections(float grow, float z0, float z1) const;

    const House& house() const { return house_; }
    float archRadius() const { return archRadius_; }
    float halfWidth(float z) const;
    float beltY(float z) const; // the lower body's top along its middle
    // How far the arch reaches down over z (the body's underside), or the ground clearance.
    float bottomY(float z) const;
    const CarData::Look& look() const { return look_; }
    const CarMeshes::Wheels& wheels() const { return wheels_; }
    bool is(const char* style) const { return look_.style == style; }

  private:
    CarData::Look look_;
    CarMeshes::Wheels wheels_;
    float archRadius_;
    House house_;
};

} // namespace pb
