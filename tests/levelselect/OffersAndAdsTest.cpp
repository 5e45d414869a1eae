// The two unlock offers through the ad controller, the interstitial pacing of the level
// buttons, and the settings and quit panels.
#include "LevelSelectionFixture.h"
#include "engine/audio/AudioSource.h"

namespace pb::test {
namespace {

// One locked mode with a video ready or not: the key that unlocks it, the way to its button, and
// the names of its offer and of the panel behind it.
struct OfferCase {
    const char* name;
    const char* key;
    // Empty for free drive, whose button is on the first panel. Night needs the levels button
    // pressed first, because its own button is on the day or night panel.
    std::vector<std::string> toTheModeButton; // presses that reach the locked mode's button
    std::string modeButton;
    std::string offer;
    bool videoReady;
    const char* entered; // the panel the mode button leads to once unlocked
};
void PrintTo(const OfferCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds the choice of padlock to the fixture, so that one test body serves both modes.
class UnlockOffer : public LevelSelectionFixture, public ::testing::WithParamInterface<OfferCase> {
  protected:
    // Call it only after open(), since m is null until then. A key other than the free mode one
    // gives the night padlock.
    GameObject* lockOf(const OfferCase& c) const {
        // Building a string makes this compare the characters of the keys and not their addresses.
        return std::string(c.key) == GameConstants::freeModeUnlock ? m->freeModeLockImage
                                                                   : m->nightModeLockImage;
    }
};

// Walks one offer through refusal, acceptance and entry in a single scene, so it also checks that
// a refused offer can be opened again.
TEST_P(UnlockOffer, WatchUnlocksWhenTheVideoIsAskedForAndNoLeavesItLocked) {
    const OfferCase& c = GetParam();
    // Both settings must end in an unlock; they differ only in whether a video is asked for.
    ads.rewardedAvailable = c.videoReady;
    open();
    for (const std::string& p : c.toTheModeButton)
        press(p);
    press(c.modeButton);
    GameObject* offer = at(c.offer);
    ASSERT_TRUE(shows(offer));

    press(c.offer + "/Card/NoButton");
    EXPECT_FALSE(shows(offer));
    // Checks that the key is absent, which is stricter than reading it, since a stored 0 would
    // also count as a write.
    EXPECT_FALSE(prefs.hasKey(c.key));
    EXPECT_TRUE(shows(lockOf(c)));
    // Has to be checked before the second round, where the same call is expected if a video is
    // ready.
    EXPECT_FALSE(ads.called("showRewardedVideo"));

    press(c.modeButton);
    press(c.offer + "/Card/WatchVideoButton");
    // The key must be 1 straight after the press, with or without a video to show, so the unlock
    // does not wait for a reward.
    EXPECT_EQ(prefs.getInt(c.key), 1);
    EXPECT_FALSE(shows(lockOf(c)));
    EXPECT_FALSE(shows(offer));
    EXPECT_TRUE(ads.called("isRewardedVideoAvailable"));
    // Availability is asked about in both cases, but the video itself is requested only if one was
    // ready.
    EXPECT_EQ(ads.called("showRewardedVideo"), c.videoReady);

    // The unlock holds; pressing the mode again enters it.
    press(c.modeButton);
    EXPECT_FALSE(shows(offer));
    // Free drive leads on to the day or night panel, while night goes straight to its own level
    // grid.
    EXPECT_TRUE(shows(at(c.entered)));
}

INSTANTIATE_TEST_SUITE_P(Modes, UnlockOffer,
                         ::testing::Values(OfferCase{"FreeWithVideo",
                                                     GameConstants::freeModeUnlock,
                                                     {},
                                                     "ModePanel/FreeModeButton",
                                                     "UNLOCK FREE DRIVE",
                                                     true,
                                                     "DayNightPanel"},
                                           OfferCase{"FreeWithoutVideo",
                                                     GameConstants::freeModeUnlock,
                                                     {},
                                                     "ModePanel/FreeModeButton",
                                                     "UNLOCK FREE DRIVE",
                                                     false,
                                                     "DayNightPanel"},
                                           OfferCase{"NightWithVideo",
                                                     GameConstants::nightModeUnlock,
                                                     {"ModePanel/LevelsModeButton"},
                                                     "DayNightPanel/NightModeButton",
                                                     "UNLOCK NIGHT",
                                                     true,
                                                     "LevelSelectionNightPanel"},
                                           OfferCase{"NightWithoutVideo",
                                                     GameConstants::nightModeUnlock,
                                                     {"ModePanel/LevelsModeButton"},
                                                     "DayNightPanel/NightModeButton",
                                                     "UNLOCK NIGHT",
                                                     false,
                                                     "LevelSelectionNightPanel"}),
                         [](const auto& test) { return std::string(test.param.name); });

// Starts five levels in a row, reloading the scene before each one, and watches which starts ask
// the ad service about an interstitial.
TEST_F(LevelSelectionFixture, EveryOtherLevelStartAsksForAnInterstitialFirstOneIncluded) {
    prefs.setInt(GameConstants::unlockedLevelNo, 6);
    // The counter stands at 0, 1, 2, 3 and 4 before the five starts, and the even values ask.
    const bool expected[] = {true, false, true, false, true};
    int asked = 0;
    for (int start = 0; start < 5; ++start) {
        SCOPED_TRACE("start " + std::to_string(start + 1));
        open(); // a new load each time: the earlier controller is gone, this one takes over
        // The counter has to survive the scene reload, or each start would look like the first.
        // The fixture's SetUp resets the run values, so it begins at 0 here.
        EXPECT_EQ(GameConstants::levelCounter, start);
        // The fake keeps its counts across the reloads, so only the difference from this number
        // tells whether the current start asked; called() would stay true after the first one.
        const int before = ads.count("isInterstitialReady");
        press("ModePanel/LevelsModeButton");
        press("DayNightPanel/DayModeButton");
        EXPECT_EQ(ads.count("isInterstitialReady"), before) << "only level buttons are paced";
        // Presses levels 1 to 5 in turn, all within the six unlocked above, so no press lands on a
        // locked button.
        press(dayLevel(start + 1));
        const bool askedNow = ads.count("isInterstitialReady") > before;
        EXPECT_EQ(askedNow, expected[start]);
        asked += askedNow ? 1 : 0;
        EXPECT_EQ(scene(), "GamePlay");
        EXPECT_EQ(prefs.getInt(GameConstants::selectedLevelNo), start + 1);
    }
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(GameConstants::levelCounter, 5);
}

// Free driving skips the level buttons, so it must neither ask for an interstitial nor move the
// counter. Otherwise a free drive would shift which of the later level starts ask.
TEST_F(LevelSelectionFixture, FreeDrivingStartsWithoutAnInterstitial) {
    prefs.setInt(GameConstants::freeModeUnlock, 1);
    open();
    press("ModePanel/FreeModeButton");
    press("DayNightPanel/DayModeButton");
    EXPECT_EQ(scene(), "GamePlay");
    EXPECT_FALSE(ads.called("isInterstitialReady"));
    EXPECT_EQ(GameConstants::levelCounter, 0);
}

// One stored setting with its pair of buttons. The button on show stands for the current state,
// and pressing it stores the other value.
struct ToggleCase {
    const char* name;
    const char* key;
    int before;
    std::string shownAtStart, hiddenAtStart; // the pair's buttons under "SettingsPanel/Card/"
    int after;                               // once the shown button is pressed
};
void PrintTo(const ToggleCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingsToggle : public LevelSelectionFixture,
                       public ::testing::WithParamInterface<ToggleCase> {};

// Presses the pair twice, there and back, so each row covers both directions from its own starting
// value.
TEST_P(SettingsToggle, StartShowsTheStoredStateAndThePressSwitchesIt) {
    const ToggleCase& c = GetParam();
    prefs.setInt(c.key, c.before);
    open();
    const std::string card = "SettingsPanel/Card/";
    GameObject* shown = at(card + c.shownAtStart);
    GameObject* hidden = at(card + c.hiddenAtStart);
    // These read each button's own flag, so they can be checked before the settings button has
    // been pressed.
    EXPECT_TRUE(shows(shown));
    EXPECT_FALSE(shows(hidden));
    press("TopBar/SettingsButton");
    EXPECT_TRUE(shows(m->settingsPanel));
    press(card + c.shownAtStart);
    EXPECT_EQ(prefs.getInt(c.key), c.after);
    EXPECT_FALSE(shows(shown));
    EXPECT_TRUE(shows(hidden));
    // The button that was hidden must now be pressable and must bring back the value the row began
    // with.
    press(card + c.hiddenAtStart);
    EXPECT_EQ(prefs.getInt(c.key), c.before);
    EXPECT_TRUE(shows(shown));
}

// Vibration, music and sound store 1 for on and 2 for off. The controls differ: 0 shows
// Controls/On and 1 shows Controls/Off, so code that handles all four alike would get them wrong.
INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsToggle,
    ::testing::Values(
        ToggleCase{"VibrationOn", GameConstants::isVibrating, 1, "Vibration/On", "Vibration/Off",
                   2},
        ToggleCase{"VibrationOff", GameConstants::isVibrating, 2, "Vibration/Off", "Vibration/On",
                   1},
        ToggleCase{"MusicOn", GameConstants::isMusicOn, 1, "Music/On", "Music/Off", 2},
        ToggleCase{"MusicOff", GameConstants::isMusicOn, 2, "Music/Off", "Music/On", 1},
        ToggleCase{"SoundOn", GameConstants::isSoundOn, 1, "Sound/On", "Sound/Off", 2},
        ToggleCase{"SoundOff", GameConstants::isSoundOn, 2, "Sound/Off", "Sound/On", 1},
        ToggleCase{"TouchButtons", GameConstants::buttonControls, 0, "Controls/On", "Controls/Off",
                   1},
        ToggleCase{"SteeringWheel", GameConstants::buttonControls, 1, "Controls/Off", "Controls/On",
                   0}),
    [](const auto& test) { return std::string(test.param.name); });

// Opens with neither key stored, expects both to read 1, then follows the music switch through to
// the volume of the menu music.
TEST_F(LevelSelectionFixture, AbsentMusicAndSoundAreWrittenOnAndMusicOffSilencesTheMenu) {
    open();
    EXPECT_EQ(prefs.getInt(GameConstants::isMusicOn), 1);
    EXPECT_EQ(prefs.getInt(GameConstants::isSoundOn), 1);
    press("SettingsPanel/Card/Music/On"); // music was on: this turns it off
    // The reference is read again after another press, so the sound list must not be rebuilt in
    // between.
    const Sound& menuMusic = AudioManager::instance->sounds[0];
    // Entry 0 is taken by position, so its name is confirmed before the volume checks rely on it.
    ASSERT_EQ(menuMusic.name, GameConstants::overAllSound);
    EXPECT_FLOAT_EQ(menuMusic.source->volume, 0.0f);
    press("SettingsPanel/Card/Music/Off");
    // Checks only that the music is audible again, without tying the test to a particular volume.
    EXPECT_GT(menuMusic.source->volume, 0.0f);
}

TEST_F(LevelSelectionFixture, SettingsShowTheBannerAndQuitNeedsConfirming) {
    open();
    press("TopBar/SettingsButton");
    // Either call is accepted, as the banner may be loaded or displayed at this point.
    EXPECT_TRUE(ads.called("loadBanner") || ads.called("displayBanner"));
    EXPECT_FALSE(ads.called("isInterstitialReady"));
    press("SettingsPanel/Card/CloseButton");
    EXPECT_FALSE(shows(m->settingsPanel));
    EXPECT_TRUE(ads.called("hideBanner"));

    press("TopBar/ExitButton");
    EXPECT_TRUE(shows(m->exitPanel));
    press("ExitPanel/Card/NoButton");
    EXPECT_FALSE(shows(m->exitPanel));
    // Opening the quit panel and answering no must leave the quit count at zero; only the yes
    // further down raises it to one.
    EXPECT_EQ(services.quits, 0);
    press("TopBar/ExitButton");
    press("ExitPanel/Card/YesButton");
    EXPECT_EQ(services.quits, 1);
    // Covers the whole test: neither the settings nor the quit panel may ask for an interstitial.
    EXPECT_FALSE(ads.called("isInterstitialReady"));
}

} // namespace
} // namespace pb::test
