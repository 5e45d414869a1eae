/*
 * Keeps the transform of the latest SpawnPoint volume the car entered and turns contact with
 * Terrain into a level failure.
 */
#include "gameplay/RepositionCar.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "gameplay/GamePlayManager.h"

namespace pb {

void RepositionCar::onTriggerEnter(Collider& other) {
    GameObject& volume = other.gameObject();
    if (volume.tag != "SpawnPoint")
        return;
    spawnPoint = &volume.transform();
    // With its box off, the volume cannot trigger again, so driving back leaves a later spawn
    // point in place.
    if (auto* box = volume.getComponent<BoxCollider>())
        box->setEnabled(false);
}

void RepositionCar::onCollisionEnter(Collider& other) {
    GamePlayManager* gm = GamePlayManager::instance.get();
    if (other.gameObject().tag == "Terrain" && gm) {
        gm->failCause = FailCause::Terrain;
        gm->levelFailed();
    }
}

} // namespace pb
