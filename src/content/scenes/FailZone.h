// FailZone: one fail volume of the level data (water or hazard stripes) as it lies in its level.
// Its placement (centre, size, heading) is worked out once from the level data and carried by
// the zone's own object; the trigger (LevelFailScenerio) and the ground that draws the zone (the
// water surface or the hazard stripes, which the minimap's top-down camera shows as they are)
// sit on that object unturned and at the placement's size, so where the run fails is where the
// zone is drawn. Built by LevelBuilder; the tests read the placement back from the drawn ground.
#pragma once

#include "content/data/LevelData.h"

#include <glm/vec2.hpp>

namespace pb {

class Engine;
class GameObject;

class FailZone {
  public:
    static constexpr float kHeight = 2.0f; // the trigger's height above the ground

    struct Placement {
        glm::vec2 centre{0.0f}; // [x, z] on the lot
        glm::vec2 size{0.0f};   // across, along the heading
        float heading = 0.0f;   // degrees, 0 facing +z
    };

    static Placement placement(const LevelArea& area);

    // Builds the zone of `area` as the next child of `level` and returns it.
    static GameObject& build(Engine& engine, GameObject& level, const LevelArea& area);
};

} // namespace pb
