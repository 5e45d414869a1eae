// The desktop house-ad service against the headless engine: loads and fill, the rewarded video
// that pays only when it plays to the end, the interstitial's delayed close button, taps through
// the engine's pointer input, real-time timing under a slowed game clock, pause, and events that
// reach the listener only from pump().
#include "platform/ads/HouseAdService.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "platform/ads/HouseAdOverlay.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

namespace pb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// These tests drive the service in two ways: by hand with ads->pump(seconds), or frame by frame
// through an AdPump component that passes on real frame time. The service queues its events during
// calls and loads, a pump hands them to the listener, and the listener keeps them as strings that
// the tests compare in order. The fixture's start() replaces the service, so a test can change the
// settings before init. Waits are chosen against the short times in quickSettings(), so changing
// those times shifts what many tests expect.
const std::vector<AdUnit> kAllUnits{AdUnit::Banner, AdUnit::Interstitial, AdUnit::RewardedVideo};

// Records each event as its name, with the error code or flag it carried.
struct RecordingListener : AdListener {
    std::vector<std::string> events;
    // Optional hook that lets a test call back into the service from inside a delivery; when empty
    // it is skipped.
    std::function<void(const std::string&)> onEvent;

    void add(std::string e) {
        // Stored before the hook runs, so the event keeps its place ahead of whatever the hook
        // sets off.
        events.push_back(e);
        if (onEvent)
            onEvent(e);
    }
    // Code 509 gives "BannerAdLoadFailed:509", and a null error gives the bare name, so a test can
    // tell the two apart.
    static std::string withError(const char* name, const AdError* e) {
        return e ? std::string(name) + ":" + std::to_string(e->code) : std::string(name);
    }
    void BannerAdLoadedEvent() override { add("BannerAdLoaded"); }
    void BannerAdLoadFailedEvent(const AdError* e) override {
        add(withError("BannerAdLoadFailed", e));
    }
    void BannerAdClickedEvent() override { add("BannerAdClicked"); }
    void InterstitialAdReadyEvent() override { add("InterstitialAdReady"); }
    void InterstitialAdLoadFailedEvent(const AdError* e) override {
        add(withError("InterstitialAdLoadFailed", e));
    }
    void InterstitialAdShowSucceededEvent() override { add("InterstitialAdShowSucceeded"); }
    void InterstitialAdShowFailedEvent(const AdError* e) override {
        add(withError("InterstitialAdShowFailed", e));
    }
    void InterstitialAdClickedEvent() override { add("InterstitialAdClicked"); }
    void InterstitialAdOpenedEvent() override { add("InterstitialAdOpened"); }
    void InterstitialAdClosedEvent() override { add("InterstitialAdClosed"); }
    void RewardedVideoAdOpenedEvent() override { add("RewardedVideoAdOpened"); }
    void RewardedVideoAdClosedEvent() override { add("RewardedVideoAdClosed"); }
    void RewardedVideoAvailabilityChangedEvent(bool a) override {
        add(a ? "RewardedVideoAvailability:1" : "RewardedVideoAvailability:0");
    }
    void RewardedVideoAdStartedEvent() override { add("RewardedVideoAdStarted"); }
    void RewardedVideoAdEndedEvent() override { add("RewardedVideoAdEnded"); }
    void RewardedVideoAdRewardedEvent(const AdPlacement&) override {
        add("RewardedVideoAdRewarded");
    }
    void RewardedVideoAdShowFailedEvent(const AdError* e) override {
        add(withError("RewardedVideoAdShowFailed", e));
    }

    // Matches the whole string: a failure that carried a code is counted only when the code is
    // part of e, as in "InterstitialAdShowFailed:521".
    int count(const std::string& e) const {
        return static_cast<int>(std::count(events.begin(), events.end(), e));
    }
};

// Pumps the service once per frame with the frame's real seconds, as the ad controller does,
// and like it keeps running while a full-screen ad suspends the game.
struct AdPump : Component {
    // Not owned, and dereferenced on each frame, so it must point to a live service before frames
    // run; start() and addPump() set it.
    AdService* service = nullptr;
    void onFrame() override { service->pump(engine().time().realDeltaTime()); }
};

HouseAdSettings quickSettings() {
    HouseAdSettings s;
    // Tests wait 0.6 s for this load, which leaves a few frames to spare. Those that pump by hand
    // use exactly 0.5 s, which is enough to complete it.
    s.loadDelaySeconds = 0.5f;
    s.interstitialMinSeconds = 2.0f;
    s.rewardedVideoSeconds = 5.0f;
    s.rewardedRetrySeconds = 1.0f;
    s.interstitialIntervalSeconds = 0.0f; // the frequency cap has its own tests
    return s;
}

