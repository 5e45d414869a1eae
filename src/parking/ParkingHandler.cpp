/*
 * Turns trigger callbacks into a parking result. Enter and exit keep the four shared sensor flags
 * on GamePlayManager and restart the gauge, stay fills it while all four are set, and a full gauge
 * leads to complete(). That either ends the level at once or freezes the car and starts a timed
 * passenger routine. The pick-up routine sets isDropPoint, which decides the routine the next full
 * gauge starts, so the pick-up has to run before the drop.
 */
#include "parking/ParkingHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/WiringCheck.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiImage.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/LevelLayout.h"
#include "gameplay/SensorCorners.h"
#include "platform/Minimap.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/VehicleSceneManager.h"

#include <array>

namespace pb {
namespace {

constexpr const char* kPlayerCarTag = "PlayerCar";
// PassengerHandler reads the same parameter name, so setting it also makes the figure move, not
// just animate.
constexpr const char* kWalk = "Walk";

bool anyFlag(const GamePlayManager& gm) {
    return gm.front || gm.back || gm.left || gm.right;
}
bool allFlags(const GamePlayManager& gm) {
    return gm.front && gm.back && gm.left && gm.right;
}

void setActive(GameObject* o, bool active) {
    if (o)
        o->setActive(active);
}

void setWalking(GameObject* passenger) {
    if (auto* animator = passenger ? passenger->getComponent<Animator>() : nullptr)
        animator->setBool(kWalk, true);
}

// Switches the camera's whole object, unlike switchPlayerCamera, which only toggles the camera
// component. Callers pass a typed Camera pointer, since a bare nullptr would be ambiguous between
// the two overloads.
void setActive(Camera* view, bool active) {
    if (view)
        view->gameObject().setActive(active);
}

void disableMarkerRenderers(const BaySlots* bay) {
    if (bay)
        for (MeshRenderer* marker : bay->markers)
            marker->setEnabled(false);
}

} // namespace

// ---------------------------------------------------------------- helpers

const BaySlots* ParkingHandler::partsOf(GameObject* bay) {
    // The result points into the handler itself, so it must not outlive that bay. It is null for a
    // null bay or one without a handler.
    auto* handler = bay ? bay->getComponent<ParkingHandler>() : nullptr;
    return handler ? &handler->parts : nullptr;
}

void ParkingHandler::onStart() {
    WiringCheck check(engine(), "ParkingHandler");
    // Both markers are required on every kind of bay because paintMarkers and
    // disableMarkerRenderers use them without a null test.
    check.require("parts.markers[0]", parts.markers[0])
        .require("parts.markers[1]", parts.markers[1]);
    // The layout is looked for on the bay's direct parent. Without one there, the passenger parts
    // are not checked.
    GameObject* level = gameObject().parent();
    const LevelLayout* layout = level ? level->getComponent<LevelLayout>() : nullptr;
    if (!isPickAndDropLevel || !layout)
        return;
    check.require("parts.passengerGroup", parts.passengerGroup)
        .require("parts.passenger", parts.passenger)
        .require("parts.view", parts.view);
    if (layout->drop == &gameObject())
        check.require("parts.spot", parts.spot);
    // The pick-up point starts the sequences, and the drop point stays hidden until the boarding:
    // its parts are checked here too, before the run needs them.
    if (layout->pickUp == &gameObject()) {
        const BaySlots* drop = partsOf(layout->drop);
        check.require("dropPoint", drop);
        if (drop)
            check.require("dropPoint.parts.passengerGroup", drop->passengerGroup)
                .require("dropPoint.parts.passenger", drop->passenger)
                .require("dropPoint.parts.view", drop->view)
                .require("dropPoint.parts.spot", drop->spot);
    }
}

void ParkingHandler::paintMarkers(const MarkerLook& look) {
    for (MeshRenderer* marker : parts.markers)
        marker->material().setColor("_Color", look.color);
    parts.markers[0]->material().texture = look.outline;
    parts.markers[1]->material().texture = look.inlay;
}

void ParkingHandler::hideGauge(GamePlayManager& gm) {
    if (gm.parkingImage)
        gm.parkingImage->gameObject().setActive(false);
}

// Looks the car up afresh on each call, so it follows whichever vehicle is active, and gives null
// if there is none.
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
    if (Camera* camera = chase ? chase->camera() : nullptr)
        camera->setEnabled(on);
}

// Switching the volume off also makes a BayCameraFocus on the same bay release the chase camera.
void ParkingHandler::disableBayVolume(GameObject* bay) {
    if (auto* volume = bay ? bay->getComponent<BoxCollider>() : nullptr)
        volume->setEnabled(false);
}

// ---------------------------------------------------------------- trigger callbacks

void ParkingHandler::onTriggerEnter(Collider& other) {
    GamePlayManager* gm = GamePlayManager::instance.get();
    if (!gm)
        return;
    engine().log(other.gameObject().name);
    for (const SensorCorner& sensor : kSensorCorners)
        if (other.gameObject().tag == sensor.tag) {
            gm->*sensor.flag = true;
            paintMarkers(kPartLook);
        }
    // Runs for any collider that enters while all four flags are set, not just for the fourth
    // sensor, so such an entry starts the fill again from zero.
    if (allFlags(*gm) && gm->parkingImage) {
        gm->parkingImage->setFillAmount(0.0f);
        gm->parkingImage->gameObject().setActive(true);
    }
    // Even with all four flags set this paints the red look; green comes from the next
    // onTriggerStay.
    paintMarkers(anyFlag(*gm) ? kPartLook : kEmptyLook);
}

