// Driving aids: the boost gauge and its gate, the gear routine, brake lights, the direction
// arrow and the reset.
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiScrollbar.h"
#include "gameplay/BayApproachAim.h"
#include "gameplay/DrivingFixture.h"
#include "gameplay/LevelLayout.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace pb::test {
namespace {

// Starts level 1 in the small driving scene, then calls the run controller as the on-screen
// buttons would and reads the gauge, lever, lights, arrow and car. Time moves in steps of 0.02 s
// through seconds(), so rates can be checked against plain arithmetic. Tests that need another
// level or mode go through resetScene(), set the preferences and call startRun() again, because
// the choice is made while a run starts. BayArrowTest puts off the start for the same reason: its
// level content has to be in place before the scene is built.
class DrivingAidsTest : public DrivingFixture {
  protected:
    void SetUp() override {
        DrivingFixture::SetUp();
        prefs.setInt("SelectedLevelNo", 1);
        startRun();
    }
    float gauge() const { return gm->nosFiller->fillAmount(); }
    bool boostButtonOn() const { return nosButton->getComponent<UiButton>()->interactable; }
    // Fifty frames a second, rounded to the nearest whole frame so that a float such as 0.2f * 50
    // cannot lose one.
    void seconds(float s) { frames(static_cast<int>(std::lround(s * 50)), 0.02f); }
};

TEST_F(DrivingAidsTest, HoldingBoostDrainsTheGaugeAndItRefillsSlowly) {
    EXPECT_FLOAT_EQ(gauge(), 1.0f);
    gm->nosButtonPressed();
    EXPECT_TRUE(gm->isNosPressedNow());
    EXPECT_TRUE(boostInput()->pressed());
    seconds(4.0f);
    gm->nosButtonReleased();
    EXPECT_FALSE(boostInput()->pressed());
    // Four seconds at 0.2 a second take 0.8 off a full gauge.
    EXPECT_NEAR(gauge(), 0.2f, 0.002f);
    EXPECT_FALSE(boostButtonOn());

    gm->nosButtonPressed();
    EXPECT_FALSE(gm->isNosPressedNow()) << "the gauge is below the gate";
    seconds(5.0f);
    // It refills at 0.01 a second, twenty times slower than it drains: five seconds bring 0.2 up
    // to 0.25, the gate itself.
    EXPECT_NEAR(gauge(), 0.25f, 0.002f);
    gm->nosButtonPressed();
    EXPECT_FALSE(gm->isNosPressedNow()) << "exactly at the gate is not enough";
    // Ten more frames add 0.002, enough to be above the gate.
    seconds(0.2f);
    EXPECT_TRUE(boostButtonOn());
    gm->nosButtonPressed();
    EXPECT_TRUE(gm->isNosPressedNow());
}

TEST_F(DrivingAidsTest, AnEmptyGaugeStopsTheBoostWhileTheButtonIsStillHeld) {
    gm->nosButtonPressed();
    // Hides the fixture's frames() inside this test, which is why the loop steps through
    // seconds().
    int frames = 0;
    // The count goes up only while the boost is still on, so it ends as the number of frames
    // boosted: 0.99 / 0.2 = 4.95 s, or about 248. The limit of 400 ends the loop if the boost does
    // not stop.
    while (gm->isNosPressedNow() && frames++ < 400)
        seconds(0.02f);
    EXPECT_NEAR(static_cast<float>(frames) * 0.02f, 4.95f, 0.05f)
        << "0.2 of the gauge a second, down to 0.01";
    EXPECT_TRUE(boostInput()->pressed()) << "the input stays pressed until release";
    const float low = gauge();
    EXPECT_LT(low, 0.01f);
    seconds(1.0f);
    EXPECT_GT(gauge(), low) << "it refills while held";
}

TEST_F(DrivingAidsTest, GateAtExactlyAQuarter) {
    gm->nosFiller->setFillAmount(0.25f);
    // With time stopped, the frame still updates the button but adds no refill, so the gauge stays
    // at exactly 0.25.
    engine.time().timeScale = 0.0f;
    frames(1);
    EXPECT_FALSE(boostButtonOn());
    gm->nosButtonPressed();
    EXPECT_FALSE(gm->isNosPressedNow());
}

TEST_F(DrivingAidsTest, GearLeverGoesToOneThenHalfAfterATenthOfASecond) {
    // The run started in the fixture: the lever went to 1 at once.
    resetScene();
    prefs.setInt("SelectedLevelNo", 1);
    // No frame runs here, so the test can give the first one a length of zero and see the lever
    // before its timer has moved.
    startRun(/*frames=*/0);
    auto* lever = gearButton->getComponentInChildren<UiScrollbar>();
    frames(1, 0.0f);
    EXPECT_FLOAT_EQ(lever->value(), 1.0f);
    // 0.08 s in total, still short of the tenth; the two frames after it reach 0.12 s and pass it.
    frames(4, 0.02f);
    EXPECT_FLOAT_EQ(lever->value(), 1.0f);
    frames(2, 0.02f);
    EXPECT_FLOAT_EQ(lever->value(), 0.5f);
}

TEST_F(DrivingAidsTest, BrakeLightsAreLightChildrenTwoAndThree) {
    gm->brakeLightsOn();
    EXPECT_TRUE(gm->lights->child(2)->activeSelf());
    EXPECT_TRUE(gm->lights->child(3)->activeSelf());
    gm->brakeLightsOff();
    EXPECT_FALSE(gm->lights->child(2)->activeSelf());
    EXPECT_FALSE(gm->lights->child(3)->activeSelf());
}

TEST_F(DrivingAidsTest, ArrowPointsAtTheCurrentTargetOfThePlayedLevel) {
    frames(1);
    auto pointsAt = [&](GameObject* target) {
        const glm::vec3 to = target->transform().position() - gm->carArrow->transform().position();
        // A dot product above 0.999 between unit vectors means an angle under about 2.6 degrees.
        return glm::dot(glm::normalize(to), gm->carArrow->transform().forward()) > 0.999f;
    };
    // Child 0 of a level is its spawn point, so the targets start at child 1.
    EXPECT_TRUE(pointsAt(dayLevel(1)->child(1)));
    gm->i = 2;
    frames(1);
    EXPECT_TRUE(pointsAt(dayLevel(1)->child(2)));
}

TEST_F(DrivingAidsTest, ArrowShrinksNearItsTargetSoTheBayStaysInView) {
    GameObject* target = dayLevel(1)->child(1);
    const glm::vec3 car = gm->playerCar->transform().position();
    struct Case {
        float away;
        float scale;
    };
    // These values fit distance / 15 held between 0.35 and 1: 7.5 m gives 0.5, while 1 m would
    // give 0.07 and is held at 0.35.
    for (const Case c :
         {Case{40.0f, 1.0f}, Case{15.0f, 1.0f}, Case{7.5f, 0.5f}, Case{1.0f, 0.35f}}) {
        target->transform().setPosition(car + glm::vec3(0.0f, 0.0f, c.away));
        frames(1);
        EXPECT_NEAR(gm->carArrow->transform().localScale().x, c.scale, 0.03f) << c.away << " m";
    }
}

TEST_F(DrivingAidsTest, ArrowFollowsTheNightLevelAndHidesInFreeDriving) {
    resetScene();
    prefs.setInt("NightMode", 1);
    prefs.setInt("SelectedLevelNo", 1);
    // Differs from the day choice on purpose of the check: an arrow that read the day key would
    // point into level 1 instead of night level 3.
    prefs.setInt("SelectedLevelNo2", 3);
    startRun();
    const glm::vec3 to =
        nightLevel(3)->child(1)->transform().position() - gm->carArrow->transform().position();
    EXPECT_GT(glm::dot(glm::normalize(to), gm->carArrow->transform().forward()), 0.999f);

    resetScene();
    prefs.setInt("FreeMode", 1);
    startRun();
    EXPECT_FALSE(gm->carArrow->activeSelf());
}

// A parking level whose one target is a bay with its volume (5.5 m long, its open end towards
// -z), as the level builder makes one; or a pick-and-drop level whose first target is that bay.
class BayArrowTest : public DrivingAidsTest {
  protected:
    GameObject* bay = nullptr;
    // Skips the parent class's SetUp, which would start the run before startWith() has set the
    // level content.
    void SetUp() override { DrivingFixture::SetUp(); }
    void startWith(bool pickAndDrop) {
        levelContent = [this, pickAndDrop](GameObject& level, int n, bool night) {
            if (n != 1 || night)
                return false;
            auto& layout = *level.getComponent<LevelLayout>();
            GameObject& b = engine.createObject("Bay", &level);
            b.addComponent<BoxCollider>(glm::vec3(2.6f, 2.0f, 5.5f)).setTrigger(true);
            layout.targets.push_back(&b);
            (pickAndDrop ? layout.pickUp : layout.bay) = &b;
            bay = &b;
            return true;
        };
        prefs.setInt("SelectedLevelNo", 1);
        startRun();
    }
    // Puts the bay `ahead` metres in front of the car and `aside` to its right (+x), turned
    // `turn` degrees about +y from facing +z, and points the arrow.
    void placeBay(float ahead, float aside, float turn) {
        const glm::vec3 car = gm->playerCar->transform().position();
        bay->transform().setPosition({car.x + aside, 0.0f, car.z + ahead});
        bay->transform().setRotation(glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0)));
        // The arrow is turned during a frame, so a heading read before this one would belong to
        // the bay's previous place.
        frames(1);
    }
    // Where the arrow points: its heading on the ground, degrees.
    float arrowHeading() const {
        const glm::vec3 f = gm->carArrow->transform().forward();
        // Measured from +z towards +x, so 0 is straight ahead and 90 is to the right. The targets
        // here lie ahead of the car, which keeps headings clear of the jump at 180.
        return glm::degrees(std::atan2(f.x, f.z));
    }
    float headingTo(glm::vec3 at) const {
        const glm::vec3 d = at - gm->carArrow->transform().position();
        return glm::degrees(std::atan2(d.x, d.z));
    }
    // The bay's middle, or the point 4 m out in front of its entrance.
    glm::vec3 middle() const { return bay->transform().position(); }
    glm::vec3 lead() const {
        // Half the 5.5 m length gets from the middle to the entrance, and the lead is added beyond
        // it, against the bay's forward direction.
        return middle() - bay->transform().forward() * (2.75f + BayApproachAim::kLead);
    }
};

