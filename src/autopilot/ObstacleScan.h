// ObstacleScan: reads what the player's car can run into from the scene as it stands: the
// footprint of every enabled solid box collider of an active object that reaches the height of a
// car body (parked cars, cones, barriers, stop blocks, trees, lamps, buildings, verges), except
// the ground and the player's own car, plus the fail volumes (triggers with a LevelFailScenerio).
// Verges (tag "Terrain") and fail volumes get extra room, as touching them ends the run. Objects
// are visited in creation order, so the same scene always gives the same list. Used by the
// Autopilot before each plan.
#pragma once

#include "autopilot/GroundBox.h"

#include <vector>

namespace pb {

class Engine;
class GameObject;

class ObstacleScan {
  public:
    static constexpr float kHazardMargin = 0.6f;

    // `ground`, everything under `car` and everything under the objects `apart` are left out
    // (any may be null).
    static std::vector<GroundBox> scan(const Engine& engine, const GameObject* ground,
                                       const GameObject* car,
                                       const std::vector<const GameObject*>& apart = {});
};

} // namespace pb
