// The end of a run: completion and its rewards, the doubled reward, the unlock step of the
// level-complete buttons, failure, the revive offer and revival.
#include "gameplay/DrivingFixture.h"
#include "gameplay/Timer.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace pb::test {
namespace {

// Plays runs to a win or a failure by calling the manager's handlers directly, then reads the
// result from the stored profile, the panels and texts, and the fake ad and platform services.
// Profile values are stored before startRun, while the time left is set on the timer afterwards,
// since the start sets the countdown itself. A rewarded video takes two steps: the handler marks
// what is owed, and payout() delivers it. Tests that need a second run call resetScene in between.
class OutcomeTest : public DrivingFixture {};

TEST_F(OutcomeTest, CompletionPaysTheRewardAndTheWholeSecondsLeftOnce) {
    rewards[2] = 100;
    prefs.setInt("SelectedLevelNo", 2);
    prefs.setInt("TotalGold", 500);
    prefs.setInt("isVibrating", 1);
    prefs.setInt("isSoundOn", 1);
    startRun();
    timer()->timeStart = 37.8f;
    // A frame of zero length refreshes the time text without taking anything off the 37.8 s, so
    // the text kept here is the one completion has to copy.
    frames(1, 0.0f);
    const std::string shown = gm->timeText->text;
    gm->levelCompleted();
    EXPECT_EQ(gm->timeReward->text, "37");
    EXPECT_EQ(gm->levelCompletionTime->text, shown);
    EXPECT_EQ(gm->levelReward->text, "100");
    EXPECT_EQ(gm->doubleReward->text, "200");
    // 500 in the purse, 100 for the level and 37 for the whole seconds left make 637; the
    // remaining 0.8 s pays nothing.
    EXPECT_EQ(prefs.getInt("TotalGold"), 637);
    EXPECT_EQ(gm->TotalRewardTextLevelComplete->text, "637");
    EXPECT_TRUE(completePanel->activeSelf());
    EXPECT_FALSE(gameplayButtons->activeSelf());
    EXPECT_TRUE(completeCamera->activeSelf());
    EXPECT_FALSE(vehicleScene->activePlayerCamera()->gameObject().activeSelf());
    EXPECT_FALSE(gm->timerIsRunning);
    EXPECT_EQ(services.vibrations, 1);
    EXPECT_FLOAT_EQ(vehicleLevel(), 0.01f);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.0001f);
    EXPECT_TRUE(ads.called("hideBanner"));

    gm->levelCompleted(); // a second finish volume in the same run
    EXPECT_EQ(prefs.getInt("TotalGold"), 637) << "a run pays once";
    EXPECT_TRUE(services.loggedContaining("levelCompleted called again"));

    // The video must be available before the request, or the request would only stay pending.
    // Doubling pays the level reward once more, 637 + 100 = 737, and leaves the seconds out.
    ads.rewardedAvailable = true;
    gm->watchVideoToDoubleReward();
    EXPECT_TRUE(GameConstants::doubleReward);
    EXPECT_TRUE(ads.called("showRewardedVideo"));
    payout();
    EXPECT_EQ(prefs.getInt("TotalGold"), 737);
    EXPECT_EQ(gm->TotalRewardTextLevelComplete->text, "737");
    EXPECT_FALSE(doubleRewardButton->activeSelf());
}

TEST_F(OutcomeTest, NightLevelUsesItsOwnRewardAndKeys) {
    rewards[4] = 250;
    prefs.setInt("NightMode", 1);
    // The night and day keys hold different levels, so reading or writing the wrong pair would
    // show in the checks below.
    prefs.setInt("SelectedLevelNo2", 4);
    prefs.setInt("UnlockedLevelNo2", 4);
    prefs.setInt("SelectedLevelNo", 1);
    prefs.setInt("UnlockedLevelNo", 1);
    startRun();
    // Half a second holds no whole second, so the purse ends up with the level reward of 250
    // alone.
    timer()->timeStart = 0.5f;
    gm->levelCompleted();
    EXPECT_EQ(prefs.getInt("TotalGold"), 250);
    gm->nextButtonClicked();
    EXPECT_EQ(prefs.getInt("UnlockedLevelNo2"), 5);
    EXPECT_EQ(prefs.getInt("SelectedLevelNo2"), 5);
    EXPECT_EQ(prefs.getInt("UnlockedLevelNo"), 1);
    EXPECT_EQ(prefs.getInt("SelectedLevelNo"), 1);
}

