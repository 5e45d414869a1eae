/*
 * Hands the run on from one checkpoint to the next when its trigger is entered.
 */
#include "gameplay/CheckPoint.h"

#include "engine/core/GameObject.h"
#include "gameplay/GamePlayManager.h"

namespace pb {

void CheckPoint::onTriggerEnter(Collider&) {
    gameObject().setActive(false);
    if (nextCheckPoint)
        nextCheckPoint->setActive(true);
    // GamePlayManager::pointArrow passes this counter to the layout to find its target.
    if (GamePlayManager::instance)
        ++GamePlayManager::instance->i;
    if (hideCar)
        hideCar->setActive(false);
}

} // namespace pb
