// The advertising controller against the scriptable fake service: initialisation, the ad
// operations, pause forwarding, the single surviving copy, and the reward dispatch.
#include "services/AdsManager.h"
#include "engine/ui/UiText.h"
#include "gameplay/GamePlayManager.h"
#include "menu/MainMenuManager.h"
#include "platform/ads/HouseAdService.h"
#include "profile/GameConstants.h"
#include "services/RewardReceiver.h"
#include "services/RewardReceivers.h"
#include "support/EngineFixture.h"
#include "support/FakeAdService.h"
#include "support/WiredMainMenu.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace pb::test {
namespace {

// Drives the advertising controller through whole frames and checks what reaches the ad service,
// the log and the profile. The fake service records its calls as strings and delivers queued
// events when a frame runs, so tests arrange state, queue an event, run frames and then compare. A
// second fixture swaps in the house ads to check that time stops for the scene under a full-screen
// ad. The last group raises the pending flags and pack counters, lets a rewarded event arrive and
// follows the reward into the driving scene, the menu or the profile. The static instances and run
// values outlive a test, so the fixtures reset them before building anything.
class AdsManagerTest : public EngineFixture {
  protected:
    FakeAdService ads;
    AdsManager* manager = nullptr;

    void SetUp() override {
        AdsManager::instance.reset();
        GamePlayManager::instance.reset();
        MainMenuManager::instance.reset();
        GameConstants::resetRunValues();
        build([&] {
            auto& o = engine.createObject("ads");
            manager = &o.addComponent<AdsManager>();
            manager->AdsKey = "abcd1234efgh5678";
            manager->service = &ads;
        });
        frames(1); // start: initialises the service
    }
    // The event is handled in the frame, not when it is queued, so flags and counters that should
    // pay must be set before this call.
    void payout() {
        ads.queue(AdEvent::RewardedVideoAdRewarded);
        frames(1);
    }
};

TEST_F(AdsManagerTest, InitialisesOnceWithTheKeyAndAllUnitsThenAsksForAnInterstitial) {
    // ElementsAre compares the complete list in order, so a second initialisation, or a load that
    // came before it, would fail here.
    EXPECT_THAT(ads.calls,
                ::testing::ElementsAre("init:abcd1234efgh5678:banner,interstitial,rewarded",
                                       "loadInterstitial"));
    EXPECT_EQ(ads.listener, manager);
    EXPECT_EQ(AdsManager::appKey, "abcd1234efgh5678");
    // The log names the key, masked: recognisable, never whole.
    EXPECT_TRUE(services.loggedContaining("abcd"));
    EXPECT_FALSE(services.loggedContaining("abcd1234efgh5678"));
    frames(5);
    EXPECT_EQ(ads.count("init:abcd1234efgh5678:banner,interstitial,rewarded"), 1);
}

TEST_F(AdsManagerTest, MaskedKeyHidesTheMiddle) {
    // The visible part shrinks with the key: 16 characters keep four in front and two at the end
    // around ten stars, six keep two on each side, and three are hidden completely.
    EXPECT_EQ(AdsManager::maskedKey("abcd1234efgh5678"), "abcd**********78");
    EXPECT_EQ(AdsManager::maskedKey("short1"), "sh**t1");
    EXPECT_EQ(AdsManager::maskedKey("abc"), "***");
    EXPECT_EQ(AdsManager::maskedKey(""), "");
}

TEST_F(AdsManagerTest, LaterCopiesRemoveThemselvesAndNeverInitialise) {
    FakeAdService other;
    // The first manager already holds the static instance, so this one is the later copy. It gets
    // a service of its own so that any call it made would show up there.
    build([&] {
        auto& o = engine.createObject("ads-copy");
        auto& copy = o.addComponent<AdsManager>();
        copy.service = &other;
    });
    frames(1);
    EXPECT_EQ(AdsManager::instance.get(), manager);
    EXPECT_EQ(engine.findByName("ads-copy"), nullptr);
    EXPECT_TRUE(other.calls.empty());
}

TEST_F(AdsManagerTest, BannerIsRequestedUntilOneHasLoadedThenOnlyDisplayed) {
    // Drops the calls recorded during SetUp, so the counts below belong to this test alone.
    ads.calls.clear();
    manager->showBannerAd();
    manager->showBannerAd();
    EXPECT_EQ(ads.count("loadBanner"), 2);
    // Until this event is delivered each show request turns into another load. Afterwards the load
    // count stays at 2 and a display is recorded instead.
    ads.queue(AdEvent::BannerAdLoaded);
    frames(1);
    manager->showBannerAd();
    EXPECT_EQ(ads.count("loadBanner"), 2);
    EXPECT_EQ(ads.count("displayBanner"), 1);
    EXPECT_TRUE(services.logged("ads --> Callback: BannerAdLoadedEvent()"));
    manager->hideBannerAd();
    EXPECT_TRUE(ads.called("hideBanner"));
}

TEST_F(AdsManagerTest, InterstitialShowsWhenReadyElseIsRequestedAndANewOneFollowsEachClose) {
    ads.calls.clear();
    manager->showInterstitialAd();
    // When nothing is ready the request ends in a load and no show, and the exact list proves
    // both.
    EXPECT_THAT(ads.calls, ::testing::ElementsAre("isInterstitialReady", "loadInterstitial"));
    ads.interstitialReady = true;
    ads.calls.clear();
    manager->showInterstitialAd();
    EXPECT_THAT(ads.calls, ::testing::ElementsAre("isInterstitialReady", "showInterstitial"));
    ads.calls.clear();
    // The replacement is requested in answer to the close event, so the controller must still be
    // listening when the ad goes away.
    ads.queue(AdEvent::InterstitialAdClosed);
    frames(1);
    EXPECT_THAT(ads.calls, ::testing::ElementsAre("loadInterstitial"));
}

// A screen whose opening an ad must not cover holds interstitials back: one asked for meanwhile
// is asked for again when the hold is let go, or once the holder has gone with its screen.
TEST_F(AdsManagerTest, AHeldInterstitialWaitsForTheReleaseOrTheHoldersEnd) {
    Component* holder = nullptr;
    // The hold is tied to a component, and a plain text stands in for the screen here because
    // nothing but its lifetime matters.
    build([&] { holder = &engine.createObject("panel").addComponent<UiText>("stars", 10.0f); });
    ads.interstitialReady = true;
    ads.calls.clear();

    manager->holdInterstitials(*holder);
    // An ad is ready at this point, so the hold is the only thing that can keep it from showing.
    manager->showInterstitialAd();
    frames(3);
    EXPECT_FALSE(ads.called("showInterstitial")) << "held while the holder has not let go";
    EXPECT_TRUE(manager->interstitialsHeld());
    manager->releaseInterstitials(*holder);
    EXPECT_EQ(ads.count("showInterstitial"), 1) << "shown when the hold ends";
    manager->releaseInterstitials(*holder);
    EXPECT_EQ(ads.count("showInterstitial"), 1) << "a second release asks for nothing more";

    // Without a request during the hold, letting go shows nothing.
    manager->holdInterstitials(*holder);
    // The count stays at 1 because the request kept from the first hold was used up by its release
    // and none was made during this one.
    manager->releaseInterstitials(*holder);
    EXPECT_EQ(ads.count("showInterstitial"), 1);

    // The holder's screen is left before it lets go: what it held back is asked for then.
    manager->holdInterstitials(*holder);
    manager->showInterstitialAd();
    // No release is called here. The hold ends with its holder, and the count going from 1 to 2
    // shows that the request made under it was still carried out.
    engine.destroy(holder->gameObject());
    frames(2);
    EXPECT_FALSE(manager->interstitialsHeld());
    EXPECT_EQ(ads.count("showInterstitial"), 2);
    frames(2);
    EXPECT_EQ(ads.count("showInterstitial"), 2) << "once";
    manager->showInterstitialAd();
    EXPECT_EQ(ads.count("showInterstitial"), 3) << "a later request is not held";
}

TEST_F(AdsManagerTest, RewardedVideoShowsOnlyWhenAvailableAndPauseIsForwarded) {
    ads.calls.clear();
    manager->showRewardedAd();
    EXPECT_FALSE(ads.called("showRewardedVideo"));
    ads.rewardedAvailable = true;
    manager->showRewardedAd();
    EXPECT_TRUE(ads.called("showRewardedVideo"));
    // The pause enters through the engine as it would from the platform, so this covers the whole
    // way to the service, with 1 for pausing and 0 for resuming.
    engine.applicationPaused(true);
    engine.applicationPaused(false);
    EXPECT_TRUE(ads.called("pause:1"));
    EXPECT_TRUE(ads.called("pause:0"));
}

TEST_F(AdsManagerTest, BannerLoadFailureIsLoggedWithTheServiceText) {
    AdError error{508, "no fill"};
    ads.queue(AdEvent::BannerAdLoadFailed, &error);
    // This event carries no error, and the controller must still log it, with nothing after the
    // last colon.
    ads.queue(AdEvent::BannerAdLoadFailed);
    frames(1);
    EXPECT_TRUE(services.logged("ads --> Callback: BannerAdLoadFailedEvent() error: no fill"));
    EXPECT_TRUE(services.logged("ads --> Callback: BannerAdLoadFailedEvent() error: "));
}

// --- with the desktop's real house ads ---

// The scene's countdown, in scaled game time.
struct Countdown : Component {
    float left = 90.0f;
    // Any scene time that gets through during an ad lowers the value, so an unchanged count proves
    // that the scene stood still.
    void onFrame() override { left -= engine().time().deltaTime(); }
};

// Chooses which full-screen ad a run of the shared test opens; name also becomes the suffix of the
// test's name.
struct FullScreenCase {
    const char* name;
    bool video;
};

// googletest finds this overload by argument lookup and prints the name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const FullScreenCase& c, std::ostream* os) {
    *os << c.name;
}

