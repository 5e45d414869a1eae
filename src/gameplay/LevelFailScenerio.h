// LevelFailScenerio: a fail volume; the player's car entering it freezes (its rigid body turns
// kinematic) and the level fails with a revive offer; `cause` tells the panels what it was.
// Placed by the driving scene's builder.
#pragma once

#include "engine/core/Component.h"
#include "gameplay/FailCause.h"

namespace pb {

class LevelFailScenerio : public Component {
  public:
    FailCause cause = FailCause::Hazard;

    void onTriggerEnter(Collider& other) override;
};

} // namespace pb
