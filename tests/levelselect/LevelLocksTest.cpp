// The level grids and the mode padlocks: buttons above the unlocked level are locked with their
// padlock showing and no shine, day following "UnlockedLevelNo" and night "UnlockedLevelNo2";
// the refresh picks up a raised unlock; the grid count comes from the content.
#include "LevelSelectionFixture.h"
#include "content/data/LevelDataLoader.h"
#include "engine/ui/UiScrollView.h"
#include "engine/ui/UiText.h"
#include "platform/ShineEffect.h"

#include <algorithm>
#include <sstream>

namespace pb::test {
namespace {

// Marks a key that the case leaves unwritten. Because the test skips the write on this value, no
// row can ask for a stored -1; the row for numbers below level one uses 0 and -7 instead.
constexpr int kAbsent = -1;

// Checks every button of `grid` (children 1..count) against `unlocked`.
void expectGrid(GameObject* grid, int count, int unlocked, const char* which) {
    // A fatal assertion leaves only this helper, so the test that called it still goes on to its
    // next check.
    ASSERT_NE(grid, nullptr);
    // Child 0 is not a level button, which is why six levels need seven children and level i sits
    // at index i. Stopping here on a mismatch keeps the loop from asking for children that do not
    // exist.
    ASSERT_EQ(static_cast<int>(grid->childCount()), count + 1) << which;
    for (int i = 1; i <= count; ++i) {
        SCOPED_TRACE(std::string(which) + " level " + std::to_string(i));
        GameObject* b = grid->child(static_cast<std::size_t>(i));
        // With unlocked at 2 and six buttons, levels 1 and 2 must be open and 3 to 6 locked.
        const bool open = i <= unlocked;
        EXPECT_EQ(b->getComponent<UiButton>()->interactable, open);
        EXPECT_EQ(b->getComponent<ShineEffect>()->enabled(), open);
        // Child 1 is the padlock and must be the exact opposite of the pressable state. Child 0
        // carries the number, which is expected on locked buttons too.
        EXPECT_EQ(b->child(1)->activeSelf(), !open);
        EXPECT_EQ(b->child(0)->getComponent<UiText>()->text, std::to_string(i));
    }
}

// One profile to store before the scene opens, and what the two grids and the two mode padlocks
// must then show.
struct LockCase {
    const char* name;
    int unlocked, unlocked2;     // stored before the scene opens; kAbsent for none
    int freeUnlock, nightUnlock; // likewise
    // Written out by hand rather than derived from the stored numbers, so the limits at both ends
    // are really checked: a stored 99 expects 6 open buttons and a stored 0 expects 1.
    int dayOpen, nightOpen;      // buttons expected pressable
    bool freeLockShows, nightLockShows;
};
// GoogleTest finds this overload by argument lookup and prints the row's name in a failure
// message.
void PrintTo(const LockCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelLocks : public LevelSelectionFixture, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LevelLocks, ButtonsAndPadlocksFollowTheProfile) {
    const LockCase& c = GetParam();
    // Each key is written only if the row gives it a value, so a missing key reaches the scene as
    // missing and its default can be tested. All of this has to come before open(), which runs the
    // scene's start.
    if (c.unlocked != kAbsent)
        prefs.setInt(GameConstants::unlockedLevelNo, c.unlocked);
    if (c.unlocked2 != kAbsent)
        prefs.setInt(GameConstants::unlockedLevelNo2, c.unlocked2);
    if (c.freeUnlock != kAbsent)
        prefs.setInt(GameConstants::freeModeUnlock, c.freeUnlock);
    if (c.nightUnlock != kAbsent)
        prefs.setInt(GameConstants::nightModeUnlock, c.nightUnlock);
    prefs.setInt(GameConstants::totalGold, 4321);
    open();

    // The shared level total follows the day grid.
    EXPECT_EQ(GameConstants::totalLevels, dayLevels);
    expectGrid(m->levelsParent, dayLevels, c.dayOpen, "day");
    expectGrid(m->levelsParentNight, nightLevels, c.nightOpen, "night");
    EXPECT_EQ(shows(m->freeModeLockImage), c.freeLockShows);
    EXPECT_EQ(shows(m->nightModeLockImage), c.nightLockShows);
    // A missing key must read 1 once the scene has opened, while a stored number must come back
    // untouched, even 99 or -7.
    const int expectedUnlocked = c.unlocked == kAbsent ? 1 : c.unlocked;
    EXPECT_EQ(prefs.getInt(GameConstants::unlockedLevelNo), expectedUnlocked);
    EXPECT_EQ(prefs.getInt(GameConstants::unlockedLevelNo2),
              c.unlocked2 == kAbsent ? 1 : c.unlocked2);
    // Level 1 is open whatever the profile holds; the stored number is left as it is.
    EXPECT_EQ(m->unlockedLevelsText->text, std::to_string(std::max(expectedUnlocked, 1)));
    EXPECT_EQ(m->totalGold->text, "4321");
    // This scene writes no vibration default; the main menu does.
    EXPECT_FALSE(prefs.hasKey(GameConstants::isVibrating));
}

// The fixture builds six levels a grid, so no row expects more than 6 open buttons. An unlock key
// of 1 hides its padlock; a missing key or a stored 2 leaves it showing.
INSTANTIATE_TEST_SUITE_P(
    Profiles, LevelLocks,
    ::testing::Values(LockCase{"FreshProfile", kAbsent, kAbsent, kAbsent, kAbsent, 1, 1, true,
                               true},
                      LockCase{"DayAheadOfNight", 4, 2, 1, kAbsent, 4, 2, false, true},
                      LockCase{"NightAheadOfDay", 1, 5, kAbsent, 1, 1, 5, true, false},
                      LockCase{"BeyondTheLastLevel", 99, 6, 1, 1, 6, 6, false, false},
                      LockCase{"UnlockValueTwoCountsLocked", 2, 1, 2, 2, 2, 1, true, true},
                      LockCase{"TamperedBelowLevelOne", 0, -7, kAbsent, kAbsent, 1, 1, true, true}),
    [](const auto& test) { return std::string(test.param.name); });

// Raises both stored levels after the scene is already open, then calls the two refresh methods by
// hand and expects the grids and the manager's own fields to follow.
TEST_F(LevelSelectionFixture, RefreshPicksUpRaisedUnlocksAndLeavesChildZeroAlone) {
    prefs.setInt(GameConstants::unlockedLevelNo, 2);
    prefs.setInt(GameConstants::unlockedLevelNo2, 1);
    open();
    GameObject* backing = m->levelsParent->child(0);
    // Recorded before the refresh, so the later check is that the state did not change, whichever
    // it was.
    const bool backingShown = backing->activeSelf();
    prefs.setInt(GameConstants::unlockedLevelNo, 5);
    prefs.setInt(GameConstants::unlockedLevelNo2, 3);
    // Each grid has its own refresh, so both calls are needed before both grids are checked.
    m->checkForLockedImagesOfLevels();
    m->checkForLockedImagesOfLevelsNight();
    EXPECT_EQ(m->unlockedLevelNo, 5);
    EXPECT_EQ(m->unlockedLevelNo2, 3);
    expectGrid(m->levelsParent, dayLevels, 5, "day");
    expectGrid(m->levelsParentNight, nightLevels, 3, "night");
    EXPECT_EQ(backing->activeSelf(), backingShown);
    EXPECT_EQ(backing->componentCount(), 1u); // its layout only: no button, no shine
}

// Being enabled is not the same as shining: this opens the day grid and checks that levels 1 and 2
// shine while locked level 3 neither shines nor shows its shine layer.
TEST_F(LevelSelectionFixture, UnlockedButtonsShineOnceTheirGridShows) {
    prefs.setInt(GameConstants::unlockedLevelNo, 2);
    open();
    press("ModePanel/LevelsModeButton");
    press("DayNightPanel/DayModeButton");
    frames(2);
    EXPECT_TRUE(at(dayLevel(1))->getComponent<ShineEffect>()->shining());
    EXPECT_TRUE(at(dayLevel(2))->getComponent<ShineEffect>()->shining());
    EXPECT_FALSE(at(dayLevel(3))->getComponent<ShineEffect>()->shining());
    EXPECT_FALSE(shows(at(dayLevel(3))->getComponent<ShineEffect>()->layer()));
}

TEST_F(LevelSelectionFixture, OnlyAGridTallerThanItsCardScrolls) {
    // Must be set before open(), because the fixture's scene builder reads the member when the
    // scene loads. The night grid keeps its six levels and so is expected to have no scroll view.
    dayLevels = LevelDataLoader::kMaxLevels;
    open();
    auto* dayScroll = at("LevelSelectionPanel/GridCard/Viewport")->getComponent<UiScrollView>();
    ASSERT_NE(dayScroll, nullptr);
    EXPECT_EQ(dayScroll->content, m->levelsParent);
    EXPECT_TRUE(dayScroll->vertical);
    EXPECT_EQ(at("LevelSelectionNightPanel/GridCard/Viewport")->getComponent<UiScrollView>(),
              nullptr);
    EXPECT_EQ(GameConstants::totalLevels, LevelDataLoader::kMaxLevels);
}

TEST_F(LevelSelectionFixture, TheShippedContentSetsTheLevelCount) {
    std::string error;
    auto levels = LevelDataLoader::load(std::string(PARKBAY_TEST_DATA) + "/levels.json", error);
    ASSERT_TRUE(levels) << error;
    std::ostringstream err;
    // Registers the scene again from the content folder, so the open() below no longer builds the
    // fixture's six-level grids. Problems are written to the stream, which must still be empty at
    // the end.
    ASSERT_TRUE(LevelSelectionSceneBuilder::registerScene(engine, PARKBAY_TEST_DATA, &ads, err));
    open();
    EXPECT_EQ(GameConstants::totalLevels, static_cast<int>(levels->day.size()));
    // One more than the night levels, for the child 0 that is not a button.
    EXPECT_EQ(m->levelsParentNight->childCount(), levels->night.size() + 1);
    EXPECT_TRUE(err.str().empty()) << err.str();
}

} // namespace
} // namespace pb::test
