// The wiring of the two menu scenes as the content builds them from the shipped files: every
// field their controllers rely on is filled on a first start and on a profile with progress and
// purchases, while the free shop, the garage and the level pages are walked through; and a field
// a builder forgets is named in the log when the scene starts.
#include "CarTestData.h"
#include "content/data/GameContentLoader.h"
#include "content/scenes/LevelSelectionSceneBuilder.h"
#include "content/scenes/MainMenuSceneBuilder.h"
#include "levelselect/LevelSelectionManager.h"
#include "menu/MainMenuManager.h"
#include "profile/GameConstants.h"
#include "profile/ProfileKeys.h"
#include "profile/SceneNames.h"
#include "services/AdsManager.h"
#include "services/AudioManager.h"
#include "support/EngineFixture.h"
#include "support/FakeAdService.h"

#include <functional>
#include <sstream>

namespace pb::test {
namespace {

class MenuWiring : public EngineFixture {
  protected:
    FakeAdService ads;

    void SetUp() override {
        GameConstants::resetRunValues();
        AdsManager::instance.reset();
        AudioManager::instance.reset();
        MainMenuManager::instance.reset();
        LevelSelectionManager::instance.reset();
        std::ostringstream err;
        auto content = GameContentLoader::load(engine, carDataDir(), err);
        ASSERT_NE(content, nullptr) << err.str();
        MainMenuSceneBuilder::registerScene(engine, content, &ads);
        LevelSelectionSceneBuilder::registerScene(engine, *content, &ads);
        engine.scenes().registerScene(SceneNames::gamePlay, [](Engine&) {});
    }

    // The log lines of the wiring check and of loads that named no scene.
    std::vector<std::string> wiringLines() const {
        std::vector<std::string> out;
        for (const std::string& line : services.logs)
            if (line.rfind("wiring:", 0) == 0 || line.rfind("scene:", 0) == 0)
                out.push_back(line);
        return out;
    }

