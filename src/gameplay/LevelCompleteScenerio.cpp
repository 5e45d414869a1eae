/*
 * Tells the GamePlayManager that the level is completed when a PlayerCar collider enters; without
 * a manager nothing happens.
 */
#include "gameplay/LevelCompleteScenerio.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "gameplay/GamePlayManager.h"

namespace pb {

void LevelCompleteScenerio::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag == "PlayerCar" && GamePlayManager::instance)
        GamePlayManager::instance->levelCompleted();
}

} // namespace pb
