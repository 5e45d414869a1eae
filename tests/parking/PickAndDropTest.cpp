// The boarding and alighting sequences with their waits, the passengers that turn and walk,
// and night runs addressing the night level being played.
#include "content/scenes/BayBuilder.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/DrivingFixture.h"
#include "gameplay/LevelLayout.h"
#include "parking/BayProbes.h"
#include "parking/ParkingHandler.h"
#include "parking/PassengerHandler.h"
#include "platform/vehicle/ChaseCamera.h"

namespace pb::test {
namespace {

// Plays a passenger ride on a level built in code and samples the state just before and just after
// the stages should change. Each test calls start() first: it sets the callbacks that build the
// two bays, the probes and the overlays, then starts the run. A test then parks with the probes,
// moves time on with run() or frames(), and reads the outcome from gm, the bays' parts and the
// prefs. The bay and overlay pointers stay null until start() has run.
class PickAndDrop : public DrivingFixture {
  protected:
    BayProbes probes;
    GameObject *pickUp = nullptr, *drop = nullptr, *pickFade = nullptr, *dropFade = nullptr;

    // Day level 1 and night level 3 are pick-and-drop levels; the stored day selection of a
    // night run names another level on purpose.
    void start(bool night) {
        levelContent = [this, night](GameObject& level, int n, bool nightLevel) {
            // Claims a single level: a night run takes level 3 of the night set, while level 3 of
            // the day set is turned away with false.
            if (n != (night ? 3 : 1) || nightLevel != night)
                return false;
            auto& layout = *level.getComponent<LevelLayout>();
            const glm::vec3 spawn = layout.spawn->transform().localPosition();
            // Both bays are placed relative to the spawn: with it at (0, 0) in X and Z, the
            // pick-up lies at (0, 20) and the drop at (10, 40), so the 3.4 by 6 bays do not
            // overlap.
            pickUp = &BayBuilder::pickUpPoint(
                engine, level, LevelBay{{spawn.x, spawn.z + 20}, 0.0f, 3.4f, 6.0f}, night);
            drop = &BayBuilder::dropPoint(
                engine, level, LevelBay{{spawn.x + 10, spawn.z + 40}, 0.0f, 3.4f, 6.0f}, night);
            layout.pickUp = pickUp;
            layout.drop = drop;
            layout.targets = {pickUp, drop};
            return true;
        };
        extraLevelContent = [this] {
            probes.create(engine);
            pickFade = &engine.createObject("PickFade");
            dropFade = &engine.createObject("DropFade");
            pickFade->setActive(false);
            dropFade->setActive(false);
        };
        // These choose the run, so they are stored before startRun(). At night the day key holds 5
        // and the night key 3: code that went by the day key would act on level 5 and leave the
        // bays built here untouched.
        prefs.setInt(GameConstants::nightMode, night ? 1 : 0);
        prefs.setInt(GameConstants::selectedLevelNo, night ? 5 : 1);
        prefs.setInt(GameConstants::selectedLevelNo2, 3);
        startRun();
        // Has to follow startRun(), because the overlays are created by the callback above; any
        // earlier and both pointers would still be null.
        gm->fadeInFadeOutPickImage = pickFade;
        gm->fadeInFadeOutDropImage = dropFade;
        gm->miniMap->getComponent<Minimap>()->addMarker(*pickUp, "marker");
        frames(1, 0.02f);
    }