// Completion opens the next level only when the level played is the highest open one, and never
// goes past the last. The button then decides the selection: after winning level 5 with 5 open, 6
// is unlocked, "next" selects 6, while "home" and "restart" keep 5.
TEST_F(OutcomeTest, UnlockStepOfTheThreeButtons) {
    struct Case {
        const char* button;
        int level, unlocked;
        int expectUnlocked, expectSelected;
        const char* scene;
    };
    // totalLevels is 6 in the fixture.
    const Case cases[] = {
        {"next", 3, 5, 5, 4, "GamePlay"}, // not the highest unlocked: nothing unlocks
        {"next", 5, 5, 6, 6, "GamePlay"},
        {"home", 5, 5, 6, 5, "MainMenu"},
        {"restart", 5, 5, 6, 5, "GamePlay"},
        {"home", 6, 6, 6, 6, "MainMenu"}, // the last level unlocks nothing
        {"restart", 6, 6, 6, 6, "GamePlay"},
        {"next", 6, 6, 6, 1, "GamePlay"}, // after the last level, the first again
        // A tampered profile below level 1: level 1 counts as the highest open one.
        {"next", 1, 0, 2, 2, "GamePlay"},
        {"home", 1, -4, 2, 1, "MainMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " on level " + std::to_string(c.level));
        resetScene();
        prefs.setInt("SelectedLevelNo", c.level);
        prefs.setInt("UnlockedLevelNo", c.unlocked);
        startRun();
        gm->levelCompleted();
        // The unlock is recorded with the completion; the button adds nothing more.
        EXPECT_EQ(prefs.getInt("UnlockedLevelNo"), c.expectUnlocked);
        const std::string b = c.button;
        if (b == "next")
            gm->nextButtonClicked();
        else if (b == "home")
            gm->homeButtonOfLevelCompleted();
        else
            gm->restartButtonOfLevelCompletedClicked();
        EXPECT_EQ(prefs.getInt("UnlockedLevelNo"), c.expectUnlocked);
        EXPECT_EQ(prefs.getInt("SelectedLevelNo"), c.expectSelected);
        // The scene is read a frame after the press, and the time scale must be back at 1 by then,
        // since completion had slowed it to almost nothing.
        frames(1);
        EXPECT_EQ(loadedScene(), c.scene);
        EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
    }
}

TEST_F(OutcomeTest, FailureOffersARevivalAndDecliningShowsTheFailedPanel) {
    prefs.setInt("SelectedLevelNo", 1);
    prefs.setInt("isVibrating", 1);
    prefs.setInt("isSoundOn", 1);
    startRun();
    gm->levelFailed();
    EXPECT_TRUE(revivePanel->activeSelf());
    EXPECT_EQ(services.vibrations, 1);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.0001f);
    EXPECT_FLOAT_EQ(vehicleLevel(), 0.01f);
    EXPECT_TRUE(gm->timerIsRunning) << "the countdown only slows down";

    gm->yesButtonOfWatchVideoToRevivePanelClicked(); // no video available
    // With no video to show, the request stays pending and the offer stays on screen, so the
    // player can still decline.
    EXPECT_TRUE(GameConstants::revive);
    EXPECT_TRUE(revivePanel->activeSelf());

    // Emptied here so that the interstitial question found below can only come from declining.
    ads.calls.clear();
    gm->NoButtonOfWatchVideoToRevivePanelClicked();
    EXPECT_FALSE(revivePanel->activeSelf());
    EXPECT_TRUE(levelFailPanel->activeSelf());
    EXPECT_TRUE(ads.called("isInterstitialReady"));
}

