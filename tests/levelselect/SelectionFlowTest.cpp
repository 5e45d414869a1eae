// The way through the scene: mode, then day or night, then a level, into "GamePlay" with the
// choices in the profile; the locked modes stop at their offers; the back buttons step back
// one panel, and out to "MainMenu" from the first.
#include "LevelSelectionFixture.h"
#include "engine/audio/AudioSource.h"

#include <vector>

namespace pb::test {
namespace {

// Serves two ends: as an expected value it means the key must be missing, and as nightModeBefore
// it means nothing is stored beforehand.
constexpr int kUnset = -1; // the key must still be absent

// One walk through the scene: what is stored first, which buttons are pressed in order, and the
// scene, panel, stored choices and music expected at the end.
struct FlowCase {
    const char* name;
    // For the two unlocks, 0 means the key is not written. The earlier night mode needs kUnset for
    // that, since 0 is a real value there and stands for day.
    int freeUnlock, nightUnlock, nightModeBefore;
    std::vector<std::string> presses;
    const char* scene;        // the scene loaded at the end
    // Null when the presses leave the scene, because its panels are then no longer looked up.
    const char* visiblePanel; // when the scene stays: the panel on show
    int freeMode, nightMode, selected, selected2;
    bool musicSwitched; // "GamePlay" playing and "OverallGameSound" stopped
};
void PrintTo(const FlowCase& c, std::ostream* os) {
    *os << c.name;
}

class SelectionFlow : public LevelSelectionFixture,
                      public ::testing::WithParamInterface<FlowCase> {};

// Asks whether the key exists before reading it, so a mode stored as 0 is told apart from one
// never written. The row BackFromDayNight depends on this: free mode must be 0 there while night
// mode must still be missing.
int stored(const MemoryPreferenceStore& prefs, const char* key) {
    return prefs.hasKey(key) ? prefs.getInt(key) : kUnset;
}

// Stores the row's profile, starts the menu music, makes the presses and then compares everything
// the walk could have changed.
TEST_P(SelectionFlow, WritesTheChoicesAndEndsWhereTheTableSays) {
    const FlowCase& c = GetParam();
    if (c.freeUnlock)
        prefs.setInt(GameConstants::freeModeUnlock, c.freeUnlock);
    if (c.nightUnlock)
        prefs.setInt(GameConstants::nightModeUnlock, c.nightUnlock);
    if (c.nightModeBefore != kUnset)
        prefs.setInt(GameConstants::nightMode, c.nightModeBefore);
    // Opens all six buttons of both grids, so a row may press whichever level it likes without
    // meeting a lock.
    prefs.setInt(GameConstants::unlockedLevelNo, 6);
    prefs.setInt(GameConstants::unlockedLevelNo2, 6);
    open();
    // This pointer is used again at the very end, when "GamePlay" or "MainMenu" may have replaced
    // the scene, so the audio manager must outlive level selection.
    AudioManager* audio = AudioManager::instance.get();
    ASSERT_NE(audio, nullptr);
    // Without this the last check would fail in the rows that leave the music alone, as they
    // expect the menu music to be still playing.
    audio->play(GameConstants::overAllSound); // the menu music, as the main menu leaves it

    // Order matters, since each press may bring up the panel that holds the next button. press()
    // also runs a frame, so a scene load asked for by one press is done before the next.
    for (const std::string& p : c.presses)
        press(p);

    EXPECT_EQ(scene(), c.scene);
    if (c.visiblePanel) {
        EXPECT_TRUE(shows(at(c.visiblePanel))) << c.visiblePanel;
        // Seeing the right panel is not enough, as an old one could have been left open beneath
        // it, so the four main panels are counted. The offers are not in the list: a locked mode
        // leaves its panel on show with the offer above it, and the count is still 1.
        int panelsShown = 0;
        for (const char* panel :
             {"ModePanel", "DayNightPanel", "LevelSelectionPanel", "LevelSelectionNightPanel"})
            panelsShown += shows(at(panel)) ? 1 : 0;
        EXPECT_EQ(panelsShown, 1);
    }
    // All four keys are compared in every row, so a choice written by mistake, such as a day level
    // stored during a night start, fails too.
    EXPECT_EQ(stored(prefs, GameConstants::freeMode), c.freeMode);
    EXPECT_EQ(stored(prefs, GameConstants::nightMode), c.nightMode);
    EXPECT_EQ(stored(prefs, GameConstants::selectedLevelNo), c.selected);
    EXPECT_EQ(stored(prefs, GameConstants::selectedLevelNo2), c.selected2);
    const auto& sounds = audio->sounds;
    // A sound that is missing from the list, or has no source, counts as not playing.
    auto playing = [&](const char* name) {
        for (const Sound& s : sounds)
            if (s.name == name)
                return s.source && s.source->isPlaying();
        return false;
    };
    // The two sounds must be in opposite states: either the game music has taken over and the menu
    // music has stopped, or nothing has been switched.
    EXPECT_EQ(playing(GameConstants::gamePlaySound), c.musicSwitched);
    EXPECT_EQ(playing(GameConstants::overAllSound), !c.musicSwitched);
}

// The levels and free drive buttons both lead to the same day or night panel, so the effect of
// kDay and kNight depends on the press before. After kMode they open a level grid; after kFree
// they start "GamePlay" at once.
const std::string kMode = "ModePanel/LevelsModeButton";
const std::string kFree = "ModePanel/FreeModeButton";
const std::string kDay = "DayNightPanel/DayModeButton";
const std::string kNight = "DayNightPanel/NightModeButton";

// In TimedAfterFreeClearsFreeMode, kFree sets free mode to 1, the back button returns to the
// modes, and kMode must set it to 0 again before kDay opens the grid. In
// NightLockedLeavesNightModeAlone the unlock value 2 counts as locked, so the earlier night mode
// of 1 must survive the press. The free drive rows start "GamePlay" but expect the menu music to
// play on, unlike the level rows.
INSTANTIATE_TEST_SUITE_P(
    Flow, SelectionFlow,
    ::testing::Values(FlowCase{"DayLevel",
                               0,
                               0,
                               kUnset,
                               {kMode, kDay, dayLevel(3)},
                               "GamePlay",
                               nullptr,
                               0,
                               0,
                               3,
                               kUnset,
                               true},
                      FlowCase{"NightLevelKeepsTheDaySelection",
                               0,
                               1,
                               kUnset,
                               {kMode, kNight, nightLevel(2)},
                               "GamePlay",
                               nullptr,
                               0,
                               1,
                               kUnset,
                               2,
                               true},
                      FlowCase{"FreeDay",
                               1,
                               0,
                               kUnset,
                               {kFree, kDay},
                               "GamePlay",
                               nullptr,
                               1,
                               0,
                               kUnset,
                               kUnset,
                               false},
                      FlowCase{"FreeNight",
                               1,
                               1,
                               kUnset,
                               {kFree, kNight},
                               "GamePlay",
                               nullptr,
                               1,
                               1,
                               kUnset,
                               kUnset,
                               false},
                      FlowCase{"TimedAfterFreeClearsFreeMode",
                               1,
                               0,
                               kUnset,
                               {kFree, "DayNightPanel/BackButton", kMode, kDay},
                               "LevelSelection",
                               "LevelSelectionPanel",
                               0,
                               0,
                               kUnset,
                               kUnset,
                               false},
                      FlowCase{"FreeLockedStopsAtTheOffer",
                               0,
                               0,
                               kUnset,
                               {kFree},
                               "LevelSelection",
                               "ModePanel",
                               kUnset,
                               kUnset,
                               kUnset,
                               kUnset,
                               false},
                      FlowCase{"NightLockedLeavesNightModeAlone",
                               0,
                               2,
                               1,
                               {kMode, kNight},
                               "LevelSelection",
                               "DayNightPanel",
                               0,
                               1,
                               kUnset,
                               kUnset,
                               false},
                      FlowCase{"BackFromDayGrid",
                               0,
                               0,
                               kUnset,
                               {kMode, kDay, "LevelSelectionPanel/BackButton"},
                               "LevelSelection",
                               "DayNightPanel",
                               0,
                               0,
                               kUnset,
                               kUnset,
                               false},
                      FlowCase{"BackFromNightGrid",
                               0,
                               1,
                               kUnset,
                               {kMode, kNight, "LevelSelectionNightPanel/BackButton"},
                               "LevelSelection",
                               "DayNightPanel",
                               0,
                               1,
                               kUnset,
                               kUnset,
                               false},
                      FlowCase{"BackFromDayNight",
                               0,
                               0,
                               kUnset,
                               {kMode, "DayNightPanel/BackButton"},
                               "LevelSelection",
                               "ModePanel",
                               0,
                               kUnset,
                               kUnset,
                               kUnset,
                               false},
                      FlowCase{"BackToTheMainMenu",
                               0,
                               0,
                               kUnset,
                               {"ModePanel/BackButton"},
                               "MainMenu",
                               nullptr,
                               kUnset,
                               kUnset,
                               kUnset,
                               kUnset,
                               false}),
    [](const auto& test) { return std::string(test.param.name); });

// With no unlock stored, both modes are locked. Each offer must open while the panel it was
// reached from stays active, so that closing the offer returns the player to that panel.
TEST_F(LevelSelectionFixture, LockedOffersShowOverTheirPanel) {
    open();
    press("ModePanel/FreeModeButton");
    EXPECT_TRUE(shows(m->watchVideoToUnlockFreeModePanel));
    EXPECT_TRUE(shows(m->modePanel));
    // Closes the free drive offer before the walk goes on to the night one.
    press("UNLOCK FREE DRIVE/Card/NoButton");
    press("ModePanel/LevelsModeButton");
    press("DayNightPanel/NightModeButton");
    EXPECT_TRUE(shows(m->watchVideoToUnlockNighModePanel));
    EXPECT_TRUE(shows(m->dayNightPanel));
    // Refusing the first offer must hold: it may not come back when the second one opens.
    EXPECT_FALSE(shows(m->watchVideoToUnlockFreeModePanel));
}

} // namespace
} // namespace pb::test
