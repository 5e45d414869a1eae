// LevelBuilder: turns one level of the level data into scene objects under a level container,
// inactive as built: the spawn point, in a parking level the checkpoint gates (CheckPoint,
// chained, only the first shown) and the bay (BayBuilder), in a pick-and-drop level the pick-up
// and drop points, then the respawn volumes (tag "SpawnPoint", the first at the spawn itself),
// the fail volumes (FailZone), the terrain verges (tag "Terrain"), the obstacles (street
// lamps lit only at night) and a scrolling arrow strip ahead of the spawn. The parts the game
// reaches are named in the LevelLayout on the level's root (the arrow visits the gates, then the
// bay). The children keep this order, which the autopilot's gate scan relies on. Used by
// DrivingSceneBuilder.
#pragma once

#include "content/data/LevelData.h"

#include <glm/vec2.hpp>

namespace pb {

class Engine;
class GameObject;

class LevelBuilder {
  public:
    static constexpr float kSpawnLift = 0.3f; // the car starts this far above the ground
    static constexpr float kGateWidth = 7.0f;
    static constexpr float kRespawnSize = 8.0f;

    struct Options {
        // Width and length of the car that will drive: bays grow to take it (BayBuilder::fitted).
        glm::vec2 carFootprint{0.0f};
        bool night = false; // the look of the passenger views' cameras
    };

    // Builds `level` as the next child of `container` and returns it (inactive).
    static GameObject& build(Engine& engine, GameObject& container, const LevelDef& level,
                             const Options& options);
};

} // namespace pb
