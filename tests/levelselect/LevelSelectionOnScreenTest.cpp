// Every panel of level selection inside the screen at a desktop window and a phone held either
// way round, with the shipped 20 levels a grid.
#include "LevelSelectionFixture.h"
#include "support/OnScreen.h"

namespace pb::test {
namespace {

class LevelSelectionOnScreen : public LevelSelectionFixture,
                               public ::testing::WithParamInterface<glm::vec2> {};

TEST_P(LevelSelectionOnScreen, EveryShownWidgetOfEveryPanelIsInsideTheScreen) {
    dayLevels = nightLevels = 20;
    const std::vector<std::pair<const char*, std::vector<std::string>>> views = {
        {"mode", {}},
        {"day or night", {"ModePanel/LevelsModeButton"}},
        {"day levels", {"ModePanel/LevelsModeButton", "DayNightPanel/DayModeButton"}},
        {"night offer", {"ModePanel/LevelsModeButton", "DayNightPanel/NightModeButton"}},
        {"free offer", {"ModePanel/FreeModeButton"}},
        {"settings", {"TopBar/SettingsButton"}},
        {"quit", {"TopBar/ExitButton"}},
    };
    for (const auto& [name, presses] : views) {
        SCOPED_TRACE(name);
        engine.ui().setScreenSize(GetParam());
        open();
        for (const std::string& p : presses)
            press("Canvas/" + p);
        EXPECT_EQ(offScreen(engine), std::vector<std::string>{});
    }
    // The night grid, once night is unlocked.
    prefs.setInt(GameConstants::nightModeUnlock, 1);
    open();
    press("Canvas/ModePanel/LevelsModeButton");
    press("Canvas/DayNightPanel/NightModeButton");
    ASSERT_TRUE(shows(m->levelSelectionNightPanel));
    EXPECT_EQ(offScreen(engine), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelSelectionOnScreen, ::testing::ValuesIn(checkedScreens()),
                         [](const auto& test) { return screenName(test.param); });

} // namespace
} // namespace pb::test
