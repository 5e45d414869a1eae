// LevelFailScenerio: a fail volume; the player's car entering it freezes (its rigid body turns
// kinematic) and the level fails with a revive offer. Placed by the driving scene's builder.
#pragma once

#include "engine/core/Component.h"

namespace pb {

class LevelFailScenerio : public Component {
  public:
    void onTriggerEnter(Collider& other) override;
};

} // namespace pb