class HouseAdServiceTest : public EngineFixture {
  protected:
    void SetUp() override { start(quickSettings()); }

    // Replaces the service but keeps the listener and the events it has recorded. The frame pump,
    // if there is one, is pointed at the new service, as the old one is destroyed by the
    // assignment.
    void start(HouseAdSettings settings) {
        ads = std::make_unique<HouseAdService>(engine, settings);
        ads->setListener(&listener);
        if (pump)
            pump->service = ads.get();
    }
    // Rewarded videos start loading from init alone, while banners and interstitials wait for
    // their load calls.
    void initAll() { ads->init("test-key", kAllUnits); }
    // Adds the per-frame pump and keeps it across scene loads.
    void addPump() {
        GameObject& o = engine.createObject("AdPump");
        pump = &o.addComponent<AdPump>();
        pump->service = ads.get();
        engine.keepAcrossLoads(o);
        // Showing a full-screen ad suspends the engine. Without this the pump would stop with it,
        // and the ad's own countdown would never finish.
        engine.runWhileSuspended(o);
    }
    // Assumes 60 frames a second and rounds, so 0.6 s is 36 frames even if the float product falls
    // just below that.
    void seconds(float s) { frames(static_cast<int>(std::lround(s * 60.0f))); }
    // Down and up both go in before a single frame, so one frame handles the whole tap.
    void tapAt(glm::vec2 p) {
        engine.input().pointer(PointerPhase::Down, p);
        engine.input().pointer(PointerPhase::Up, p);
        frames(1);
    }
    // Uses only the object's rectangle, so it can also tap the place of a button that is still
    // hidden.
    void tap(GameObject& o) { tapAt(engine.ui().worldRect(o).center()); }
    // Loads and shows a rewarded video through frames, then forgets the events so far.
    void showVideo() {
        initAll();
        seconds(0.6f);
        // A failed ASSERT leaves only this helper, not the test that called it, so the test's
        // later checks still run.
        ASSERT_TRUE(ads->isRewardedVideoAvailable());
        ads->showRewardedVideo();
        // This frame delivers the opening events, so that the clear below removes them. It also
        // plays the first 1/60 s of the video, which the callers' timings include.
        frames(1);
        ASSERT_TRUE(ads->rewardedVideoShowing());
        listener.events.clear();
    }
    // A button of the game's own UI at `centre`, counting its clicks.
    UiButton& gameButton(glm::vec2 centre, int& clicks) {
        GameObject& canvas = engine.createObject("GameCanvas");
        canvas.addComponent<UiCanvas>();
        GameObject& b = engine.createObject("GameButton", &canvas);
        b.addComponent<UiRect>(glm::vec2{0.0f, 0.0f}, centre, glm::vec2{80.0f, 60.0f});
        b.addComponent<UiImage>();
        auto& button = b.addComponent<UiButton>();
        // The counter is captured by reference, so the caller's variable must outlive any tap that
        // can reach the button.
        button.onClick([&clicks] { ++clicks; });
        return button;
    }

    // Declared before ads and so destroyed after it: the service holds a pointer to this listener.
    RecordingListener listener;
    // The component belongs to the engine's object. It stays null in tests that pump by hand,
    // which is why start() checks it.
    AdPump* pump = nullptr;
    std::unique_ptr<HouseAdService> ads;
};

class HouseAdServicePumpedTest : public HouseAdServiceTest {
  protected:
    void SetUp() override {
        // The base SetUp comes first because addPump() hands the service it creates to the
        // component.
        HouseAdServiceTest::SetUp();
        addPump();
    }
};