class AdsManagerHouseAdsTest : public EngineFixture,
                               public ::testing::WithParamInterface<FullScreenCase> {
  protected:
    // A member of the derived fixture is destroyed before those of its base, so the service goes
    // while the engine it was built with still exists.
    std::unique_ptr<HouseAdService> ads;
    AdsManager* manager = nullptr;
    Countdown* countdown = nullptr;

    void SetUp() override {
        AdsManager::instance.reset();
        GameConstants::resetRunValues();
        HouseAdSettings s;
        // The 60 frames at the end of SetUp are one second, twice this delay, so both kinds of ad
        // can be ready when a test starts.
        s.loadDelaySeconds = 0.5f;
        s.interstitialMinSeconds = 2.0f;
        s.rewardedVideoSeconds = 4.0f;
        ads = std::make_unique<HouseAdService>(engine, s);
        build([&] {
            manager = &engine.createObject("ads").addComponent<AdsManager>();
            manager->service = ads.get();
            countdown = &engine.createObject("timer").addComponent<Countdown>();
        });
        frames(60); // initialised; an interstitial and a video have loaded
    }
    void TearDown() override { AdsManager::instance.reset(); }
};

TEST_P(AdsManagerHouseAdsTest, FullScreenAdSuspendsTheSceneWhileTheControllerKeepsItGoing) {
    ASSERT_TRUE(ads->isInterstitialReady());
    ASSERT_TRUE(manager->isRewardedVideoAvailable());
    if (GetParam().video)
        manager->showRewardedAd();
    else
        manager->showInterstitialAd();
    ASSERT_TRUE(engine.suspended());
    // Read after the ad has opened, so the comparison below can ask for exact equality.
    const float left = countdown->left;

    // 2.5 s is past the 2 s minimum of the interstitial, so its close button must be there, yet
    // short of the 4 s video, which is still running when the countdown is compared.
    frames(150); // 2.5 s: the ad's own clock runs on, through the pause the controller forwarded
    EXPECT_EQ(countdown->left, left);
    if (!GetParam().video) {
        GameObject* close = ads->closeButton();
        ASSERT_NE(close, nullptr) << "the interstitial never became closable";
        const glm::vec2 p = engine.ui().worldRect(*close).center();
        // The click goes through the real input path at the button's centre, so the button must
        // also be reachable while the scene is suspended.
        engine.input().pointer(PointerPhase::Down, p);
        engine.input().pointer(PointerPhase::Up, p);
    }
    // Two more seconds bring the video to 4.5 s, past its 4 s, so it closes without a click and
    // leaves about half a second of play.
    frames(120);
    EXPECT_FALSE(engine.suspended()) << "the game resumes when the ad closes";
    EXPECT_LT(countdown->left, left);
    // Only these last 120 frames may count, and they are at most 2 s. Had the ad's time leaked in,
    // the interstitial would have cost about 4.5 s.
    EXPECT_GT(countdown->left, left - 2.0f) << "no time of the ad reached the scene";
}

