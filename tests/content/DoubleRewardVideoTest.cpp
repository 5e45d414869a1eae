// The level-complete card's double-reward button on the real driving scene with the desktop's own
// ad service: a tap on it, whenever it lands (while the stars come, as they end, after), brings
// up the rewarded video with its countdown, never the win's interstitial, and a video played to
// the end pays the level's reward a second time. The pause button's interstitial comes at the
// pause and, once closed, leaves the player on the pause panel.
#include "content/scenes/DrivingSceneBuilder.h"
#include "effects/starFxController.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSystem.h"
#include "gameplay/GamePlayManager.h"
#include "platform/ads/HouseAdOverlay.h"
#include "platform/ads/HouseAdService.h"
#include "profile/GameConstants.h"
#include "support/EngineFixture.h"
#include "support/FreshRun.h"

#include <memory>
#include <sstream>

namespace pb::test {
namespace {

struct TapCase {
    const char* name;
    bool playedBefore; // a level was won earlier, so the win's interstitial may come
    float tapAfter;    // real seconds from the win to the tap
};

void PrintTo(const TapCase& c, std::ostream* os) {
    *os << c.name;
}

class DoubleRewardVideoTest : public EngineFixture, public ::testing::WithParamInterface<TapCase> {
  protected:
    void SetUp() override {
        startFreshRun(engine);
        for (const char* scene : {"MainMenu", "LevelSelection"})
            engine.scenes().registerScene(scene, [](Engine&) {});
        HouseAdSettings s;
        s.levelCompletedKey = GameConstants::levelCompletedOnce;
        ads = std::make_unique<HouseAdService>(engine, s);
        std::ostringstream err;
        ASSERT_TRUE(DrivingSceneBuilder::registerScene(engine, shippedDataDir(), ads.get(), err))
            << err.str();
    }
    static GameObject* findUnder(GameObject& under, const std::string& name) {
        for (GameObject* c : under.children()) {
            if (c->name == name)
                return c;
            if (GameObject* deeper = findUnder(*c, name))
                return deeper;
        }
        return nullptr;
    }
    void wait(float seconds) { frames(static_cast<int>(seconds * 50.0f), 0.02f); }
    void tap(GameObject& target) {
        const glm::vec2 at = engine.ui().worldRect(target).center();
        engine.input().pointer(PointerPhase::Down, at, 7);
        frames(1, 0.02f);
        engine.input().pointer(PointerPhase::Up, at, 7);
        frames(1, 0.02f);
    }

    std::unique_ptr<HouseAdService> ads;
};

TEST_P(DoubleRewardVideoTest, ATapOnTheButtonPlaysTheVideoAndItPays) {
    const TapCase& c = GetParam();
    if (c.playedBefore)
        prefs.setInt(GameConstants::levelCompletedOnce, 1);
    prefs.setInt(GameConstants::selectedLevelNo, 1);
    engine.loadSceneNow(DrivingSceneBuilder::kSceneName);
    wait(400.0f); // well past any pacing of the first ads
    GamePlayManager* gm = GamePlayManager::instance.get();
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(ads->isRewardedVideoAvailable());

    gm->levelCompleted();
    const int paidOnce = prefs.getInt(GameConstants::totalGold);
    wait(c.tapAfter);
    if (ads->interstitialShowing()) {
        // The win's own interstitial came first (the card was covered): it is closed, then the
        // player taps.
        wait(3.5f);
        ads->close();
        wait(0.5f);
    }
    tap(*gm->doubleRewardButton);
    EXPECT_TRUE(ads->rewardedVideoShowing()) << "the tap brought up no video";
    EXPECT_FALSE(ads->interstitialShowing());
    EXPECT_GT(ads->rewardedSecondsLeft(), 14.0f);
    wait(16.0f);
    EXPECT_FALSE(ads->rewardedVideoShowing());
    EXPECT_FALSE(ads->interstitialShowing()) << "an interstitial followed the video";
    const int reward = gm->allLevelReward[static_cast<std::size_t>(gm->runLevel())];
    EXPECT_EQ(prefs.getInt(GameConstants::totalGold), paidOnce + reward);
}

const TapCase kTaps[] = {
    {"FirstWinWhileTheStarsCome", false, 0.4f},
    {"FirstWinAsTheStarsEnd", false, 1.5f},
    {"FirstWinLater", false, 4.0f},
    {"LaterWinWhileTheStarsCome", true, 0.4f},
    {"LaterWinAsTheStarsEnd", true, 1.5f},
    {"LaterWinLater", true, 4.0f},
};

INSTANTIATE_TEST_SUITE_P(Taps, DoubleRewardVideoTest, ::testing::ValuesIn(kTaps),
                         [](const auto& test) { return std::string(test.param.name); });

// The pause button's interstitial comes as the run pauses, not as it resumes; closing it leaves
// the player on the pause panel they asked for, and one RESUME then drives on.
TEST_F(DoubleRewardVideoTest, ThePausesInterstitialComesAtThePauseAndClosingItLeavesThePanel) {
    prefs.setInt(GameConstants::levelCompletedOnce, 1);
    prefs.setInt(GameConstants::selectedLevelNo, 1);
    engine.loadSceneNow(DrivingSceneBuilder::kSceneName);
    wait(1.0f);
    GamePlayManager* gm = GamePlayManager::instance.get();
    ASSERT_NE(gm, nullptr);
    gm->timerIsRunning = false; // the player takes their time: the countdown is not the point
    wait(400.0f);
    GameObject* pause = engine.findByName("PauseButton");
    ASSERT_NE(pause, nullptr);
    // As the Escape key pauses: no touch comes before the ad.
    pause->getComponent<UiButton>()->click();
    wait(0.5f);
    const bool atPause = ads->interstitialShowing();
    wait(3.5f);
    if (atPause)
        ads->close();
    wait(0.5f);
    EXPECT_TRUE(gm->pausePanel->activeSelf());
    GameObject* resume = findUnder(*gm->pausePanel, "ResumeButton");
    ASSERT_NE(resume, nullptr);
    tap(*resume);
    wait(0.5f);
    ASSERT_EQ(GamePlayManager::instance.get(), gm) << "the tap left the run";
    EXPECT_FALSE(ads->interstitialShowing()) << "an interstitial came at the resume";
    EXPECT_FALSE(gm->pausePanel->activeSelf());
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_TRUE(atPause);
}

} // namespace
} // namespace pb::test