TEST_F(HouseAdServicePumpedTest, RewardedVideoPlayedToTheEndPaysOnceThenReloads) {
    showVideo();
    EXPECT_THAT(ads->overlay()->videoCountdownText(), "Reward in 5 s");

    // With the frame from showVideo() this makes 241 frames, about 4.02 s. That leaves 0.98 s,
    // which the countdown text rounds up to 1, and a progress of 0.803.
    seconds(4.0f);
    EXPECT_THAT(listener.events, IsEmpty()) << "nothing pays while the video plays";
    EXPECT_NEAR(ads->rewardedSecondsLeft(), 1.0f - 1.0f / 60.0f, 0.02f);
    EXPECT_NEAR(ads->overlay()->videoProgressShown(), 0.8f, 0.01f);
    EXPECT_EQ(ads->overlay()->videoCountdownText(), "Reward in 1 s");
    EXPECT_TRUE(ads->overlay()->video()->activeInHierarchy());

    seconds(1.0f);
    EXPECT_THAT(listener.events, ElementsAre("RewardedVideoAdRewarded", "RewardedVideoAdEnded",
                                             "RewardedVideoAdClosed"));
    EXPECT_FALSE(ads->rewardedVideoShowing());
    EXPECT_FALSE(ads->overlay()->video()->activeInHierarchy());

    // Long enough for a second payment to show up if one were made. The events were cleared after
    // the first load, so the one availability event counted here is the reload's.
    seconds(10.0f);
    EXPECT_EQ(listener.count("RewardedVideoAdRewarded"), 1);
    EXPECT_EQ(listener.count("RewardedVideoAvailability:1"), 1) << "the service reloads itself";
    EXPECT_TRUE(ads->isRewardedVideoAvailable());
}

TEST_F(HouseAdServicePumpedTest, TellsHowLongTheNextRewardedVideoTakesToLoad) {
    // A negative answer means there is no load to wait for, whether nothing has started, a video
    // is playing or one is ready.
    EXPECT_LT(ads->rewardedVideoSecondsToReady(), 0.0f) << "nothing loading before init";
    showVideo();
    EXPECT_LT(ads->rewardedVideoSecondsToReady(), 0.0f) << "nothing loading while one plays";
    ads->close();
    frames(1);
    // The reload takes the ordinary 0.5 s load delay, not the 1 s retry time. The tolerance of
    // 0.03 allows for the frame just run.
    EXPECT_NEAR(ads->rewardedVideoSecondsToReady(), 0.5f, 0.03f);
    seconds(0.3f);
    EXPECT_NEAR(ads->rewardedVideoSecondsToReady(), 0.2f, 0.03f);
    seconds(0.3f);
    ASSERT_TRUE(ads->isRewardedVideoAvailable());
    EXPECT_LT(ads->rewardedVideoSecondsToReady(), 0.0f) << "ready: no wait to tell";
}

TEST_F(HouseAdServicePumpedTest, RewardedVideoClosedEarlyByATapDoesNotPay) {
    showVideo();
    GameObject* close = ads->closeButton();
    ASSERT_NE(close, nullptr) << "a rewarded video can be closed at once";
    ASSERT_NE(close->getComponent<UiButton>(), nullptr);
    // Checks that nothing lies over the button, so the tap below reaches it through the normal
    // input path.
    EXPECT_EQ(engine.ui().hitTest(engine.ui().worldRect(*close).center()), close);

    seconds(2.0f);
    tap(*close);
    EXPECT_FALSE(ads->rewardedVideoShowing());
    // Well past the 5 s length, so a countdown still running after the close would have paid by
    // now.
    seconds(10.0f);
    EXPECT_EQ(listener.count("RewardedVideoAdClosed"), 1);
    EXPECT_EQ(listener.count("RewardedVideoAdRewarded"), 0);
    EXPECT_EQ(listener.count("RewardedVideoAdEnded"), 0);
}

TEST_F(HouseAdServicePumpedTest, SlowedGameClockDoesNotSlowTheVideo) {
    showVideo();
    engine.time().timeScale = 0.0001f; // as while the revive offer is shown
    const double gameTimeBefore = engine.time().time();
    // 306 real frames at this scale move the game clock by only about 0.0005 s, yet the 5 s video
    // finishes.
    seconds(5.1f);
    EXPECT_LT(engine.time().time() - gameTimeBefore, 0.01);
    EXPECT_EQ(listener.count("RewardedVideoAdRewarded"), 1);
}

TEST_F(HouseAdServicePumpedTest, PauseFreezesTheCountdown) {
    showVideo();
    seconds(2.0f);
    ads->onApplicationPause(true);
    // The frames keep pumping during the pause, so it is the service that must ignore their time.
    // About 2 s had played before it, which leaves 3 s.
    seconds(30.0f);
    EXPECT_EQ(listener.count("RewardedVideoAdRewarded"), 0);
    EXPECT_NEAR(ads->rewardedSecondsLeft(), 3.0f, 0.05f);
    ads->onApplicationPause(false);
    seconds(3.1f);
    EXPECT_EQ(listener.count("RewardedVideoAdRewarded"), 1);
}

