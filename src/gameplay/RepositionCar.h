// RepositionCar: sits on the player's car. Remembers the last respawn volume the car entered
// (each volume is taken once) for revival and reset, and fails the level whenever the car
// touches terrain. Added to every car template by the car builder.
#pragma once

#include "engine/core/Component.h"

namespace pb {

class RepositionCar : public Component {
  public:
    Transform* spawnPoint = nullptr;

    void onTriggerEnter(Collider& other) override;
    void onCollisionEnter(Collider& other) override;
};

} // namespace pb