INSTANTIATE_TEST_SUITE_P(Ads, AdsManagerHouseAdsTest,
                         ::testing::Values(FullScreenCase{"Interstitial", false},
                                           FullScreenCase{"RewardedVideo", true}),
                         [](const auto& test) { return test.param.name; });

// --- the reward dispatch ---

class RewardDispatchTest : public AdsManagerTest {
  protected:
    GamePlayManager* driving = nullptr;
    MainMenuManager* menu = nullptr;
    UiText* packTexts[5] = {};
    UiText* coins = nullptr;

    // Builds a small driving scene with three inactive levels and rewards indexed by level number.
    void addDrivingScene() {
        build([&] {
            auto& levels = engine.createObject("levels");
            for (int n = 0; n < 3; ++n)
                engine.createObject("level", &levels).setActive(false);
            driving = &engine.createObject("driving").addComponent<GamePlayManager>();
            driving->levelParent = &levels;
            driving->allLevelReward = {0, 100, 200};
            driving->levelTimes = {0, 60, 60};
        });
        // Written before the first frame, so the controller starts on level 2, whose entry in
        // allLevelReward is 200.
        engine.prefs().setInt(GameConstants::selectedLevelNo, 2);
        frames(1);
        // Almost stops time, so a later scale of 1 can only come from the revive.
        engine.time().timeScale = 0.0001f;
    }
    // Builds a menu whose pack labels start as "?", which tells a label that was never written
    // from one set to "0".
    void addMenu() {
        build([&] {
            auto& o = engine.createObject("menu");
            menu = &o.addComponent<MainMenuManager>();
            coins = &engine.createObject("coins", &o).addComponent<UiText>("0");
            menu->totalGold = coins;
            for (int p = 0; p < 5; ++p)
                packTexts[p] = &engine.createObject("pack", &o).addComponent<UiText>("?");
            menu->pack1Remaining = packTexts[0];
            menu->pack2Remaining = packTexts[1];
            menu->pack3Remaining = packTexts[2];
            menu->pack4Remaining = packTexts[3];
            menu->pack5Remaining = packTexts[4];
            wireMainMenu(engine, *menu, o);
        });
    }
    int gold() { return engine.prefs().getInt(GameConstants::totalGold); }
};

