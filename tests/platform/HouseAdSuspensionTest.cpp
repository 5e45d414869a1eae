// A full-screen house ad suspends the game under it, as a phone suspends an app: a stand-in for
// the driving scene (its countdown, physics steps and frame hooks, the keys it reads) stands
// still while the ad is open, input given during the ad does not reach it afterwards, the
// application-paused hook fires both ways, and the game resumes when the ad closes.
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "platform/ads/HouseAdOverlay.h"
#include "platform/ads/HouseAdService.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

namespace pb::test {
namespace {

using ::testing::ElementsAre;

// Pumps the service with the real frame time and runs under the ad, as the ad controller does.
struct AdPump : Component {
    AdService* service = nullptr;
    void onFrame() override { service->pump(engine().time().realDeltaTime()); }
};

// The parts of the driving scene an ad must not let run: the countdown in scaled time, the car
// that drives while W is held, the horn on Space, physics steps and the pause hook.
struct DrivingStandIn : Component {
    float countdown = 90.0f;
    float driven = 0.0f; // metres
    int horns = 0, frames = 0, steps = 0;
    std::vector<bool> pauses;

    void onFrame() override {
        ++frames;
        countdown -= engine().time().deltaTime();
        if (engine().input().keyHeld(Key::W))
            driven += 10.0f * engine().time().deltaTime();
        if (engine().input().keyDown(Key::Space))
            ++horns;
    }
    void onPhysicsStep() override { ++steps; }
    void onApplicationPaused(bool paused) override { pauses.push_back(paused); }
};

struct SuspensionCase {
    const char* name;
    bool video;             // a rewarded video, else an interstitial
    bool keyHeldAfterClose; // W is still down when the ad closes
};

void PrintTo(const SuspensionCase& c, std::ostream* os) {
    *os << c.name;
}

class HouseAdSuspensionTest : public EngineFixture {
  protected:
    void SetUp() override {
        HouseAdSettings s;
        s.loadDelaySeconds = 0.5f;
        s.interstitialMinSeconds = 2.0f;
        s.rewardedVideoSeconds = 5.0f;
        ads = std::make_unique<HouseAdService>(engine, s);
        build([&] {
            GameObject& p = engine.createObject("AdPump");
            p.addComponent<AdPump>().service = ads.get();
            engine.runWhileSuspended(p);
            car = &engine.createObject("Car").addComponent<DrivingStandIn>();
        });
        ads->init("k", {AdUnit::Interstitial, AdUnit::RewardedVideo});
        ads->loadInterstitial();
        seconds(1.0f);
        ASSERT_TRUE(ads->isInterstitialReady());
        ASSERT_TRUE(ads->isRewardedVideoAvailable());
    }
    void seconds(float s) { frames(static_cast<int>(std::lround(s * 60.0f))); }
    void tap(GameObject& o) {
        const glm::vec2 p = engine.ui().worldRect(o).center();
        engine.input().pointer(PointerPhase::Down, p);
        engine.input().pointer(PointerPhase::Up, p);
        frames(1);
    }
    bool adShowing() const { return ads->interstitialShowing() || ads->rewardedVideoShowing(); }

