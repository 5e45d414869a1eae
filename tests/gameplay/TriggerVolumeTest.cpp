// The level trigger volumes with real physics: checkpoints, finish, fail and particle volumes,
// respawn volumes and terrain, reached by driving the car into them.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "gameplay/CheckPoint.h"
#include "gameplay/DrivingFixture.h"
#include "gameplay/LevelCompleteParticles.h"
#include "gameplay/LevelCompleteScenerio.h"
#include "gameplay/LevelFailScenerio.h"
#include "gameplay/RepositionCar.h"

namespace pb::test {
namespace {

// Puts each test on level 1 and builds its volumes relative to that level's first child, the
// start. Tests place their objects inside extraLevelContent and call startRun afterwards; the
// pointers filled in there are used only after that call.
class TriggerVolumeTest : public DrivingFixture {
  protected:
    void SetUp() override {
        DrivingFixture::SetUp();
        prefs.setInt("SelectedLevelNo", 1);
    }
    // A trigger volume across the road, `ahead` metres in front of level 1's start.
    GameObject& volume(const std::string& name, float ahead, const char* tag = "Untagged") {
        GameObject& o = engine.createObject(name, dayLevel(1));
        o.tag = tag;
        // Raised by 1 and moved along +z, the direction in which driveForward takes the car.
        o.transform().setPosition(dayLevel(1)->child(0)->transform().position() +
                                  glm::vec3(0, 1, ahead));
        // As a trigger the box reports the car without stopping it, so one drive can pass through
        // several volumes.
        o.addComponent<BoxCollider>(glm::vec3(12, 3, 1)).setTrigger(true);
        return o;
    }
};

TEST_F(TriggerVolumeTest, CheckpointsChainAndMoveTheArrowOn) {
    CheckPoint *first = nullptr, *second = nullptr;
    GameObject* hidden = nullptr;
    extraLevelContent = [&] {
        // The farther checkpoint is made first because the nearer one needs its address for
        // nextCheckPoint.
        auto& b = volume("checkpoint-2", 7);
        second = &b.addComponent<CheckPoint>();
        auto& a = volume("checkpoint-1", 3);
        first = &a.addComponent<CheckPoint>();
        first->nextCheckPoint = &b;
        hidden = &engine.createObject("hide-me", dayLevel(1));
        first->hideCar = hidden;
        second->nextCheckPoint = hidden; // anything may follow
        // Starts inactive, so finding it active later proves that passing the first checkpoint
        // switched it on.
        b.setActive(false);
    };
    startRun();
    driveForward(1.2f);
    ASSERT_FALSE(first->gameObject().activeSelf());
    EXPECT_FALSE(hidden->activeSelf());
    // Each checkpoint passed moves the counter on by one: 2 after the first, 3 after the second.
    EXPECT_EQ(gm->i, 2);
    EXPECT_TRUE(second->gameObject().activeSelf());
    driveForward(1.5f);
    EXPECT_FALSE(second->gameObject().activeSelf());
    EXPECT_EQ(gm->i, 3);
}

TEST_F(TriggerVolumeTest, AnyColliderPassesACheckpoint) {
    CheckPoint* cp = nullptr;
    GameObject* next = nullptr;
    extraLevelContent = [&] {
        // Far ahead of the start, and this test never drives, so the crate is what passes the
        // checkpoint and not the car.
        auto& c = volume("checkpoint", 30);
        cp = &c.addComponent<CheckPoint>();
        next = &engine.createObject("next", dayLevel(1));
        next->setActive(false);
        cp->nextCheckPoint = next;
    };
    startRun();
    // A plain crate dropped through the checkpoint.
    auto& crate = engine.createObject("crate");
    crate.transform().setPosition(cp->transform().position() + glm::vec3(0, 3, 0));
    crate.addComponent<BoxCollider>(glm::vec3(0.5f));
    crate.addComponent<RigidBody>(5.0f);
    // One second at the default frame length, for the crate to fall from 3 above the centre of the
    // volume into it.
    frames(60);
    EXPECT_FALSE(cp->gameObject().activeSelf());
    EXPECT_TRUE(next->activeSelf());
}

TEST_F(TriggerVolumeTest, FinishFailAndParticleVolumesReactToThePlayersCarOnly) {
    GameObject* sparks = nullptr;
    extraLevelContent = [&] {
        // The finish lies 2 beyond the particle volume, so a car driving forward meets the
        // particles first and then completes the level.
        volume("finish", 5).addComponent<LevelCompleteScenerio>();
        sparks = &engine.createObject("sparks", dayLevel(1));
        sparks->setActive(false);
        volume("particles", 3).addComponent<LevelCompleteParticles>().particles = {sparks};
    };
    startRun();
    // A crate through both volumes changes nothing.
    auto& crate = engine.createObject("crate");
    crate.transform().setPosition(dayLevel(1)->child(0)->transform().position() +
                                  glm::vec3(0, 4, 5));
    crate.addComponent<BoxCollider>(glm::vec3(0.5f));
    crate.addComponent<RigidBody>(5.0f);
    frames(60);
    EXPECT_FALSE(completePanel->activeSelf());
    EXPECT_FALSE(sparks->activeSelf());

    // The same volumes, still in place after the crate, now meet the player's car and must react.
    driveForward(2.0f);
    EXPECT_TRUE(sparks->activeSelf());
    EXPECT_TRUE(completePanel->activeSelf());
}

TEST_F(TriggerVolumeTest, FailVolumeFreezesTheCarAndOffersARevival) {
    extraLevelContent = [&] {
        // The cause is set on the volume itself and has to arrive unchanged in gm->failCause.
        volume("fail", 4).addComponent<LevelFailScenerio>().cause = FailCause::Water;
    };
    startRun();
    driveForward(2.0f);
    // A kinematic body is no longer moved by forces, which is what holds the car where it failed.
    EXPECT_TRUE(gm->RBofPlayerCar->isKinematic());
    EXPECT_TRUE(revivePanel->activeSelf());
    EXPECT_EQ(gm->failCause, FailCause::Water) << "the panels say what the volume is";
}

TEST_F(TriggerVolumeTest, EachRespawnVolumeIsTakenOnce) {
    GameObject *near = nullptr, *far = nullptr;
    extraLevelContent = [&] {
        // These volumes carry no component of their own. The tag marks them, and the car's
        // RepositionCar keeps the one it took in spawnPoint.
        near = &volume("respawn-near", 3, "SpawnPoint");
        far = &volume("respawn-far", 8, "SpawnPoint");
    };
    startRun();
    auto* reposition = gm->playerCar->getComponent<RepositionCar>();
    ASSERT_NE(reposition, nullptr);
    EXPECT_EQ(reposition->spawnPoint, nullptr);
    driveForward(3.0f);
    // The drive crosses the volume at 3 and then the one at 8; the later one replaces the earlier.
    EXPECT_EQ(reposition->spawnPoint, &far->transform());
    // A volume is used up by having its collider disabled, so it cannot be entered a second time.
    EXPECT_FALSE(near->getComponent<BoxCollider>()->enabled());
    EXPECT_FALSE(far->getComponent<BoxCollider>()->enabled());

    // Back through the near one: already taken, so the point stays.
    gm->playerCar->transform().setPosition(near->transform().position() + glm::vec3(0, -0.5f, -3));
    frames(1);
    driveForward(1.0f);
    // Had the near volume still been active, this second crossing would have set the respawn point
    // back to it.
    EXPECT_EQ(reposition->spawnPoint, &far->transform());
}

TEST_F(TriggerVolumeTest, EveryNewTerrainContactFailsTheLevel) {
    GameObject* rock = nullptr;
    extraLevelContent = [&] {
        rock = &engine.createObject("rock", dayLevel(1));
        rock->tag = "Terrain";
        rock->transform().setPosition(dayLevel(1)->child(0)->transform().position() +
                                      glm::vec3(0, 0.5f, 6));
        // Left solid, unlike the volumes above: the failure comes from a collision with an object
        // tagged Terrain, not from entering a trigger.
        rock->addComponent<BoxCollider>(glm::vec3(8, 1.5f, 1));
    };
    // Vibration is switched on because the number of vibrations serves here as the count of
    // failures.
    prefs.setInt("isVibrating", 1);
    startRun();
    driveForward(2.5f);
    EXPECT_EQ(services.vibrations, 1);
    EXPECT_TRUE(revivePanel->activeSelf());
    // Revive, back off and hit it again: a second failure.
    ads.rewardedAvailable = true;
    // The revival takes two steps: the button asks for the rewarded ad, which must be available by
    // then, and payout() delivers its reward.
    gm->yesButtonOfWatchVideoToRevivePanelClicked();
    payout();
    // Five short of the rock, clear of it, so that the next hit is a new contact and not the old
    // one continuing.
    gm->playerCar->transform().setPosition(rock->transform().position() + glm::vec3(0, 0, -5));
    frames(5);
    driveForward(2.5f);
    EXPECT_EQ(services.vibrations, 2);
    EXPECT_TRUE(revivePanel->activeSelf());
}

} // namespace
} // namespace pb::test