void ParkingHandler::onTriggerExit(Collider& other) {
    GamePlayManager* gm = GamePlayManager::instance.get();
    if (!gm)
        return;
    for (const SensorCorner& sensor : kSensorCorners)
        if (other.gameObject().tag == sensor.tag) {
            // One corner leaving is enough to lose all progress: the gauge is hidden and emptied,
            // and allFlags stays false until that sensor enters again.
            gm->*sensor.flag = false;
            hideGauge(*gm);
            if (gm->parkingImage)
                gm->parkingImage->setFillAmount(0.0f);
            paintMarkers(kPartLook);
        }
    paintMarkers(anyFlag(*gm) ? kPartLook : kEmptyLook);
}

void ParkingHandler::onTriggerStay(Collider& other) {
    GamePlayManager* gm = GamePlayManager::instance.get();
    // A bay that has completed its level never completes it again.
    if (!gm || completed_ || !allFlags(*gm))
        return;
    paintMarkers(kFullLook);
    // Any collider staying inside may paint the markers green, but only the car body's call fills
    // the gauge, so the sensors do not speed it up.
    if (other.gameObject().tag != kPlayerCarTag || !gm->parkingImage)
        return;
    // Each call adds 0.003, so a fill from zero takes about 334 calls. Completion needs a value of
    // exactly 1 and happens on the call after the one that reaches it, which relies on the image
    // capping a sum such as 0.999 + 0.003.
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
        // isDropPoint stays false until the boarding routine is nearly over, so `once` is what
        // keeps a second routine from starting meanwhile. completed_ is left false here because
        // the level goes on.
        if (!gm.isDropPoint && once) {
            once = false;
            hideGauge(gm);
            freezePlayer(true);
            disableBayVolume(gm.levelLayout() ? gm.levelLayout()->pickUp : nullptr);
            startRoutine(pickUpFadeInFadeOut());
        } else if (gm.isDropPoint) {
            // Set before the routine starts, so onTriggerStay ignores the car during the three
            // seconds until levelCompleted().
            completed_ = true;
            hideGauge(gm);
            freezePlayer(true);
            disableBayVolume(gm.levelLayout() ? gm.levelLayout()->drop : nullptr);
            startRoutine(dropFadeInFadeOut());
        }
    }
}

// ---------------------------------------------------------------- passenger sequences

Routine ParkingHandler::pickUpFadeInFadeOut() {
    GamePlayManager* gm = GamePlayManager::instance.get();
    if (!gm)
        co_return;
    const LevelLayout* layout = gm->levelLayout();
    GameObject* pickUp = layout ? layout->pickUp : nullptr;
    GameObject* drop = layout ? layout->drop : nullptr;
    const BaySlots* bay = partsOf(pickUp);
    setActive(gm->fadeInFadeOutPickImage, true);
    disableMarkerRenderers(bay);
    GameObject* waiting = bay ? bay->passenger : nullptr;
    setWalking(waiting);
    setActive(bay ? bay->view : nullptr, true);
    switchPlayerCamera(false);
    co_await WaitSeconds{3.0};

    // Three seconds in, the figure disappears as if aboard and the player's camera returns; the
    // fade image stays one second longer, which makes four in all.
    setActive(waiting, false);
    switchPlayerCamera(true);
    co_await WaitSeconds{1.0};

    // Fetched again because the manager may have gone during the waits.
    gm = GamePlayManager::instance.get();
    if (!gm)
        co_return;
    setActive(gm->fadeInFadeOutPickImage, false);
    setActive(drop, true);
    gm->isDropPoint = true;
    freezePlayer(false);
    if (auto* map = gm->miniMap ? gm->miniMap->getComponent<Minimap>() : nullptr; map && pickUp)
        map->removeMarker(*pickUp);
    // The drop bay uses the same four flags. Left true from the pick-up, they would count as a car
    // already fully inside it, so they are cleared here without relying on exit callbacks from the
    // disabled volume.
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
    const LevelLayout* layout = gm->levelLayout();
    const BaySlots* bay = partsOf(layout ? layout->drop : nullptr);
    setActive(gm->fadeInFadeOutDropImage, true);
    disableMarkerRenderers(bay);
    setActive(bay ? bay->view : nullptr, true);
    switchPlayerCamera(false);
    co_await WaitSeconds{1.0};

    // The arriving passenger's group is shown one second into the drop view, and the figure then
    // has two seconds to walk before the level completes.
    setActive(bay ? bay->passengerGroup : nullptr, true);
    setWalking(bay ? bay->passenger : nullptr);
    co_await WaitSeconds{2.0};

    // Comes before the manager test so that the car is released even when the routine ends early.
    freezePlayer(false);
    gm = GamePlayManager::instance.get();
    if (!gm)
        co_return;
    setActive(gm->fadeInFadeOutDropImage, false);
    gm->levelCompleted();
}

} // namespace pb
