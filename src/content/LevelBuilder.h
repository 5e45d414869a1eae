// LevelBuilder: turns one level of the level data into scene objects under a level container,
// inactive as built. The children come in the order the driving controller relies on:
//   0 "Spawn" (where the car starts), 1..k the checkpoint gates (CheckPoint, chained, only the
//   first shown), k+1 "Bay" (the marked bay with its finish volume, LevelCompleteScenerio, across
//   its closed end, and a celebration volume, LevelCompleteParticles, over it), so the direction
//   arrow visits the gates and then the bay; then the respawn volumes (tag "SpawnPoint", the
//   first at the spawn itself), the fail volumes (LevelFailScenerio), the terrain verges (tag
//   "Terrain") and the obstacles. Used by DrivingSceneBuilder.
#pragma once

#include "content/LevelData.h"

namespace pb {

class Engine;
class GameObject;

class LevelBuilder {
  public:
    static constexpr float kSpawnLift = 0.3f;   // the car starts this far above the ground
    static constexpr float kFinishDepth = 0.6f; // along the bay, at its closed end
    static constexpr float kFinishInset = 0.3f; // from each side line of the bay
    static constexpr float kGateWidth = 7.0f;
    static constexpr float kRespawnSize = 8.0f;

    // Builds `level` as the next child of `container` and returns it (inactive).
    static GameObject& build(Engine& engine, GameObject& container, const LevelDef& level);
};

} // namespace pb