    std::unique_ptr<HouseAdService> ads;
    DrivingStandIn* car = nullptr;
};

class HouseAdSuspensionCaseTest : public HouseAdSuspensionTest,
                                  public ::testing::WithParamInterface<SuspensionCase> {};

TEST_P(HouseAdSuspensionCaseTest, GameStandsStillUnderTheAdAndInputGivenThenDoesNotLeak) {
    const SuspensionCase& c = GetParam();
    int gameClicks = 0;
    GameObject& canvas = engine.createObject("GameCanvas");
    canvas.addComponent<UiCanvas>();
    GameObject& pause = engine.createObject("PauseButton", &canvas);
    pause.addComponent<UiRect>(glm::vec2(0.0f), glm::vec2(960.0f, 540.0f), glm::vec2(80.0f));
    pause.addComponent<UiImage>();
    pause.addComponent<UiButton>().onClick([&gameClicks] { ++gameClicks; });

    const double gameTime = engine.time().time(), realGameTime = engine.time().unscaledTime();
    const float countdown = car->countdown;
    const int frames0 = car->frames, steps0 = car->steps;
    if (c.video)
        ads->showRewardedVideo();
    else
        ads->showInterstitial();
    ASSERT_TRUE(adShowing());
    EXPECT_TRUE(engine.suspended());
    EXPECT_THAT(car->pauses, ElementsAre(true));

    // The player holds the throttle, sounds the horn and taps the game's pause button.
    engine.input().pressKey(Key::W);
    engine.input().pressKey(Key::Space);
    frames(1);
    engine.input().releaseKey(Key::Space);
    tap(pause);
    seconds(2.0f);
    EXPECT_EQ(car->countdown, countdown) << "the countdown runs behind the ad";
    EXPECT_EQ(car->frames, frames0);
    EXPECT_EQ(car->steps, steps0);
    EXPECT_EQ(engine.time().time(), gameTime);
    EXPECT_EQ(engine.time().unscaledTime(), realGameTime);
    EXPECT_EQ(gameClicks, 0) << "pointer events go to the ad only";

    if (!c.keyHeldAfterClose)
        engine.input().releaseKey(Key::W);
    if (c.video) {
        for (int i = 0; i < 600 && adShowing(); ++i)
            frames(1); // plays to its end and closes itself
    } else {
        ASSERT_NE(ads->closeButton(), nullptr) << "the ad's own timer runs while the game waits";
        tap(*ads->closeButton());
    }
    ASSERT_FALSE(adShowing());
    EXPECT_FALSE(engine.suspended());
    EXPECT_THAT(car->pauses, ElementsAre(true, false));
    EXPECT_EQ(car->countdown, countdown);
    EXPECT_EQ(car->driven, 0.0f);

    seconds(1.0f);
    EXPECT_NEAR(countdown - car->countdown, 1.0f, 0.05f) << "the game goes on where it stopped";
    EXPECT_GE(car->steps, steps0 + 49);
    EXPECT_EQ(car->horns, 0) << "a key pressed under the ad is not a press for the game";
    if (c.keyHeldAfterClose)
        EXPECT_NEAR(car->driven, 10.0f, 0.5f) << "a key still held drives on";
    else
        EXPECT_EQ(car->driven, 0.0f) << "a key held only under the ad does not drive";
    EXPECT_EQ(gameClicks, 0);
}

INSTANTIATE_TEST_SUITE_P(Ads, HouseAdSuspensionCaseTest,
                         ::testing::Values(SuspensionCase{"InterstitialKeyReleased", false, false},
                                           SuspensionCase{"InterstitialKeyStillHeld", false, true},
                                           SuspensionCase{"RewardedVideoKeyReleased", true, false}),
                         [](const auto& test) { return test.param.name; });

// The revive offer slows the game to a crawl before it shows the video; the video still plays
// in real time while nothing of the scene moves, not even the crawl.
TEST_F(HouseAdSuspensionTest, VideoShownFromASlowedGamePlaysInRealTime) {
    engine.time().timeScale = 0.0001f;
    const double gameTime = engine.time().time();
    ads->showRewardedVideo();
    seconds(4.9f);
    EXPECT_TRUE(ads->rewardedVideoShowing());
    EXPECT_EQ(engine.time().time(), gameTime);
    seconds(0.2f);
    EXPECT_FALSE(ads->rewardedVideoShowing());
    EXPECT_FALSE(engine.suspended());
}

TEST_F(HouseAdSuspensionTest, AnAdGoingAwayWhileOpenLeavesTheGameRunning) {
    ads->showInterstitial();
    ASSERT_TRUE(engine.suspended());
    ads.reset();
    EXPECT_FALSE(engine.suspended());
    EXPECT_THAT(car->pauses, ElementsAre(true, false));
}

TEST_F(HouseAdSuspensionTest, ThePauseTheAdRaisesDoesNotStopItButAnAppPauseDoes) {
    // What the ad controller does: forward every application pause to the service.
    struct Forwarder : Component {
        AdService* service = nullptr;
        void onApplicationPaused(bool paused) override { service->onApplicationPause(paused); }
    };
    build([&] { engine.createObject("Forwarder").addComponent<Forwarder>().service = ads.get(); });
    ads->showInterstitial();
    seconds(1.0f);
    engine.applicationPaused(true); // the window is minimised under the ad
    seconds(5.0f);
    EXPECT_EQ(ads->closeButton(), nullptr) << "a paused application freezes the ad";
    engine.applicationPaused(false);
    seconds(1.1f);
    EXPECT_NE(ads->closeButton(), nullptr) << "the ad ran from its opening, its own pause aside";
}

} // namespace
} // namespace pb::test