TEST_F(HouseAdServicePumpedTest, InterstitialCloseButtonShowsAfterItsWaitAndCoversTheGame) {
    int gameClicks = 0;
    gameButton({960.0f, 540.0f}, gameClicks); // under the middle of the interstitial
    ads->init("k", {AdUnit::Interstitial});
    ads->loadInterstitial();
    seconds(0.6f);
    ASSERT_TRUE(ads->isInterstitialReady());
    ads->showInterstitial();
    frames(1);
    EXPECT_FALSE(ads->isInterstitialReady()) << "a shown interstitial is used up";

    GameObject* close = ads->overlay()->interstitialCloseButton();
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->activeInHierarchy());
    // closeButton() gives null until the button can be used, while the overlay's getter above
    // returns it even when hidden.
    EXPECT_EQ(ads->closeButton(), nullptr);
    tap(*close); // where the button will be: nothing closes yet
    tapAt({960.0f, 540.0f});
    EXPECT_TRUE(ads->interstitialShowing());
    EXPECT_EQ(gameClicks, 0) << "the overlay takes the taps meant for the game";

    EXPECT_EQ(listener.count("InterstitialAdClicked"), 0)
        << "taps as the ad comes up were meant for what was under it: no link opens";

    // Waits out the grace period after the ad opens, during which taps on it are ignored; the
    // Learn more tap below then counts.
    seconds(1.0f);
    tapAt({960.0f, 540.0f}); // the card's body is no link, even once the ad has been seen
    EXPECT_EQ(listener.count("InterstitialAdClicked"), 0);
    tap(*ads->overlay()->interstitialLearnMore()); // its Learn more button is
    // The frames since the show now add up to 125, about 2.08 s, just past the 2 s wait for the
    // close button.
    seconds(1.0f);
    ASSERT_EQ(ads->closeButton(), close);
    tap(*close);
    frames(1);
    EXPECT_FALSE(ads->interstitialShowing());
    EXPECT_THAT(listener.events, ElementsAre("InterstitialAdReady", "InterstitialAdOpened",
                                             "InterstitialAdShowSucceeded", "InterstitialAdClicked",
                                             "InterstitialAdClosed"));
    tapAt({960.0f, 540.0f});
    EXPECT_EQ(gameClicks, 1) << "once closed the game gets its taps back";
}

TEST_F(HouseAdServicePumpedTest, BannerShowsAtTheTopAndLetsTapsBesideItThrough) {
    int gameClicks = 0;
    // At the same height as the later tap that hits the banner, so only the strip's limited width
    // lets this one reach the game.
    gameButton({50.0f, 45.0f}, gameClicks); // top-left corner, beside the strip
    ads->init("k", {AdUnit::Banner});
    ads->loadBanner(BannerSize::Standard, BannerPosition::Top);
    seconds(0.6f);
    EXPECT_THAT(listener.events, ElementsAre("BannerAdLoaded"));
    ASSERT_TRUE(ads->bannerShowing());
    GameObject* banner = ads->overlay()->banner();
    const Rect strip = engine.ui().worldRect(*banner);
    EXPECT_FLOAT_EQ(strip.min.y, 0.0f);
    EXPECT_FLOAT_EQ(strip.size().y, HouseAdOverlay::kBannerHeight);
    // As wide as the banner and centred: the corners stay free for the game's own widgets.
    EXPECT_FLOAT_EQ(strip.size().x, HouseAdOverlay::kBannerWidth + 16.0f);
    EXPECT_FLOAT_EQ(strip.center().x, engine.ui().canvasSize().x * 0.5f);

    tapAt({50.0f, 45.0f});
    EXPECT_EQ(gameClicks, 1);
    tapAt({960.0f, 45.0f});
    EXPECT_EQ(listener.count("BannerAdClicked"), 1);

    // Hiding and displaying take effect within the call, with no pump or frame between.
    ads->hideBanner();
    EXPECT_FALSE(banner->activeInHierarchy());
    ads->displayBanner();
    EXPECT_TRUE(banner->activeInHierarchy());
}

TEST_F(HouseAdServicePumpedTest, BannerHiddenWhileLoadingStaysHidden) {
    ads->init("k", {AdUnit::Banner});
    ads->loadBanner(BannerSize::Standard, BannerPosition::Top);
    // The load goes on and is still reported, but the service remembers the hide and does not
    // bring the banner up when it completes.
    ads->hideBanner();
    seconds(0.6f);
    EXPECT_THAT(listener.events, ElementsAre("BannerAdLoaded"));
    EXPECT_FALSE(ads->bannerShowing());
}

