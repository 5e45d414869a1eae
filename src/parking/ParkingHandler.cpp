#include "parking/ParkingHandler.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiImage.h"
#include "gameplay/GamePlayManager.h"
#include "platform/Minimap.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/VehicleSceneManager.h"

#include <array>

namespace pb {
namespace {

constexpr const char* kPlayerCarTag = "PlayerCar";
constexpr const char* kWalk = "Walk";

struct SensorFlag {
    const char* tag;
    bool GamePlayManager::*flag;
};
// The order the flags are looked at, as the sensors are tagged on the car.
constexpr std::array<SensorFlag, 4> kSensors{{{"Front", &GamePlayManager::front},
                                              {"Back", &GamePlayManager::back},
                                              {"Left", &GamePlayManager::left},
                                              {"Right", &GamePlayManager::right}}};

bool anyFlag(const GamePlayManager& gm) {
    return gm.front || gm.back || gm.left || gm.right;
}
bool allFlags(const GamePlayManager& gm) {
    return gm.front && gm.back && gm.left && gm.right;
}

GameObject* childOf(GameObject* o, std::size_t index) {
    return o ? o->child(index) : nullptr;
}

void setActive(GameObject* o, bool active) {
    if (o)
        o->setActive(active);
}

void setWalking(GameObject* passenger) {
    if (auto* animator = passenger ? passenger->getComponent<Animator>() : nullptr)
        animator->setBool(kWalk, true);
}

void disableMarkerRenderers(GameObject* bay) {
    for (std::size_t c : {0u, 1u})
        if (auto* renderer =
                childOf(bay, c) ? bay->child(c)->getComponent<MeshRenderer>() : nullptr)
            renderer->setEnabled(false);
}

} // namespace

// ---------------------------------------------------------------- helpers

void ParkingHandler::paintMarkers(const glm::vec4& color) {
    for (std::size_t c : {0u, 1u})
        if (GameObject* marker = gameObject().child(c))
            if (auto* renderer = marker->getComponent<MeshRenderer>())
                renderer->material().setColor("_Color", color);
}

void ParkingHandler::hideGauge(GamePlayManager& gm) {
    if (gm.parkingImage)
        gm.parkingImage->gameObject().setActive(false);
}

RigidBody* ParkingHandler::playerBody() const {
    auto* vehicles = engine().findComponent<VehicleSceneManager>();
    CarController* car = vehicles ? vehicles->activePlayerVehicle() : nullptr;
    return car ? car->gameObject().getComponent<RigidBody>() : nullptr;
}

void ParkingHandler::freezePlayer(bool frozen) {
    if (RigidBody* body = playerBody())
        body->setKinematic(frozen);
}

void ParkingHandler::switchPlayerCamera(bool on) {
    auto* vehicles = engine().findComponent<VehicleSceneManager>();
    ChaseCamera* chase = vehicles ? vehicles->activePlayerCamera() : nullptr;
    GameObject* cameraObject = chase ? childOf(chase->gameObject().child(0), 0) : nullptr;
    if (auto* camera = cameraObject ? cameraObject->getComponent<Camera>() : nullptr)
        camera->setEnabled(on);
}

void ParkingHandler::disableBayVolume(GamePlayManager& gm, std::size_t index) {
    GameObject* bay = childOf(gm.levelBeingPlayed(), index);
    if (auto* volume = bay ? bay->getComponent<BoxCollider>() : nullptr)
        volume->setEnabled(false);
}

// ---------------------------------------------------------------- trigger callbacks

void ParkingHandler::onTriggerEnter(Collider& other) {
    GamePlayManager* gm = GamePlayManager::instance.get();
    if (!gm)
        return;
    engine().log(other.gameObject().name);
    for (const SensorFlag& sensor : kSensors)
        if (other.gameObject().tag == sensor.tag) {
            gm->*sensor.flag = true;
            paintMarkers(kRed);
        }
    if (allFlags(*gm) && gm->parkingImage) {
        gm->parkingImage->setFillAmount(0.0f);
        gm->parkingImage->gameObject().setActive(true);
    }
    paintMarkers(anyFlag(*gm) ? kRed : kWhite);
}

void ParkingHandler::onTriggerExit(Collider& other) {
    GamePlayManager* gm = GamePlayManager::instance.get();
    if (!gm)
        return;
    for (const SensorFlag& sensor : kSensors)
        if (other.gameObject().tag == sensor.tag) {
            gm->*sensor.flag = false;
            hideGauge(*gm);
            if (gm->parkingImage)
                gm->parkingImage->setFillAmount(0.0f);
            paintMarkers(kRed);
        }
    paintMarkers(anyFlag(*gm) ? kRed : kWhite);
}

void ParkingHandler::onTriggerStay(Collider& other) {
    GamePlayManager* gm = GamePlayManager::instance.get();
    // A bay that has completed its level never completes it again.
    if (!gm || completed_ || !allFlags(*gm))
        return;
    paintMarkers(kGreen);
    if (other.gameObject().tag != kPlayerCarTag || !gm->parkingImage)
        return;
    const float f = gm->parkingImage->fillAmount();
    if (f < 1.0f)
        gm->parkingImage->setFillAmount(f + kFillStep);
    else if (f == 1.0f)
        complete(*gm);
}

void ParkingHandler::complete(GamePlayManager& gm) {
    if (isParkingLevel) {
        completed_ = true;
        hideGauge(gm);
        gm.levelCompleted();
    } else if (isPickAndDropLevel) {
        if (!gm.isDropPoint && once) {
            once = false;
            hideGauge(gm);
            freezePlayer(true);
            disableBayVolume(gm, 1);
            startRoutine(pickUpFadeInFadeOut());
        } else if (gm.isDropPoint) {
            completed_ = true;
            hideGauge(gm);
            freezePlayer(true);
            disableBayVolume(gm, 2);
            startRoutine(dropFadeInFadeOut());
        }
    }
}

// ---------------------------------------------------------------- passenger sequences

Routine ParkingHandler::pickUpFadeInFadeOut() {
    GamePlayManager* gm = GamePlayManager::instance.get();
    if (!gm)
        co_return;
    GameObject* level = gm->levelBeingPlayed();
    GameObject* pickUp = childOf(level, 1);
    setActive(gm->fadeInFadeOutPickImage, true);
    disableMarkerRenderers(pickUp);
    GameObject* waiting = childOf(childOf(pickUp, 2), 0);
    setWalking(waiting);
    setActive(childOf(pickUp, 3), true);
    switchPlayerCamera(false);
    co_await WaitSeconds{3.0};

    setActive(waiting, false);
    switchPlayerCamera(true);
    co_await WaitSeconds{1.0};

    gm = GamePlayManager::instance.get();
    if (!gm)
        co_return;
    setActive(gm->fadeInFadeOutPickImage, false);
    setActive(childOf(level, 2), true);
    gm->isDropPoint = true;
    freezePlayer(false);
    if (auto* map = gm->miniMap ? gm->miniMap->getComponent<Minimap>() : nullptr; map && pickUp)
        map->removeMarker(*pickUp);
    gm->front = false;
    gm->back = false;
    gm->left = false;
    gm->right = false;
    // The direction arrow moves on from the pick-up point to the drop point.
    if (gm->i == 1)
        gm->i = 2;
    setActive(pickUp, false);
}

Routine ParkingHandler::dropFadeInFadeOut() {
    GamePlayManager* gm = GamePlayManager::instance.get();
    if (!gm)
        co_return;
    GameObject* drop = childOf(gm->levelBeingPlayed(), 2);
    setActive(gm->fadeInFadeOutDropImage, true);
    disableMarkerRenderers(drop);
    setActive(childOf(drop, 3), true);
    switchPlayerCamera(false);
    co_await WaitSeconds{1.0};

    GameObject* group = childOf(drop, 2);
    setActive(group, true);
    setWalking(childOf(group, 0));
    co_await WaitSeconds{2.0};

    freezePlayer(false);
    gm = GamePlayManager::instance.get();
    if (!gm)
        co_return;
    setActive(gm->fadeInFadeOutDropImage, false);
    gm->levelCompleted();
}

} // namespace pb
