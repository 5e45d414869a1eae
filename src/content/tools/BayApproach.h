// BayApproach: whether a car can drive into a bay as the content check sees it. A bay needs a
// straight run-in outside its open end, as wide as the bay and a car length long, that the car
// can come onto (straight on for another turning radius, or out of a quarter turn at its
// tightest circle from either side, every pose of it clear), or,
// for a bay between cars parked end to end, room to back in at a kerb: from a lane alongside,
// full lock towards the bay, then full opposite lock, every pose of that swept path clear.
// Made by ContentCheck for every bay and every car.
#pragma once

#include "content/data/LevelData.h"
#include "content/tools/Footprint.h"

#include <string>
#include <vector>

namespace pb {

class BayApproach {
  public:
    // What the check knows of one car.
    struct Car {
        glm::vec2 footprint{1.8f, 4.5f}; // width, length
        float wheelBase = 2.7f;
        float rearAxle = -1.35f; // along the car from its centre
        float minRadius = 4.0f;  // tightest circle of the rear axle's middle
    };

    BayApproach(const std::vector<Footprint>& blockers, float lotHalf)
        : blockers_(blockers), lot_(lotHalf) {}

    // Empty when `car` can drive into `bay` (already fitted to the car); else what stops it.
    std::string problem(const LevelBay& bay, const Car& car) const;

  private:
    bool clear(const Footprint& f) const;
    bool straightRunIn(const LevelBay& bay, float length) const;
    bool turnsIn(const LevelBay& bay, const Car& car, float side) const;
    bool backsIn(const LevelBay& bay, const Car& car) const;
    bool sweepClear(const Footprint& bay, const Car& car, float side, float out, float back) const;

    const std::vector<Footprint>& blockers_;
    float lot_;
};

} // namespace pb
