// The controls card of a new player's first drive, in the real driving scene built from the
// shipped data: which runs show it, that the run stands still behind it (no countdown, no
// driving), that a tap or any key puts it away for good, and that a restart never brings it back.
#include "gameplay/ControlsHint.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "gameplay/Timer.h"
#include "support/OnScreen.h"
#include "support/ShippedLevelFixture.h"

#include <functional>

namespace pb::test {
namespace {

class ControlsHintTest : public ShippedLevelFixture {
  protected:
    void SetUp() override {
        ShippedLevelFixture::SetUp();
        ControlsHint::offered = true;
    }
    void TearDown() override { ControlsHint::offered = false; }

    // A profile as a new player's: the in-memory store keeps its keys across the cases of one
    // test, so each case starts from the two keys at 0 (which reads as never written).
    // The previous case may have left its card up, with the run slowed as the card slows it.
    void newPlayer() {
        SetUp();
        engine.time().timeScale = 1.0f;
        prefs.setInt(GameConstants::hintShown, 0);
        prefs.setInt(GameConstants::levelCompletedOnce, 0);
    }

    ControlsHint* hint() const {
        GameObject* o = engine.findByName("HintCanvas");
        return o ? o->getComponent<ControlsHint>() : nullptr;
    }
    bool shown() const {
        const ControlsHint* h = hint();
        return h && h->showing() && h->panel->activeInHierarchy();
    }
    float countdown() const { return gm->timeText->gameObject().getComponent<Timer>()->timeStart; }
    void tap(glm::vec2 at) {
        engine.input().pointer(PointerPhase::Down, at);
        step();
        engine.input().pointer(PointerPhase::Up, at);
        step();
    }
};

struct WhenCase {
    const char* name;
    std::function<void(PreferenceStore&)> profile;
    int level;
    bool night;
    bool expectShown;
};

TEST_F(ControlsHintTest, ShowsOnlyOnTheFirstDayOneDriveOfANewPlayer) {
    auto none = [](PreferenceStore&) {};
    const WhenCase cases[] = {
        {"fresh profile, day 1", none, 1, false, true},
        {"fresh profile, day 2", none, 2, false, false},
        {"fresh profile, night 1", none, 1, true, false},
        {"seen before", [](PreferenceStore& p) { p.setInt(GameConstants::hintShown, 1); }, 1, false,
         false},
        {"a level already won",
         [](PreferenceStore& p) { p.setInt(GameConstants::levelCompletedOnce, 1); }, 1, false,
         false},
        // A tampered value: any number but 0 counts as seen, text that reads as 0 as not seen.
        {"negative", [](PreferenceStore& p) { p.setInt(GameConstants::hintShown, -7); }, 1, false,
         false},
        {"huge", [](PreferenceStore& p) { p.setInt(GameConstants::hintShown, 2147483647); }, 1,
         false, false},
        {"stored 0", [](PreferenceStore& p) { p.setInt(GameConstants::hintShown, 0); }, 1, false,
         true},
        {"text", [](PreferenceStore& p) { p.setString(GameConstants::hintShown, "yes"); }, 1, false,
         true},
    };
    for (const WhenCase& c : cases) {
        SCOPED_TRACE(c.name);
        newPlayer();
        c.profile(prefs);
        start(c.level, c.night);
        EXPECT_EQ(shown(), c.expectShown);
        // A run without the card is driven at once: full speed, the countdown running.
        if (!c.expectShown) {
            EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
            EXPECT_TRUE(gm->timerIsRunning);
        }
    }
}

TEST_F(ControlsHintTest, ScriptedAndAutopilotRunsNeverSeeIt) {
    ControlsHint::offered = false;
    start(1);
    EXPECT_FALSE(shown());
    EXPECT_TRUE(gm->timerIsRunning);
}

TEST_F(ControlsHintTest, TheRunStandsStillBehindTheCardUntilATap) {
    start(1);
    ASSERT_TRUE(shown());
    const float full = gm->levelTimes[1];
    const glm::vec3 at = gm->playerCar->transform().position();
    step(300);
    EXPECT_TRUE(shown());
    EXPECT_FLOAT_EQ(countdown(), full);
    EXPECT_EQ(gm->timeText->text, Timer::format(full));
    EXPECT_LT(glm::distance(gm->playerCar->transform().position(), at), 0.01f);
    EXPECT_FALSE(engine.findByName("MiniMap")->activeSelf());

    tap(engine.ui().canvasSize() * 0.5f);
    EXPECT_FALSE(shown());
    EXPECT_EQ(prefs.getInt(GameConstants::hintShown), 1);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_TRUE(engine.findByName("MiniMap")->activeSelf());
    step(50);
    EXPECT_LT(countdown(), full - 0.9f);
}

TEST_F(ControlsHintTest, AnyKeyPutsItAwayAndEscapeDoesNotAlsoPause) {
    for (Key key : {Key::Return, Key::Up, Key::Escape, Key::Space}) {
        SCOPED_TRACE(static_cast<int>(key));
        newPlayer();
        start(1);
        ASSERT_TRUE(shown());
        engine.input().pressKey(key);
        step();
        engine.input().releaseKey(key);
        step();
        EXPECT_FALSE(shown());
        EXPECT_EQ(prefs.getInt(GameConstants::hintShown), 1);
        EXPECT_FALSE(gm->pausePanel->activeSelf());
        EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
        EXPECT_TRUE(gm->timerIsRunning);
    }
}

TEST_F(ControlsHintTest, ARestartAfterItWasPutAwayDrivesAtOnce) {
    start(1);
    ASSERT_TRUE(shown());
    hint()->dismiss();
    gm->restartButtonClicked();
    step(2);
    gm = GamePlayManager::instance.get();
    ASSERT_NE(gm, nullptr);
    EXPECT_FALSE(shown());
    EXPECT_TRUE(gm->timerIsRunning);
}

TEST_F(ControlsHintTest, FitsOnADesktopWindowAndASidewaysPhone) {
    for (glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(2400, 1080), glm::vec2(915, 412)}) {
        SCOPED_TRACE(screenName(screen));
        newPlayer();
        engine.ui().setScreenSize(screen);
        start(1);
        ASSERT_TRUE(shown());
        EXPECT_EQ(offScreen(engine), std::vector<std::string>{});
    }
}

} // namespace
} // namespace pb::test