TEST_F(BayArrowTest, FromAfarTheArrowLeadsToTheEntranceThenToTheMiddleOnceNearOrInLine) {
    startWith(false);
    // One drive in order: the aim near the edge depends on where the car came from.
    struct Step {
        const char* what;
        float ahead, aside, turn;
        bool toMiddle;
        bool linedUp; // the two aims lie on one line from the car here
    };
    // Twice the length is 11 m. The sixth step, at 8 m, switches the aim to the middle; the
    // seventh, at about 14.8 m, is past that limit yet keeps it, and the last, at about 21.5 m,
    // lets it go. Run alone, the seventh step would not show this, so the order must stay.
    const Step steps[] = {
        {"far, entrance facing the car, lined up", 60, 0, 0, true, true},
        {"far, lined up a little beside the middle", 60, 2, 0, true, true},
        {"far, entrance to the west", 60, 0, 90, false, false},
        {"far, entrance facing away", 60, 20, 180, false, false},
        {"far, off to the side of a facing entrance", 60, 12, 0, false, false},
        {"nearer than twice its length", 8, 0, 90, true, false},
        {"a little past that: still the middle", 8, 12.5f, 90, true, false},
        {"well past it: the lead point again", 8, 20, 90, false, false},
    };
    for (const Step& s : steps) {
        placeBay(s.ahead, s.aside, s.turn);
        const float want = headingTo(s.toMiddle ? middle() : lead());
        const float other = headingTo(s.toMiddle ? lead() : middle());
        EXPECT_NEAR(arrowHeading(), want, 0.2f) << s.what;
        // Guards the table itself: if the two aims were within a degree of each other, the check
        // above could pass with the wrong one. Steps marked as lined up are exempt because there
        // both give nearly the same heading.
        if (!s.linedUp && std::abs(want - other) < 1.0f)
            ADD_FAILURE() << s.what << ": the two aims do not tell apart here";
    }
}

TEST_F(BayArrowTest, OnAPickAndDropLevelTheArrowStillPointsStraightAtThePickUp) {
    startWith(true);
    for (float turn : {90.0f, 180.0f}) {
        placeBay(60, 0, turn);
        // With the bay turned 90 degrees its lead point would be 6.75 m to the left at 60 m, a
        // heading of about -6.4 degrees, far outside the tolerance.
        EXPECT_NEAR(arrowHeading(), headingTo(middle()), 0.2f) << turn;
    }
}

TEST_F(DrivingAidsTest, ResetStopsTheCarAtItsRespawnPoint) {
    driveForward(1.5f);
    // Stops the test here if the car has not got going, since a car at rest would make the checks
    // after the reset meaningless.
    ASSERT_GT(glm::length(gm->RBofPlayerCar->velocity()), 1.0f);
    gm->resetTheCar();
    // Read without running a frame, so the reset has to take effect within the call.
    EXPECT_LT(glm::length(gm->RBofPlayerCar->velocity()), 1e-3f);
    EXPECT_LT(glm::distance(gm->playerCar->transform().position(),
                            dayLevel(1)->child(0)->transform().position()),
              0.01f);
}

} // namespace
} // namespace pb::test