// Any component registered for a role receives that role's rewards, and only while it lives:
// the dispatch knows no scene's controller.
struct RecordingReceiver : Component, RewardReceiver {
    // Borrowed from the test, which must set it before a reward arrives because the methods write
    // through it directly.
    std::vector<std::string>* calls = nullptr;
    void revive() override { calls->push_back("revive"); }
    void addLevelReward() override { calls->push_back("double"); }
    void addGold(int coins) override { calls->push_back("gold " + std::to_string(coins)); }
};

TEST_F(RewardDispatchTest, RegisteredReceiversGetTheirRolesRewardsWhileTheyLive) {
    std::vector<std::string> calls;
    GameObject* holder = nullptr;
    build([&] {
        holder = &engine.createObject("receivers");
        auto& drive = holder->addComponent<RecordingReceiver>();
        auto& shop = holder->addComponent<RecordingReceiver>();
        // Both receivers write to one list, so the comparison also fixes the order across roles:
        // revive, double reward, then coins.
        drive.calls = shop.calls = &calls;
        RewardReceivers::set(RewardReceivers::Role::Driving, drive, drive);
        RewardReceivers::set(RewardReceivers::Role::Shop, shop, shop);
    });
    GameConstants::revive = GameConstants::doubleReward = true;
    engine.prefs().setInt("Pack1", 1);
    payout();
    EXPECT_EQ(calls, (std::vector<std::string>{"revive", "double", "gold 500"}));

    engine.destroy(*holder);
    frames(1);
    calls.clear();
    GameConstants::revive = true;
    engine.prefs().setInt("Pack1", 1);
    // Starting from 0 means the 500 below can come only from this payout.
    engine.prefs().setInt(GameConstants::totalGold, 0);
    payout();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(gold(), 500); // paid into the profile with no shop to show it
}

