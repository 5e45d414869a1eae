// The desktop keys of the driving scene go through the same handlers as the on-screen buttons,
// and, like those buttons, reset and camera act only while the run is being driven.
#include "gameplay/KeyboardShortcuts.h"
#include "gameplay/DrivingFixture.h"

namespace pb::test {
namespace {

// Starts a run of level 1, feeds it simulated key presses and checks what reaches the game
// manager, the vehicle input and the car. The keys component is added after startRun, because it
// needs the manager of the running scene. A frame has to pass after each press or release before
// its effect is read. State such as a paused or finished run carries over within a test, so the
// order of steps matters.
class KeyboardShortcutsTest : public DrivingFixture {
  protected:
    void SetUp() override {
        DrivingFixture::SetUp();
        prefs.setInt("SelectedLevelNo", 1);
        startRun();
        engine.createObject("keys").addComponent<KeyboardShortcuts>().manager = gm;
        frames(1);
    }
    // Press and release get a frame each, so two taps in a row count as two separate presses; the
    // Escape test relies on that.
    void tap(Key key) {
        engine.input().pressKey(key);
        frames(1);
        engine.input().releaseKey(key);
        frames(1);
    }
};

TEST_F(KeyboardShortcutsTest, ShiftBoostsThroughTheGaugeAndItsGate) {
    engine.input().pressKey(Key::LeftShift);
    frames(1);
    EXPECT_TRUE(gm->isNosPressedNow());
    EXPECT_TRUE(vehicleScene->playerInput().boost) << "through the boost input";
    engine.input().releaseKey(Key::LeftShift);
    frames(1);
    EXPECT_FALSE(gm->isNosPressedNow());
    EXPECT_FALSE(vehicleScene->playerInput().boost);

    // Lowered only after the first boost has ended: the key accepted above is now refused because
    // of the fill alone.
    gm->nosFiller->setFillAmount(0.2f);
    engine.input().pressKey(Key::LeftShift);
    frames(1);
    EXPECT_FALSE(vehicleScene->playerInput().boost)
        << "a low gauge refuses the key like the button";
}

TEST_F(KeyboardShortcutsTest, EscapePausesAndResumesButNeverPausesAFinishedRun) {
    tap(Key::Escape);
    EXPECT_TRUE(pausePanel->activeSelf());
    tap(Key::Escape);
    EXPECT_FALSE(pausePanel->activeSelf());
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
    gm->levelCompleted();
    tap(Key::Escape);
    EXPECT_FALSE(pausePanel->activeSelf());
}

TEST_F(KeyboardShortcutsTest, TheResetKeyMovesTheCarBackOnlyWhileTheRunIsDriven) {
    // Typing under the pause panel or over a finished run's panel must not move the car.
    const glm::vec3 spawn = dayLevel(1)->child(0)->transform().position();
    enum class Before { Nothing, Pause, Win };
    const struct {
        const char* what;
        Before before;
        bool resets;
    } cases[] = {{"while driving", Before::Nothing, true},
                 {"under the pause panel", Before::Pause, false},
                 {"after the run is won", Before::Win, false}};
    // The cases share one run and build on each other: the pause is never lifted, so the win
    // happens under it. The driving case must stay first.
    for (const auto& c : cases) {
        if (c.before == Before::Pause)
            gm->pauseButtonClicked();
        else if (c.before == Before::Win)
            gm->levelCompleted();
        // Six metres on both x and z is about 8.5 m from the start, well past the 5 m that counts
        // as not reset.
        const glm::vec3 away = spawn + glm::vec3(6.0f, 0.0f, 6.0f);
        gm->playerCar->transform().setPosition(away);
        frames(1);
        tap(Key::R);
        const float fromSpawn = glm::distance(gm->playerCar->transform().position(), spawn);
        if (c.resets)
            EXPECT_LT(fromSpawn, 0.01f) << c.what;
        else
            EXPECT_GT(fromSpawn, 5.0f) << c.what;
    }
}

TEST_F(KeyboardShortcutsTest, BrakeKeyLightsTheBrakeLights) {
    engine.input().pressKey(Key::Down);
    frames(1);
    EXPECT_TRUE(gm->lights->child(2)->activeSelf());
    engine.input().releaseKey(Key::Down);
    frames(1);
    EXPECT_FALSE(gm->lights->child(2)->activeSelf());
}

} // namespace
} // namespace pb::test