    GameObject* waiting() const { return ParkingHandler::partsOf(pickUp)->passenger; }
    GameObject* arriving() const { return ParkingHandler::partsOf(drop)->passenger; }
    bool walking(GameObject* o) const { return o->getComponent<Animator>()->getBool("Walk"); }
    RigidBody* body() const { return gm->playerCar->getComponent<RigidBody>(); }
    Camera* playerCamera() const { return vehicleScene->activePlayerCamera()->camera(); }
    bool markersDrawn(GameObject* bay) const {
        const BaySlots& parts = *ParkingHandler::partsOf(bay);
        return parts.markers[0]->enabled() && parts.markers[1]->enabled();
    }
    // Runs `seconds` of real time in 0.02 s frames.
    void run(float seconds) { frames(static_cast<int>(std::lround(seconds * 50)), 0.02f); }
};

TEST_F(PickAndDrop, TheBoardingTakesFourSecondsThenTheDropBayShows) {
    start(false);
    EXPECT_FALSE(drop->activeSelf());
    probes.park(*pickUp);
    // At once: overlay, boarding view, walking passenger, frozen car, player camera off.
    EXPECT_TRUE(pickFade->activeSelf());
    EXPECT_TRUE(ParkingHandler::partsOf(pickUp)->view->gameObject().activeSelf());
    EXPECT_TRUE(walking(waiting()));
    EXPECT_TRUE(body()->isKinematic());
    EXPECT_FALSE(playerCamera()->enabled());
    EXPECT_FALSE(markersDrawn(pickUp));
    EXPECT_FALSE(pickUp->getComponent<BoxCollider>()->enabled());
    EXPECT_FALSE(gm->parkingImage->gameObject().activeSelf());

    // Brackets the 3 s wait: at 2.9 s (145 frames) the passenger still shows, at 3.1 s it has
    // boarded. The player camera is back by then, but the overlay stays up.
    run(2.9f);
    EXPECT_TRUE(waiting()->activeSelf());
    run(0.2f);
    EXPECT_FALSE(waiting()->activeSelf()); // boarded
    EXPECT_TRUE(playerCamera()->enabled());
    EXPECT_TRUE(pickFade->activeSelf());

    // At 4.1 s the last second is over and the drop bay takes over. The four sensor flags must be
    // clear by now, or they would count towards the new bay before the car reaches it.
    run(1.0f);
    EXPECT_FALSE(pickFade->activeSelf());
    EXPECT_TRUE(drop->activeSelf());
    EXPECT_TRUE(gm->isDropPoint);
    EXPECT_FALSE(body()->isKinematic());
    EXPECT_FALSE(gm->front || gm->back || gm->left || gm->right);
    EXPECT_FALSE(gm->miniMap->getComponent<Minimap>()->hasMarker(*pickUp));
    EXPECT_FALSE(pickUp->activeSelf());
    EXPECT_FALSE(completePanel->activeSelf());
}

TEST_F(PickAndDrop, TheDropTakesThreeSecondsAndCompletesTheLevelOnce) {
    start(false);
    probes.park(*pickUp);
    run(4.2f);
    ASSERT_TRUE(gm->isDropPoint);
    prefs.setInt(GameConstants::totalGold, 0);
    probes.park(*drop);
    EXPECT_TRUE(dropFade->activeSelf());
    EXPECT_TRUE(ParkingHandler::partsOf(drop)->view->gameObject().activeSelf());
    EXPECT_TRUE(body()->isKinematic());
    EXPECT_FALSE(ParkingHandler::partsOf(drop)->passengerGroup->activeSelf());
    // The drop has two steps: by 1.1 s the passenger group shows and walks while the level is
    // still open, and by 3.1 s the level is complete and the car released.
    run(1.1f);
    EXPECT_TRUE(ParkingHandler::partsOf(drop)->passengerGroup->activeSelf());
    EXPECT_TRUE(walking(arriving()));
    EXPECT_FALSE(completePanel->activeSelf());
    run(2.0f);
    EXPECT_TRUE(completePanel->activeSelf());
    EXPECT_FALSE(dropFade->activeSelf());
    EXPECT_FALSE(body()->isKinematic());
    EXPECT_FALSE(playerCamera()->enabled()); // the level-complete view brings its own camera
    const int paid = prefs.getInt(GameConstants::totalGold);
    EXPECT_GT(paid, 0);
    // The drop bay's volume is off and the bay is done: a later full gauge never pays again.
    probes.park(*drop);
    frames(20, 1000.0f);
    EXPECT_EQ(prefs.getInt(GameConstants::totalGold), paid);
}

TEST_F(PickAndDrop, TheChaseCameraFramesTheBayInPlay) {
    start(false);
    ChaseCamera* chase = vehicleScene->activePlayerCamera();
    ASSERT_TRUE(chase->focus());
    EXPECT_EQ(*chase->focus(), pickUp->transform().position());
    probes.park(*pickUp);
    run(4.2f);
    ASSERT_TRUE(chase->focus());
    EXPECT_EQ(*chase->focus(), drop->transform().position());
    probes.park(*drop);
    run(0.1f);
    EXPECT_FALSE(chase->focus());
}

TEST_F(PickAndDrop, APauseStretchesTheBoardingWaitTenThousandFold) {
    start(false);
    probes.park(*pickUp);
    run(1.0f);
    // Each 100 s frame is now 0.01 s of game time. With the 1 s already run, 100 frames make 2 s,
    // short of the 3 s wait. Another 150 make 3.5 s, which boards the passenger but does not reach
    // the 4 s at which the drop bay shows.
    engine.time().timeScale = 0.0001f;
    frames(100, 100.0f); // 10,000 s on the clock, 1 s of game time
    EXPECT_TRUE(waiting()->activeSelf());
    frames(150, 100.0f); // 1.5 s more of game time: past the 3 s wait
    EXPECT_FALSE(waiting()->activeSelf());
    EXPECT_FALSE(drop->activeSelf());
}

TEST_F(PickAndDrop, AFullPickUpGaugeAfterTheBoardingDoesNothing) {
    start(false);
    auto* handler = pickUp->getComponent<ParkingHandler>();
    handler->once = false; // as after a boarding, with the passenger not yet dropped
    probes.park(*pickUp);
    EXPECT_FALSE(pickFade->activeSelf());
    EXPECT_EQ(gm->parkingImage->fillAmount(), 1.0f);
    EXPECT_TRUE(gm->parkingImage->gameObject().activeSelf());
    EXPECT_FALSE(body()->isKinematic());
}

TEST_F(PickAndDrop, NightRunsBoardAndDropInTheNightLevelBeingPlayed) {
    start(true);
    ASSERT_TRUE(nightLevel(3)->activeSelf());
    EXPECT_EQ(gm->levelBeingPlayed(), nightLevel(3));
    probes.park(*pickUp);
    run(4.2f);
    EXPECT_TRUE(drop->activeSelf());
    EXPECT_FALSE(pickUp->activeSelf());
    EXPECT_TRUE(ParkingHandler::partsOf(pickUp)->view->nightLook);
    probes.park(*drop);
    run(3.2f);
    EXPECT_TRUE(completePanel->activeSelf());
}

// Unsigned angle in degrees, seen from above, between the transform's heading and the direction to
// the point: facing (0, 1) with the point at (1, 1) gives 45. The clamp is needed because rounding
// can push the dot product just past 1, where acos gives NaN. The point must not lie straight
// above or below, as a zero-length vector cannot be normalised.
float yawTowards(const Transform& from, glm::vec3 to) {
    const glm::vec3 d = to - from.position();
    const glm::vec3 f = from.forward();
    return glm::degrees(std::acos(std::clamp(
        glm::dot(glm::normalize(glm::vec2(f.x, f.z)), glm::normalize(glm::vec2(d.x, d.z))), -1.0f,
        1.0f)));
}

TEST_F(PickAndDrop, TheWaitingPassengerFacesTheCarAndWalksOnlyOnceTold) {
    start(false);
    Transform& figure = waiting()->transform();
    const glm::vec3 before = figure.position();
    gm->playerCar->transform().setPosition(pickUp->transform().position() + glm::vec3(0, 0.3f, 0));
    run(0.5f);
    EXPECT_LT(yawTowards(figure, gm->busPivot->transform().position()), 1.0f);
    EXPECT_LT(glm::length(figure.position() - before), 1e-4f);

    waiting()->getComponent<Animator>()->setBool("Walk", true);
    // The distance walked is taken as the shrinkage of this gap, which matches the speed over 1 s
    // only if the figure heads straight for the pivot.
    const float gap = glm::length(gm->busPivot->transform().position() - figure.position());
    run(1.0f);
    const float walked =
        gap - glm::length(gm->busPivot->transform().position() - figure.position());
    EXPECT_NEAR(walked, BayBuilder::kPassengerSpeed, 0.15f);
    run(10.0f); // stops on the target rather than walking past it
    EXPECT_LT(glm::length(gm->busPivot->transform().position() - figure.position()), 0.35f);
}

TEST_F(PickAndDrop, TheArrivingPassengerHeadsForTheSpotAndBarelyMovesAfterTheCompletion) {
    start(false);
    probes.park(*pickUp);
    run(4.2f);
    probes.park(*drop);
    // Lands after the group appears at about 1 s and before the completion at about 3 s, so the
    // figure is walking. The next two runs reach 1.7 s, still walking, and 3.2 s, just completed.
    run(1.2f);
    const glm::vec3 spot = ParkingHandler::partsOf(drop)->spot->transform().position();
    Transform& figure = arriving()->transform();
    EXPECT_LT(yawTowards(figure, spot), 1.0f);
    const float gapBefore = glm::length(spot - figure.position());
    run(0.5f);
    EXPECT_LT(glm::length(spot - figure.position()), gapBefore - 0.5f);
    run(1.5f);
    ASSERT_TRUE(completePanel->activeSelf());
    const glm::vec3 at = figure.position();
    run(2.0f);
    EXPECT_LT(glm::length(figure.position() - at), 0.01f);
}

TEST_F(PickAndDrop, WithoutASpawnedCarPassengersNeitherTurnNorWalk) {
    start(false);
    gm->playerCar = nullptr;
    waiting()->getComponent<Animator>()->setBool("Walk", true);
    const glm::vec3 at = waiting()->transform().position();
    const glm::quat facing = waiting()->transform().rotation();
    run(1.0f);
    EXPECT_LT(glm::length(waiting()->transform().position() - at), 1e-5f);
    // A quaternion and its negative are the same rotation, so the absolute dot product is
    // compared: 1 means the facing has not changed.
    EXPECT_NEAR(std::abs(glm::dot(waiting()->transform().rotation(), facing)), 1.0f, 1e-5f);
}

} // namespace
} // namespace pb::test