    // The menu and its free shop, the garage with the next car, its customise panel and both
    // tabs, then level selection's pages up to each grid.
    void walkThroughMenus() {
        engine.loadSceneNow(SceneNames::mainMenu);
        frames(2);
        MainMenuManager* menu = MainMenuManager::instance.get();
        ASSERT_NE(menu, nullptr);
        menu->freeShopActive();
        frames(5);
        menu->freeShopDeactive();
        menu->onClickGarageButton();
        menu->nextCarButtonClicked();
        menu->upgradePanelActive();
        menu->rimsButtonClicked();
        menu->paintsButtonClicked();
        menu->upgradePanelDeactive();
        menu->OnClickPlayButton();
        frames(2);
        ASSERT_EQ(engine.scenes().activeScene(), SceneNames::levelSelection);
        LevelSelectionManager* levels = LevelSelectionManager::instance.get();
        ASSERT_NE(levels, nullptr);
        levels->SettingsPanelActive();
        levels->SettingsPanelDeactive();
        levels->levelsModeButtonClicked();
        levels->dayModeButtonClicked();
        levels->backButtonOfLevelSelectionClicked();
        levels->nightModeButtonClicked();
        levels->backButtonOfLevelSelectionClicked();
        frames(2);
    }
};

TEST_F(MenuWiring, EveryFieldIsWiredOnAFirstStart) {
    walkThroughMenus();
    EXPECT_EQ(wiringLines(), std::vector<std::string>{});
}

TEST_F(MenuWiring, EveryFieldIsWiredOnAProfileWithProgressAndPurchases) {
    prefs.setInt(GameConstants::privacyPolicyAccept, 1);
    prefs.setString(GameConstants::userName, "Ada");
    prefs.setInt(GameConstants::totalGold, 123456);
    for (const char* key : {GameConstants::isVibrating, GameConstants::isMusicOn,
                            GameConstants::isSoundOn, GameConstants::quailityLow})
        prefs.setInt(key, 2);
    prefs.setInt(GameConstants::buttonControls, 1);
    prefs.setInt(GameConstants::unlockedLevelNo, 7);
    prefs.setInt(GameConstants::unlockedLevelNo2, 3);
    prefs.setInt(GameConstants::freeModeUnlock, 1);
    prefs.setInt(GameConstants::nightModeUnlock, 1);
    for (int car = 0; car < 3; ++car) {
        prefs.setInt(ProfileKeys::carKey(GameConstants::unlockedCarNo, car), 1);
        for (int item = 0; item < 3; ++item) {
            prefs.setInt(ProfileKeys::itemKey(GameConstants::unlockedRimNo, car, item), 1);
            prefs.setInt(ProfileKeys::itemKey(GameConstants::unlockedPaintNo, car, item), 1);
        }
        prefs.setInt(ProfileKeys::itemKey(GameConstants::selectedRimNo, car, 2), 1);
        prefs.setInt(ProfileKeys::itemKey(GameConstants::selectedPaintNo, car, 1), 1);
    }
    prefs.setInt(GameConstants::selectedCarNo, 1);
    prefs.setInt("Pack3", 2);
    walkThroughMenus();
    EXPECT_EQ(wiringLines(), std::vector<std::string>{});
}

// A field emptied after the builder ran and before the controller's start, as a builder that
// forgot it would leave it.
struct ForgottenField {
    const char* scene;
    std::function<void(Engine&)> forget;
    const char* line;
};

class ForgottenFields : public MenuWiring, public ::testing::WithParamInterface<int> {};

const ForgottenField kForgotten[] = {
    {SceneNames::mainMenu,
     [](Engine& e) { e.findComponent<MainMenuManager>()->settingsPanel = nullptr; },
     "wiring: MainMenu: MainMenuManager.settingsPanel is not wired"},
    {SceneNames::mainMenu,
     [](Engine& e) { e.findComponent<MainMenuManager>()->toggles.musicOnButton = nullptr; },
     "wiring: MainMenu: MainMenuManager.musicOnButton is not wired"},
    {SceneNames::mainMenu,
     [](Engine& e) { e.findComponent<MainMenuManager>()->swatches.paintGroups[1].group = nullptr; },
     "wiring: MainMenu: MainMenuManager.swatches.paintGroups is not wired"},
    {SceneNames::levelSelection,
     [](Engine& e) {
         e.findComponent<LevelSelectionManager>()->watchVideoToUnlockNighModePanel = nullptr;
     },
     "wiring: LevelSelection: LevelSelectionManager.watchVideoToUnlockNighModePanel is not "
     "wired"},
    {SceneNames::levelSelection,
     [](Engine& e) {
         e.findComponent<LevelSelectionManager>()->toggles.vibrateOffButton = nullptr;
     },
     "wiring: LevelSelection: LevelSelectionManager.vibrateOffButton is not wired"},
};

TEST_P(ForgottenFields, AreNamedWhenTheSceneStarts) {
    const ForgottenField& c = kForgotten[GetParam()];
    engine.loadSceneNow(c.scene);
    c.forget(engine);
    frames(1);
    EXPECT_EQ(wiringLines(), std::vector<std::string>{c.line});
}

INSTANTIATE_TEST_SUITE_P(Menus, ForgottenFields,
                         ::testing::Range(0, static_cast<int>(std::size(kForgotten))));

TEST_F(MenuWiring, ALoadOfAnUnknownSceneIsLoggedAndChangesNothing) {
    engine.loadSceneNow(SceneNames::mainMenu);
    frames(1);
    EXPECT_FALSE(engine.scenes().load("MainMneu"));
    frames(1);
    EXPECT_EQ(engine.scenes().activeScene(), SceneNames::mainMenu);
    EXPECT_TRUE(services.logged("scene: no scene named 'MainMneu'"));
}

} // namespace
} // namespace pb::test