TEST_F(RewardDispatchTest, PayoutWithNothingPendingChangesNothing) {
    addMenu();
    frames(1); // the menu's start writes its first-run defaults
    // One short of the 4 that Pack3 needs, so the payout meets a counter in progress and must
    // leave it as it is.
    engine.prefs().setInt("Pack3", 3);
    const auto before = engine.prefs().entries();
    payout();
    EXPECT_EQ(gold(), 0);
    EXPECT_EQ(engine.prefs().entries(), before) << "no key is written or changed";
}

TEST_F(RewardDispatchTest, EachPackPaysAtItsThresholdAndShowsZero) {
    struct Case {
        const char* key;
        int count;
        int paid;
        int after;
    };
    // The rows show the thresholds 1, 2, 4, 5 and 20. Pack3 at 3 pays nothing and keeps its 3,
    // while at 4 it pays 2500 and goes back to 0.
    const Case cases[] = {
        {"Pack1", 1, 500, 0},
        {"Pack2", 1, 0, 1},
        {"Pack2", 2, 1200, 0},
        {"Pack3", 3, 0, 3},
        {"Pack3", 4, 2500, 0},
        {"Pack4", 5, 3500, 0},
        {"Pack5", 19, 0, 19},
        {"Pack5", 20, 35000, 0},
        // Past the threshold (a video asked for at the threshold did not pay): pays at the next
        // payout.
        {"Pack2", 3, 1200, 0},
        {"Pack1", 7, 500, 0},
    };
    addMenu();
    for (const Case& c : cases) {
        // All cases share one menu, so purse and labels are set anew each time and a result cannot
        // come from the row before.
        engine.prefs().setInt(GameConstants::totalGold, 1000);
        for (UiText* t : packTexts)
            t->text = "?";
        engine.prefs().setInt(c.key, c.count);
        payout();
        EXPECT_EQ(gold(), 1000 + c.paid) << c.key << " at " << c.count;
        EXPECT_EQ(engine.prefs().getInt(c.key), c.after) << c.key << " at " << c.count;
        // The fifth character is the pack's digit: "Pack3" gives 3, and its label sits at index 2.
        const int pack = c.key[4] - '0';
        EXPECT_EQ(packTexts[pack - 1]->text, c.paid ? "0" : "?") << c.key << " at " << c.count;
        if (c.paid) {
            EXPECT_EQ(coins->text, std::to_string(1000 + c.paid));
        }
        // Rows below the threshold leave their count behind, and clearing it keeps a single pack
        // in play for the next row.
        engine.prefs().setInt(c.key, 0);
    }
}

