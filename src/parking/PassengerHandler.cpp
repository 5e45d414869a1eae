#include "parking/PassengerHandler.h"

#include "engine/core/Engine.h"
#include "engine/render/Animator.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/LevelLayout.h"
#include "parking/ParkingHandler.h"

#include <glm/geometric.hpp>

namespace pb {

void PassengerHandler::onFrame() {
    GamePlayManager* gm = GamePlayManager::instance.get();
    if (!gm || !gm->playerCar)
        return;
    const GameObject* goal = nullptr;
    if (!gm->isDropPoint) {
        goal = gm->busPivot;
    } else if (const LevelLayout* layout = gm->levelLayout()) {
        const BaySlots* drop = ParkingHandler::partsOf(layout->drop);
        goal = drop ? drop->spot : nullptr;
    }
    if (goal)
        faceAndWalk(*goal);
}

void PassengerHandler::faceAndWalk(const GameObject& goal) {
    Transform& own = transform();
    const glm::vec3 target = goal.transform().position();
    // A standing figure turns about its vertical axis only, so it never leans towards a goal
    // that sits a little above or below its feet.
    glm::vec3 level = target;
    level.y = own.position().y;
    if (glm::length(level - own.position()) > 1e-4f)
        own.lookAt(level);
    const auto* animator = gameObject().getComponent<Animator>();
    if (animator && animator->getBool("Walk"))
        own.setPosition(
            Transform::moveTowards(own.position(), target, speed * engine().time().deltaTime()));
}

} // namespace pb
