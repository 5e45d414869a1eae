// LevelCompleteScenerio: a finish volume; the player's car entering it completes the level.
// Placed on level objects by the driving scene's builder.
#pragma once

#include "engine/core/Component.h"

namespace pb {

class LevelCompleteScenerio : public Component {
  public:
    void onTriggerEnter(Collider& other) override;
};

} // namespace pb