TEST_F(RewardDispatchTest, APackOnAFullPurseSaturatesWithOrWithoutTheMenu) {
    // The pass without a menu has to come first, since a menu once added stays for the rest of the
    // test.
    for (bool withMenu : {false, true}) {
        SCOPED_TRACE(withMenu ? "menu loaded" : "no menu");
        if (withMenu)
            addMenu();
        // Only 647 coins fit below the limit and the pack pays 35000, so a plain int sum would
        // overflow.
        engine.prefs().setInt(GameConstants::totalGold, 2147483000);
        engine.prefs().setInt("Pack5", 20);
        payout();
        EXPECT_EQ(gold(), 2147483647);
    }
}

TEST_F(RewardDispatchTest, PackPaysIntoTheProfileWhenTheMenuIsNotLoaded) {
    engine.prefs().setInt("Pack1", 1);
    engine.prefs().setInt(GameConstants::totalGold, 40);
    payout();
    EXPECT_EQ(gold(), 540);
    EXPECT_EQ(engine.prefs().getInt("Pack1"), 0);
}

// A payout is one store: the counter's reset never reaches the disk without the coins.
TEST_F(RewardDispatchTest, APackPaysItsCoinsAndResetsItsCounterInOneStore) {
    for (bool withMenu : {false, true}) {
        SCOPED_TRACE(withMenu ? "menu loaded" : "no menu");
        if (withMenu)
            addMenu();
        frames(1); // the menu's start writes its own values first
        // Two packs are due at once, so a separate store for each of them would fail the size
        // check.
        engine.prefs().setInt("Pack1", 1);
        engine.prefs().setInt("Pack2", 2);
        std::vector<std::vector<std::string>> stores;
        // Set only around the payout, so the stores made while preparing the profile are not
        // counted.
        prefs.onCommit = [&](const std::vector<std::string>& keys) { stores.push_back(keys); };
        payout();
        // The hook refers to stores, which ends with this pass of the loop, so it must be removed
        // before then.
        prefs.onCommit = nullptr;
        ASSERT_EQ(stores.size(), 1u);
        for (const char* key : {"Pack1", "Pack2", GameConstants::totalGold})
            EXPECT_NE(std::find(stores[0].begin(), stores[0].end(), key), stores[0].end()) << key;
    }
}

TEST_F(RewardDispatchTest, ReviveAndDoubleRewardBothActOnOnePayoutWithAPack) {
    addDrivingScene();
    addMenu();
    engine.prefs().setInt(GameConstants::totalGold, 10);
    engine.prefs().setInt("Pack1", 1);
    GameConstants::revive = true;
    GameConstants::doubleReward = true;
    payout();
    EXPECT_FALSE(GameConstants::revive);
    EXPECT_FALSE(GameConstants::doubleReward);
    EXPECT_TRUE(driving->isSpawned) << "revived";
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
    // The purse goes from 10 to 710: 200 for level 2 again and 500 for Pack1, so neither payment
    // overwrites the other.
    EXPECT_EQ(gold(), 10 + 200 + 500) << "the level's reward once more, and the pack";
}

TEST_F(RewardDispatchTest, PendingFlagsStayUntilAPayoutAndDieWithTheirRun) {
    addDrivingScene();
    GameConstants::revive = true;
    ads.queue(AdEvent::RewardedVideoAdClosed); // closed early: no payout
    frames(1);
    EXPECT_TRUE(GameConstants::revive);
    EXPECT_FALSE(driving->isSpawned);

    // Nothing pays the flag out here; leaving the scene is what clears it.
    engine.destroy(driving->gameObject()); // the driving scene is left
    frames(1);
    EXPECT_FALSE(GameConstants::revive) << "a pending revive belongs to the run that asked for it";
    // Raised after the controller has gone, so the clearing seen above cannot explain the result.
    // The payout uses the flag up and pays no coins.
    GameConstants::doubleReward = true; // raised, yet no controller is live
    payout();
    EXPECT_FALSE(GameConstants::doubleReward);
    EXPECT_EQ(gold(), 0);
}

} // namespace
} // namespace pb::test
