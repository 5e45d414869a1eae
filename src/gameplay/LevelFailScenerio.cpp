/*
 * Freezes the car that enters, then reports the failure to GamePlayManager.
 */
#include "gameplay/LevelFailScenerio.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "gameplay/GamePlayManager.h"

namespace pb {

void LevelFailScenerio::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag != "PlayerCar")
        return;
    if (auto* body = other.gameObject().getComponentInParent<RigidBody>())
        body->setKinematic(true);
    if (GamePlayManager* gm = GamePlayManager::instance.get()) {
        // Set before levelFailed() so that the cause is already in place when the failure is
        // handled.
        gm->failCause = cause;
        gm->levelFailed();
    }
}

} // namespace pb