TEST_F(HouseAdServicePumpedTest, OverlaysAndTheirTimersSurviveSceneLoads) {
    engine.scenes().registerScene("Next", [](Engine& e) { e.createObject("SceneObject"); });
    showVideo();
    engine.scenes().load("Next");
    seconds(1.0f);
    ASSERT_NE(ads->overlay()->video(), nullptr);
    EXPECT_TRUE(ads->overlay()->video()->activeInHierarchy());
    // Together with the time before and just after the scene change this passes 5 s, so the
    // payment shows that the countdown carried on instead of starting again.
    seconds(4.1f);
    EXPECT_EQ(listener.count("RewardedVideoAdRewarded"), 1);
}

TEST_F(HouseAdServiceTest, EventsReachTheListenerOnlyFromPump) {
    initAll();
    ads->loadInterstitial();
    ads->showRewardedVideo(); // none available yet
    EXPECT_THAT(listener.events, IsEmpty());
    // A listener that shows the interstitial the moment it is ready.
    listener.onEvent = [this](const std::string& e) {
        if (e == "InterstitialAdReady")
            ads->showInterstitial();
    };
    // One step of exactly the load delay completes both loads. The refused show was queued earlier
    // and so comes first. The interstitial opened from inside the ready event adds nothing to this
    // delivery.
    ads->pump(0.5f);
    EXPECT_THAT(listener.events, ElementsAre("RewardedVideoAdShowFailed:520", "InterstitialAdReady",
                                             "RewardedVideoAvailability:1"));
    // A step of zero still delivers what is queued, without moving any timer.
    ads->pump(0.0f);
    EXPECT_THAT(listener.events,
                ElementsAre(::testing::_, ::testing::_, ::testing::_, "InterstitialAdOpened",
                            "InterstitialAdShowSucceeded"));
}

struct FillCase {
    const char* name;
    HouseAdSettings::Fill fill;
    std::vector<std::string> events; // after init, a banner and an interstitial load, 60 s
    // State expected after the 60 s, in the order banner, interstitial, rewarded video.
    bool bannerShowing, interstitialReady, rewardedAvailable;
};

// Names the case in test listings.
void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name;
}

class HouseAdFillTest : public HouseAdServiceTest,
                        public ::testing::WithParamInterface<FillCase> {};

TEST_P(HouseAdFillTest, LoadsCompleteAfterTheDelayAsTheFillSays) {
    const FillCase& c = GetParam();
    HouseAdSettings s = quickSettings();
    s.fill = c.fill;
    start(s);
    initAll();
    ads->loadBanner(BannerSize::Standard, BannerPosition::Top);
    ads->loadInterstitial();
    ads->pump(0.4f);
    EXPECT_THAT(listener.events, IsEmpty()) << "nothing completes before the load delay";
    // Sixty seconds in small steps. A single failure each for banner and interstitial shows that
    // the service does not retry those by itself, and an unfilled rewarded video reports nothing,
    // as its availability never changed.
    for (int i = 0; i < 600; ++i)
        ads->pump(0.1f);
    EXPECT_EQ(listener.events, c.events);
    EXPECT_EQ(ads->bannerShowing(), c.bannerShowing);
    EXPECT_EQ(ads->isInterstitialReady(), c.interstitialReady);
    EXPECT_EQ(ads->isRewardedVideoAvailable(), c.rewardedAvailable);
    // The video is asked for first, so when both are ready it takes the screen and the
    // interstitial is refused.
    ads->showRewardedVideo();
    ads->showInterstitial();
    ads->pump(0.0f);
    EXPECT_EQ(ads->rewardedVideoShowing(), c.rewardedAvailable);
}

// The generator's names become part of the test names, so they must be unique and use only
// characters that GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Fills, HouseAdFillTest,
                         ::testing::Values(FillCase{"Always",
                                                    HouseAdSettings::Fill::Always,
                                                    {"BannerAdLoaded", "InterstitialAdReady",
                                                     "RewardedVideoAvailability:1"},
                                                    true,
                                                    true,
                                                    true},
                                           FillCase{"Never",
                                                    HouseAdSettings::Fill::Never,
                                                    {"BannerAdLoadFailed:509",
                                                     "InterstitialAdLoadFailed:509"},
                                                    false,
                                                    false,
                                                    false}),
                         [](const auto& test) { return test.param.name; });

