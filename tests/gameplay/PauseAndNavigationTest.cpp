// Pause, resume and the ways out of the driving scene, with their interstitial pacing.
#include "gameplay/DrivingFixture.h"

namespace pb::test {
namespace {

// Leaves or pauses a running drive through the manager's button handlers and checks the time
// scale, car volume, music, loaded scene and ad requests that follow. Level 1 is stored for all
// tests, and each starts its own runs. The counts that pace the interstitials outlive resetScene,
// which the pacing test depends on. The recorded ad calls are cleared before a press whose own
// requests are to be checked.
class PauseAndNavigationTest : public DrivingFixture {
  protected:
    void SetUp() override {
        DrivingFixture::SetUp();
        prefs.setInt("SelectedLevelNo", 1);
    }
};

TEST_F(PauseAndNavigationTest, PauseSlowsTimeAndSilencesTheCarUntilResume) {
    prefs.setInt("isSoundOn", 1);
    startRun();
    ads.calls.clear();
    gm->pauseButtonClicked();
    EXPECT_TRUE(pausePanel->activeSelf());
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.0001f);
    EXPECT_FLOAT_EQ(vehicleLevel(), 0.01f);
    EXPECT_TRUE(ads.called("isInterstitialReady")) << "every pause asks for an interstitial";
    EXPECT_EQ(clicks(), 1);
    gm->resumeButtonClicked();
    EXPECT_FALSE(pausePanel->activeSelf());
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_FLOAT_EQ(vehicleLevel(), 1.0f);
}

TEST_F(PauseAndNavigationTest, WithSoundOffTheCarStaysSilentThroughPauseAndResume) {
    prefs.setInt("isSoundOn", 2);
    startRun();
    gm->pauseButtonClicked();
    gm->resumeButtonClicked();
    // 0.01 is the silenced level; resuming raises it to 1 only when the sound setting allows it.
    EXPECT_FLOAT_EQ(vehicleLevel(), 0.01f);
}

TEST_F(PauseAndNavigationTest, HomeAndRestartPaceTheirInterstitialsSeparately) {
    struct Press {
        const char* button;
        bool asks;
    };
    // Each counter asks on every other press, starting with the first. Home asks on its first and
    // third press but not its second; restart asks, then does not, and "next" asks as the third
    // press on that same counter.
    const Press presses[] = {{"home", true},     {"restart", true}, {"home", false},
                             {"restart", false}, {"home", true},    {"next", true}};
    for (const Press& p : presses) {
        SCOPED_TRACE(p.button);
        resetScene();
        startRun();
        ads.calls.clear();
        const std::string b = p.button;
        if (b == "home") {
            gm->homeButtonClicked();
        } else if (b == "restart") {
            gm->restartButtonClicked();
        } else {
            gm->levelCompleted();
            // Completion asks for an interstitial of its own, so its calls are dropped before the
            // button is judged.
            ads.calls.clear();
            gm->nextButtonClicked(); // shares the restart counter
        }
        EXPECT_EQ(ads.called("isInterstitialReady"), p.asks);
        EXPECT_TRUE(ads.called("hideBanner"));
    }
}

TEST_F(PauseAndNavigationTest, LeavingFromAPausedRunStartsTheNextSceneAtFullSpeed) {
    const std::pair<const char*, const char*> ways[] = {
        {"home", "MainMenu"}, {"restart", "GamePlay"}, {"levels", "LevelSelection"}};
    for (auto [button, scene] : ways) {
        SCOPED_TRACE(button);
        resetScene();
        startRun();
        gm->pauseButtonClicked();
        const std::string b = button;
        if (b == "home")
            gm->homeButtonClicked();
        else if (b == "restart")
            gm->restartButtonClicked();
        else
            gm->levelsButtonClicked();
        frames(1);
        EXPECT_EQ(loadedScene(), scene);
        EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
    }
}

TEST_F(PauseAndNavigationTest, LevelsSwitchesTheMusicBackToTheMenus) {
    startRun();
    // Started by hand, so that its stopping can be observed.
    playSound("GamePlay");
    gm->levelsButtonClicked();
    EXPECT_FALSE(isPlaying("GamePlay"));
    EXPECT_TRUE(isPlaying("OverallGameSound"));
}

TEST_F(PauseAndNavigationTest, APendingRewardIsDroppedWhenTheRunIsLeft) {
    startRun();
    gm->levelFailed();
    gm->yesButtonOfWatchVideoToRevivePanelClicked(); // no video: the flag stays pending
    gm->levelCompleted();
    // Leaves a second flag pending beside the first. Both are static and outlive the scene, so
    // without the drop they would carry over into the next run.
    gm->watchVideoToDoubleReward();
    gm->restartButtonClicked();
    frames(1);
    EXPECT_FALSE(GameConstants::revive);
    EXPECT_FALSE(GameConstants::doubleReward);
}

} // namespace
} // namespace pb::test
