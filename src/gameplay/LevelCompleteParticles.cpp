/*
 * Switches on the listed effect objects when a collider tagged PlayerCar enters, skipping null
 * entries; nothing here switches them off.
 */
#include "gameplay/LevelCompleteParticles.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace pb {

void LevelCompleteParticles::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag != "PlayerCar")
        return;
    for (GameObject* p : particles)
        if (p)
            p->setActive(true);
}

} // namespace pb
