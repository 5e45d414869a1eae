// The start of a driving run: which level shows, where the car starts, the lights, the countdown
// length and the stored settings, and what a profile with out-of-range values gets.
#include "gameplay/DrivingFixture.h"
#include "gameplay/Timer.h"

#include <glm/gtc/epsilon.hpp>

namespace pb::test {
namespace {

// Stores a profile, starts a run and reads back what the start made of it: the active level
// objects, the car's place and parts, the lights, the countdown and the graphics settings.
// Preferences and the chosen car and paint must be set before startRun, because they are applied
// while the run is set up. Levels are known by their child index under the day or night parent,
// with index 0 as the free-driving area, and child 0 of a level marks the car's start.
class StartSequenceTest : public DrivingFixture {
  protected:
    // Collects all active levels rather than the first, so comparing with {3} also proves that no
    // other level is showing.
    std::vector<int> shownDayLevels() const {
        std::vector<int> out;
        for (std::size_t n = 0; n < levelParent->childCount(); ++n)
            if (levelParent->child(n)->activeSelf())
                out.push_back(static_cast<int>(n));
        return out;
    }
    std::vector<int> shownNightLevels() const {
        std::vector<int> out;
        for (std::size_t n = 0; n < levelParentNight->childCount(); ++n)
            if (levelParentNight->child(n)->activeSelf())
                out.push_back(static_cast<int>(n));
        return out;
    }
    // Compares x and z only, within half a metre, so a car standing higher or lower than the
    // marker still counts as being at the start.
    bool carStartsAt(GameObject* level) const {
        const glm::vec3 spawn = level->child(0)->transform().position();
        const glm::vec3 car = gm->playerCar->transform().position();
        return glm::distance(glm::vec2(spawn.x, spawn.z), glm::vec2(car.x, car.z)) < 0.5f;
    }
    std::vector<bool> nightLightsOn() const {
        std::vector<bool> out;
        for (std::size_t c = 0; c < gm->lights->childCount(); ++c)
            out.push_back(gm->lights->child(c)->activeSelf());
        return out;
    }
};

TEST_F(StartSequenceTest, DayLevelShowsThatLevelAndStartsItsCountdown) {
    prefs.setInt("SelectedLevelNo", 3);
    startRun();
    EXPECT_EQ(shownDayLevels(), std::vector<int>{3});
    EXPECT_TRUE(shownNightLevels().empty());
    ASSERT_NE(gm->playerCar, nullptr);
    EXPECT_TRUE(carStartsAt(dayLevel(3)));
    EXPECT_FALSE(gm->playerController()->highBeams());
    // startRun has already let one frame pass, so the countdown reads the level's time less that
    // frame.
    EXPECT_FLOAT_EQ(timer()->timeStart, levelTimes[3] - engine.time().deltaTime());
    EXPECT_TRUE(gm->timerIsRunning);
    EXPECT_TRUE(ads.called("loadBanner")) << "the banner is asked for at the start";
    // The parts of the spawned car are found by their tags.
    for (GameObject* part : {gm->wheels, gm->lights, gm->busPivot, gm->carArrow})
        ASSERT_NE(part, nullptr);
    EXPECT_NE(gm->RBofPlayerCar, nullptr);
}

// The night run counts down the time of the night level being played, not of the day level
// chosen last.
TEST_F(StartSequenceTest, NightLevelUsesTheNightSelectionAndItsOwnTime) {
    prefs.setInt("NightMode", 1);
    // The two selections differ on purpose: mixing them up would show level 5 or count down its
    // time.
    prefs.setInt("SelectedLevelNo2", 3);
    prefs.setInt("SelectedLevelNo", 5);
    startRun();
    EXPECT_EQ(shownNightLevels(), std::vector<int>{3});
    EXPECT_TRUE(shownDayLevels().empty());
    EXPECT_TRUE(carStartsAt(nightLevel(3)));
    EXPECT_TRUE(gm->playerController()->highBeams());
    // In child order; child 2 is the brake light, which stays off until the brake is pressed.
    EXPECT_EQ(nightLightsOn(),
              (std::vector<bool>{true, true, false, false, true, true, true, true}));
    // The tolerance covers the little time that has already run off since the start.
    EXPECT_NEAR(timer()->timeStart, levelTimes[3], 0.1f);
}

TEST_F(StartSequenceTest, FreeDrivingCases) {
    struct Case {
        const char* name;
        int night, dayLevel, nightLevel;
        bool nightSpawn;
        int spawnLevel;
    };
    // The area at index 0 is shown in every case, even by night. The stored selection only decides
    // where the car starts: day level 4 puts it at that level's start, and night level 5 at the
    // night level's.
    const Case cases[] = {
        {"fresh profile by day", 0, 0, 0, false, 0},
        {"by day after level 4", 0, 4, 0, false, 4},
        {"by night", 1, 2, 5, true, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetScene();
        prefs.setInt("FreeMode", 1);
        prefs.setInt("NightMode", c.night);
        // The fresh profile leaves the day key unset instead of storing a zero, so the missing key
        // itself is tested.
        if (c.dayLevel)
            prefs.setInt("SelectedLevelNo", c.dayLevel);
        prefs.setInt("SelectedLevelNo2", c.nightLevel);
        startRun();
        EXPECT_EQ(shownDayLevels(), std::vector<int>{0}) << "the free-driving area";
        EXPECT_TRUE(shownNightLevels().empty());
        EXPECT_TRUE(carStartsAt(c.nightSpawn ? nightLevel(c.spawnLevel) : dayLevel(c.spawnLevel)));
        EXPECT_EQ(gm->playerController()->highBeams(), c.night == 1);
        EXPECT_NEAR(timer()->timeStart, 180.0f, 0.1f);
    }
}

TEST_F(StartSequenceTest, StoredSettingsApplyBeforeTheCarIsSpawned) {
    prefs.setInt("SelectedLevelNo", 1);
    // The value 1 selects the steering wheel here, whatever the key's name suggests. For sound and
    // low quality 2 means off, hence the silenced car and the full post-processing layer, 8.
    prefs.setInt("ButtonControls", 1);
    prefs.setInt("isSoundOn", 2);
    prefs.setInt("QualityLow", 2);
    startRun();
    EXPECT_EQ(vehicleScene->controlScheme(), ControlScheme::SteeringWheel);
    EXPECT_FLOAT_EQ(vehicleLevel(), 0.01f);
    EXPECT_EQ(postProcessing->layer, 8);
}

TEST_F(StartSequenceTest, LowQualityDropsPostProcessingAndTheSkyShadows) {
    // Reads both lights anew at each call, since the test compares them before and after the
    // switch.
    auto shadows = [&] {
        return std::vector<bool>{gm->dayLight->getComponent<Light>()->castShadows,
                                 gm->nightLight->getComponent<Light>()->castShadows};
    };
    prefs.setInt("SelectedLevelNo", 1);
    prefs.setInt("QualityLow", 1);
    startRun();
    EXPECT_EQ(postProcessing->layer, 0);
    EXPECT_EQ(shadows(), (std::vector<bool>{false, false}));
    // Low quality is on at this point, so the press turns it off, and layer and shadows change in
    // the running scene without a restart.
    gm->lowQualityOnButtonClicked(); // back to the full look
    EXPECT_EQ(postProcessing->layer, 8);
    EXPECT_EQ(shadows(), (std::vector<bool>{true, true}));
}

TEST_F(StartSequenceTest, FittedRimsAndPaintReachTheCar) {
    prefs.setInt("SelectedLevelNo", 1);
    GameConstants::CarNo = 0;
    GameConstants::colorCodeSelected = {0.9f, 0.1f, 0.2f, 1.0f};
    GameConstants::candyColorCodeSelected = {0.1f, 0.2f, 0.9f, 1.0f};
    // The value 1 marks the fitted rim and 2 the others, so only rim 4 may show.
    for (int r = 0; r < 9; ++r)
        prefs.setInt("SelectedRimNo0" + std::to_string(r), r == 4 ? 1 : 2);
    startRun();
    // Reaches the painted body by its fixed place in the car's hierarchy; reordering those
    // children would make this find another part or none.
    auto* body = gm->playerCar->child(0)->child(2)->child(1)->getComponent<MeshRenderer>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->material().color("_Color"), GameConstants::colorCodeSelected);
    EXPECT_EQ(body->material().color("_CandyColor"), GameConstants::candyColorCodeSelected);
    // Checks all 36 renderers, four wheels with nine rims each, so a rim left on beside the chosen
    // one is caught as well.
    for (std::size_t w = 0; w < 4; ++w)
        for (std::size_t r = 0; r < 9; ++r)
            EXPECT_EQ(gm->wheels->child(w)->child(r)->getComponent<MeshRenderer>()->enabled(),
                      r == 4)
                << "wheel " << w << " rim " << r;
}

TEST_F(StartSequenceTest, ACarWithNoRimChosenWearsRimZero) {
    prefs.setInt("SelectedLevelNo", 1);
    // No rim value is stored for this car, and the wheels must still not end up bare.
    GameConstants::CarNo = 0;
    startRun();
    for (std::size_t w = 0; w < 4; ++w)
        for (std::size_t r = 0; r < 9; ++r)
            EXPECT_EQ(gm->wheels->child(w)->child(r)->getComponent<MeshRenderer>()->enabled(),
                      r == 0)
                << "wheel " << w << " rim " << r;
}

TEST_F(StartSequenceTest, OutOfRangeStoredValuesFallBackToLevelOneAndCarZero) {
    // Level and car fall back separately: the level to 1, since 0 is the free-driving area, and
    // the car to 0, the first one. The rejected numbers go to the log.
    prefs.setInt("SelectedLevelNo", 99);
    GameConstants::CarNo = 42;
    startRun();
    EXPECT_EQ(shownDayLevels(), std::vector<int>{1});
    EXPECT_TRUE(carStartsAt(dayLevel(1)));
    EXPECT_EQ(gm->carNo, 0);
    EXPECT_TRUE(services.loggedContaining("SelectedLevelNo 99"));
    EXPECT_TRUE(services.loggedContaining("car 42"));
    EXPECT_EQ(prefs.getInt("SelectedLevelNo"), 99) << "the profile itself is left alone";
}

// A fresh profile that never chose a level stores none (level 0, the free-driving area): a timed
// run plays level 1, with its bay and arrow, rather than the area.
TEST_F(StartSequenceTest, ATimedRunOnAFreshProfilePlaysLevelOne) {
    for (int night = 0; night <= 1; ++night) {
        SCOPED_TRACE(night ? "by night" : "by day");
        resetScene();
        // The loop value doubles as the stored mode. No level is stored for either mode, so both
        // passes start from a missing selection.
        prefs.setInt("NightMode", night);
        startRun();
        if (night) {
            EXPECT_EQ(shownNightLevels(), std::vector<int>{1});
            EXPECT_TRUE(carStartsAt(nightLevel(1)));
        } else {
            EXPECT_EQ(shownDayLevels(), std::vector<int>{1});
            EXPECT_TRUE(carStartsAt(dayLevel(1)));
        }
        EXPECT_NEAR(timer()->timeStart, levelTimes[1], 0.1f);
    }
}

} // namespace
} // namespace pb::test