TEST_F(OutcomeTest, RevivalPutsTheCarAtItsLastRespawnPointOrTheLevelStart) {
    prefs.setInt("SelectedLevelNo", 2);
    prefs.setInt("isSoundOn", 1);
    startRun();
    const glm::vec3 start = dayLevel(2)->child(0)->transform().position();
    // Both passes belong to one run, so the second also shows that a revived car can fail and be
    // revived again.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "before any respawn volume" : "after a respawn volume");
        if (pass == 1) {
            respawnVolume->transform().setPosition(start + glm::vec3(0, 0, 4));
            respawnVolume->setActive(true);
        }
        // Takes the car away from the start, so that its return can be measured; in the second
        // pass it also drives through the volume 4 m ahead, which becomes the new respawn point.
        driveForward(2.0f);
        gm->RBofPlayerCar->setKinematic(true); // as a fail volume does
        gm->levelFailed();
        // Availability comes first, then the request, then the payout: the car is moved and
        // released only once the reward is delivered.
        ads.rewardedAvailable = true;
        gm->yesButtonOfWatchVideoToRevivePanelClicked();
        payout();
        const glm::vec3 expected = pass == 0 ? start : respawnVolume->transform().position();
        EXPECT_LT(glm::distance(gm->playerCar->transform().position(), expected), 0.01f);
        EXPECT_FALSE(gm->RBofPlayerCar->isKinematic());
        EXPECT_FALSE(revivePanel->activeSelf());
        EXPECT_TRUE(gm->isSpawned);
        EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
        EXPECT_FLOAT_EQ(vehicleLevel(), 1.0f);
        EXPECT_TRUE(gm->timerIsRunning);
    }
}

TEST_F(OutcomeTest, StarsComeFromTheShareOfTheLevelTimeLeft) {
    startRun();
    struct Case {
        float left, levelTime;
        int stars;
    };
    // Half the time or more gives three stars, a quarter or more two, anything less one: 45 of 90
    // is exactly half, 44.9 just misses it, and 22.5 is exactly a quarter. The last case has a
    // level time of zero, where no share can be formed, and expects three.
    const Case cases[] = {{45.0f, 90.0f, 3}, {44.9f, 90.0f, 2}, {22.5f, 90.0f, 2},
                          {22.4f, 90.0f, 1}, {0.0f, 90.0f, 1},  {10.0f, 0.0f, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << " of " << c.levelTime << " s left");
        EXPECT_EQ(gm->starsFor(c.left, c.levelTime), c.stars);
    }
}

TEST_F(OutcomeTest, CompletionTellsTheStarsEarnedBeforeThePanelShows) {
    prefs.setInt("SelectedLevelNo", 2);
    startRun();
    // Both start at values that fail the checks below, so a callback that never runs cannot pass
    // unnoticed.
    int told = -1;
    bool panelShownWhenTold = true;
    gm->onStarsEarned = [&](int stars) {
        told = stars;
        panelShownWhenTold = completePanel->activeSelf();
    };
    // 30 percent left lies between a quarter and a half, hence two stars.
    timer()->timeStart = levelTimes[2] * 0.3f;
    gm->levelCompleted();
    EXPECT_EQ(told, 2);
    EXPECT_EQ(gm->starsEarned, 2);
    EXPECT_FALSE(panelShownWhenTold);
}

