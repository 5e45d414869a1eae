// CheckPoint: a trigger volume of a level that, when anything enters it, hides itself, shows the
// next checkpoint and moves the direction arrow on to the level's next target. Placed on level
// objects by the driving scene's builder.
#pragma once

#include "engine/core/Component.h"

namespace pb {

class CheckPoint : public Component {
  public:
    GameObject* nextCheckPoint = nullptr;
    GameObject* hideCar = nullptr;

    void onTriggerEnter(Collider& other) override;
};

} // namespace pb