TEST_F(HouseAdServiceTest, RandomFillRepeatsForTheSameSeedAndMixesOutcomes) {
    auto outcomes = [this](std::uint32_t seed) {
        HouseAdSettings s = quickSettings();
        s.fill = HouseAdSettings::Fill::Random;
        s.fillChance = 0.5f;
        s.seed = seed;
        // A new service restarts the random sequence from the seed; reusing the old one would
        // continue it, and equal seeds would not give equal strings.
        start(s);
        listener.events.clear();
        // Interstitials only, so that no rewarded video loading by itself takes part in the run.
        ads->init("k", {AdUnit::Interstitial});
        std::string out;
        for (int i = 0; i < 200; ++i) {
            ads->loadInterstitial();
            ads->pump(0.5f);
            if (ads->isInterstitialReady()) {
                // A filled ad has to be shown and closed, since it stays ready until used and
                // would make the following rounds count as filled too. The 2 s step covers the
                // close button's wait.
                ads->showInterstitial();
                ads->pump(2.0f);
                ads->close();
                out += '1';
            } else {
                out += '0';
            }
        }
        return out;
    };
    const std::string a = outcomes(7);
    EXPECT_EQ(outcomes(7), a);
    EXPECT_NE(outcomes(8), a);
    // About 100 of 200 loads should fill at a chance of 0.5. The bounds lie more than five
    // standard deviations away, and the fixed seed makes the result repeatable.
    const auto filled = std::count(a.begin(), a.end(), '1');
    EXPECT_GT(filled, 60);
    EXPECT_LT(filled, 140);
}

TEST_F(HouseAdServiceTest, CallsBeforeInitOrForMissingUnitsFailCleanly) {
    ads->loadBanner(BannerSize::Standard, BannerPosition::Top);
    ads->loadInterstitial();
    ads->showInterstitial();
    ads->showRewardedVideo();
    // Failures are queued one per call and come out in call order: 508 for the loads, 520 for
    // shows with nothing ready.
    ads->pump(5.0f);
    EXPECT_THAT(listener.events,
                ElementsAre("BannerAdLoadFailed:508", "InterstitialAdLoadFailed:508",
                            "InterstitialAdShowFailed:520", "RewardedVideoAdShowFailed:520"));
    EXPECT_EQ(ads->overlay(), nullptr) << "nothing is built before an ad shows";

    listener.events.clear();
    ads->init("k", {AdUnit::Interstitial});
    // After init, a unit left out of its list fails with the same code as a call made before init.
    ads->loadBanner(BannerSize::Standard, BannerPosition::Top);
    ads->pump(60.0f);
    EXPECT_THAT(listener.events, ElementsAre("BannerAdLoadFailed:508"));
    EXPECT_FALSE(ads->isRewardedVideoAvailable());
}

TEST_F(HouseAdServiceTest, OddSettingsAreMadeSafe) {
    HouseAdSettings s;
    s.loadDelaySeconds = -3.0f;
    s.rewardedVideoSeconds = std::numeric_limits<float>::quiet_NaN();
    s.interstitialMinSeconds = std::numeric_limits<float>::infinity();
    s.fillChance = 7.0f;
    start(s);
    // Negative, NaN and infinite times become 0, while a fill chance above 1 is cut to 1.
    EXPECT_EQ(ads->settings().loadDelaySeconds, 0.0f);
    EXPECT_EQ(ads->settings().rewardedVideoSeconds, 0.0f);
    EXPECT_EQ(ads->settings().interstitialMinSeconds, 0.0f);
    EXPECT_EQ(ads->settings().fillChance, 1.0f);
    initAll();
    // With a load delay of 0 the video is ready even though this step adds no usable time. The
    // negative step below likewise still ends the zero-length video, which pays once.
    ads->pump(std::numeric_limits<float>::quiet_NaN());
    ads->showRewardedVideo();
    ads->pump(-1.0f);
    EXPECT_EQ(listener.count("RewardedVideoAdRewarded"), 1);
}

TEST_F(HouseAdServiceTest, SecondFullScreenAdIsRefusedWhileOneShows) {
    initAll();
    ads->loadInterstitial();
    ads->pump(0.5f);
    ads->showRewardedVideo();
    // Both ads are ready, so the refusal comes only from the video already on screen; its code is
    // 521, not the 520 given when nothing is ready.
    ads->showInterstitial();
    ads->pump(0.0f);
    EXPECT_EQ(listener.count("InterstitialAdShowFailed:521"), 1);
    EXPECT_TRUE(ads->isInterstitialReady()) << "a refused interstitial stays ready";
}

} // namespace
} // namespace pb::test
