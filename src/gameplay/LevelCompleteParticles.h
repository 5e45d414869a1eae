// LevelCompleteParticles: a volume that switches on its celebration particle effects when the
// player's car arrives. Placed near a level's finish by the driving scene's builder.
#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace pb {

class LevelCompleteParticles : public Component {
  public:
    std::vector<GameObject*> particles;

    void onTriggerEnter(Collider& other) override;
};

} // namespace pb