// Interstitials wait for the first completed level: a failure leaves the profile's flag unset,
// and a win sets it before the level-complete interstitial is asked for, so that one may show.
TEST_F(OutcomeTest, TheFirstWinIsRecordedBeforeItsInterstitialIsAskedFor) {
    // Notes the flag's value at the moment of each question and then answers as the usual fake
    // does, which makes the order of storing and asking visible.
    struct FlagAtAsk : FakeAdService {
        PreferenceStore* store = nullptr;
        std::vector<int> flags;
        bool isInterstitialReady() override {
            flags.push_back(store->getInt(GameConstants::levelCompletedOnce));
            return FakeAdService::isInterstitialReady();
        }
    } service;
    service.store = &prefs;
    prefs.setInt("SelectedLevelNo", 1);
    startRun();
    // Swapped in only once the run has started, so the list holds just the questions asked by the
    // outcome.
    AdsManager::instance->service = &service;
    gm->levelFailed();
    gm->NoButtonOfWatchVideoToRevivePanelClicked();
    EXPECT_THAT(service.flags, ::testing::ElementsAre(0));
    EXPECT_FALSE(prefs.hasKey(GameConstants::levelCompletedOnce));

    AdsManager::instance->service = &ads;
    resetScene();
    startRun();
    AdsManager::instance->service = &service;
    gm->levelCompleted();
    EXPECT_THAT(service.flags, ::testing::ElementsAre(0, 1));
    // The local service ends with this test, so the fixture's own is put back before the shared
    // pointer is left dangling.
    AdsManager::instance->service = &ads;
}

TEST_F(OutcomeTest, PayOnAFullPurseSaturatesInsteadOfWrapping) {
    rewards[2] = 100;
    prefs.setInt("SelectedLevelNo", 2);
    // The win is worth 100 + 50 = 150, which would make 2147483750, 103 more than a 32-bit int can
    // hold; the purse stops at the largest value.
    prefs.setInt("TotalGold", 2147483600);
    startRun();
    timer()->timeStart = 50.0f;
    gm->levelCompleted();
    EXPECT_EQ(prefs.getInt("TotalGold"), 2147483647);
    EXPECT_EQ(gm->TotalRewardTextLevelComplete->text, "2147483647");
    gm->addLevelReward(); // the doubled reward on top
    EXPECT_EQ(prefs.getInt("TotalGold"), 2147483647);
}

// A win is one store: the coins never reach the disk without the unlock, day or night.
TEST_F(OutcomeTest, AWinsCoinsAndUnlockAreStoredTogether) {
    for (const char* unlockKey : {"UnlockedLevelNo", "UnlockedLevelNo2"}) {
        SCOPED_TRACE(unlockKey);
        const bool night = std::string(unlockKey) == "UnlockedLevelNo2";
        prefs.setInt("NightMode", night ? 1 : 0);
        prefs.setInt(night ? "SelectedLevelNo2" : "SelectedLevelNo", 2);
        prefs.setInt(unlockKey, 2);
        startRun();
        std::vector<std::vector<std::string>> stores;
        // Hooked up after the start, so only what completion stores is recorded. It is removed
        // again right after, because the lambda refers to a vector that lives for one pass of the
        // loop.
        prefs.onCommit = [&](const std::vector<std::string>& keys) { stores.push_back(keys); };
        gm->levelCompleted();
        prefs.onCommit = nullptr;
        ASSERT_EQ(stores.size(), 1u);
        EXPECT_NE(std::find(stores[0].begin(), stores[0].end(), "TotalGold"), stores[0].end());
        EXPECT_NE(std::find(stores[0].begin(), stores[0].end(), unlockKey), stores[0].end());
        // Level 2 was both the level played and the highest one open, so the win opens level 3.
        EXPECT_EQ(prefs.getInt(unlockKey), 3);
        resetScene();
    }
}

TEST_F(OutcomeTest, ClosingTheGameOnTheSummaryKeepsTheUnlock) {
    prefs.setInt("SelectedLevelNo", 3);
    prefs.setInt("UnlockedLevelNo", 3);
    startRun();
    gm->levelCompleted();
    EXPECT_EQ(prefs.getInt("UnlockedLevelNo"), 4);
    // Level 4 is open by now and level 3 was the one played, so neither the repeat nor the button
    // may move the unlock on to 5.
    gm->levelCompleted(); // a second finish in the same run
    gm->nextButtonClicked();
    EXPECT_EQ(prefs.getInt("UnlockedLevelNo"), 4);
    EXPECT_EQ(prefs.getInt("SelectedLevelNo"), 4);
}

} // namespace
} // namespace pb::test
