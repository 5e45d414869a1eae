// The "MainMenu" scene as the content builds it from the shipped cars and prices: the named
// slots the menu controller relies on, the first start's panels, the flow between its views,
// and every shown widget inside the screen at a desktop and two phone sizes.
#include "CarTestData.h"
#include "content/data/CarDataLoader.h"
#include "content/data/ShopDataLoader.h"
#include "content/scenes/MainMenuSceneBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiInputField.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "menu/MainMenuManager.h"
#include "menu/RotateCamera.h"
#include "profile/GameConstants.h"
#include "services/AdsManager.h"
#include "services/AudioManager.h"
#include "support/EngineFixture.h"
#include "support/FakeAdService.h"
#include "support/OnScreen.h"
#include "support/UiPath.h"

namespace pb::test {
namespace {

class MainMenuScene : public EngineFixture {
  protected:
    FakeAdService ads;
    std::vector<CarData> cars;
    ShopData shop;
    MainMenuManager* m = nullptr;

    void SetUp() override {
        GameConstants::resetRunValues();
        AdsManager::instance.reset();
        AudioManager::instance.reset();
        MainMenuManager::instance.reset();
        std::string error;
        cars = *CarDataLoader::load(carDataDir() + "/cars.json", error);
        shop = *ShopDataLoader::load(carDataDir() + "/shop.json", error);
        engine.scenes().registerScene("LevelSelection", [](Engine&) {});
        engine.scenes().registerScene(MainMenuSceneBuilder::kSceneName, [this](Engine& e) {
            MainMenuSceneBuilder::build(e, cars, shop, &ads);
        });
    }

    void open() {
        engine.loadSceneNow(MainMenuSceneBuilder::kSceneName);
        frames(1);
        m = MainMenuManager::instance.get();
        ASSERT_NE(m, nullptr);
    }

    GameObject* at(const std::string& path) const { return objectAt(engine, path); }

    void press(const std::string& path) {
        ASSERT_TRUE(clickAt(engine, path, true));
        frames(1);
    }

    static bool shows(const GameObject* o) { return o && o->activeInHierarchy(); }
};

TEST_F(MainMenuScene, CarsAndSwatchesFillTheSlotsTheControllerUses) {
    open();
    ASSERT_EQ(m->vehicles.size(), cars.size());
    ASSERT_EQ(m->vehicleParts.size(), cars.size());
    for (std::size_t c = 0; c < cars.size(); ++c) {
        SCOPED_TRACE(cars[c].name);
        GameObject& model = *m->vehicles[c];
        const GarageCarSlots& parts = m->vehicleParts[c];
        EXPECT_EQ(model.activeSelf(), c == 0) << "only the chosen car is on the turntable";
        ASSERT_EQ(parts.rimSets.size(), 9u);
        for (std::size_t r = 0; r < 9; ++r) {
            EXPECT_TRUE(parts.rimSets[r]->isDescendantOf(model)) << "rim " << r;
            EXPECT_EQ(parts.rimSets[r]->activeSelf(), r == 0) << "rim " << r;
        }
        ASSERT_NE(parts.body, nullptr);
        EXPECT_TRUE(parts.body->gameObject().isDescendantOf(model));
        EXPECT_TRUE(parts.body->material().hasColor("_Color"));
        EXPECT_TRUE(parts.body->material().hasColor("_CandyColor"));
        EXPECT_EQ(m->vehicleNames[c], cars[c].name);
        EXPECT_EQ(m->carPrice[c], static_cast<float>(cars[c].price));
    }
    ASSERT_EQ(m->swatches.rimPadlocks.size(), 9u);
    for (GameObject* padlock : m->swatches.rimPadlocks)
        EXPECT_TRUE(padlock->isDescendantOf(*m->rimsPanel));
    ASSERT_EQ(m->swatches.paintGroups.size(), cars.size());
    for (const UpgradePanelSlots::PaintGroup& group : m->swatches.paintGroups) {
        EXPECT_TRUE(group.group->isDescendantOf(*m->paintsPanel));
        ASSERT_EQ(group.padlocks.size(), 4u);
        for (GameObject* padlock : group.padlocks)
            EXPECT_TRUE(padlock->isDescendantOf(*group.group));
    }
    EXPECT_EQ(m->hexColorCodesCar2[1], cars[1].paints[1].color);
    EXPECT_EQ(m->hexCandyColorCodesCar7[3], cars[6].paints[3].candyColor);
    EXPECT_EQ(m->rimPricesForCar1, shop.rimPrices);
    EXPECT_EQ(m->paintPricesForCar1, shop.paintPrices);
    // Drags that miss every widget reach the orbit camera.
    GameObject* canvas = engine.findByName("Canvas");
    auto* orbit = canvas->child(0)->getComponent<RotateCamera>();
    ASSERT_NE(orbit, nullptr);
    EXPECT_EQ(orbit->cameraPivot, engine.findByName("CameraPivot"));
}

TEST_F(MainMenuScene, TheFirstStartAsksForPrivacyThenANameAndLeadsIntoTheGarage) {
    open();
    EXPECT_TRUE(shows(m->privacyPolicyPanel));
    EXPECT_TRUE(shows(m->nameData));
    EXPECT_FALSE(m->enterButton->getComponent<UiButton>()->interactable);
    press("Canvas/PrivacyPolicyPanel/Card/AcceptButton");
    EXPECT_FALSE(shows(m->privacyPolicyPanel));
    m->inputName->type("Ann");
    press("Canvas/NameData/Card/EnterButton");
    EXPECT_FALSE(shows(m->nameData));
    EXPECT_EQ(at("Canvas/BottomButtons/PlayerHeader/Welcome")->getComponent<UiText>()->text,
              "Welcome Ann To The Game.");
    press("Canvas/BottomButtons/LetsGoButton");
    EXPECT_FALSE(shows(m->letsGoButton));
    EXPECT_TRUE(shows(m->nextPreviousButtons));
    EXPECT_FALSE(shows(m->bottomButtons));
    EXPECT_TRUE(shows(m->playButton));
    press("Canvas/MainMenuBottomButtons/NextPreviousButtons/PlayButton");
    EXPECT_EQ(engine.scenes().activeScene(), "LevelSelection");
}

// The stored name is written, never read: a later start shows the header and the name entry as
// the scene builds them, and a name entered then is stored again.
TEST_F(MainMenuScene, ALaterStartShowsTheHeaderAsBuiltAndNeitherFirstStartPanel) {
    prefs.setInt("PrivacyPolicyAccept", 1);
    prefs.setString("UserName", "Ann");
    open();
    EXPECT_FALSE(shows(m->privacyPolicyPanel));
    EXPECT_FALSE(shows(m->nameData));
    EXPECT_EQ(m->playerNameTextInHeader->text, "PLAYER");
    EXPECT_EQ(m->welcomeText->text, "Tap to enter your name");
    press("Canvas/BottomButtons/PlayerHeader");
    EXPECT_TRUE(shows(m->nameData));
    EXPECT_EQ(m->inputName->text, "");
    EXPECT_FALSE(m->enterButton->getComponent<UiButton>()->interactable);

    m->inputName->type("Bo");
    press("Canvas/NameData/Card/EnterButton");
    EXPECT_EQ(m->playerNameTextInHeader->text, "Bo");
    EXPECT_EQ(prefs.getString("UserName"), "Bo");
}

TEST_F(MainMenuScene, TheRenderScaleButtonShowsTheStoredChoiceAndCyclesIt) {
    prefs.setInt("PrivacyPolicyAccept", 1);
    prefs.setInt("RenderScale", 75);
    open();
    m->SettingsPanelActive();
    frames(1);
    const std::string button = "Canvas/SettingsPanel/Card/Graphics/RenderScaleButton";
    ASSERT_TRUE(shows(at(button)));
    const UiText* label = at(button)->getComponentInChildren<UiText>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "75%");
    const struct {
        int stored;
        const char* shown;
    } taps[] = {{50, "50%"}, {0, "AUTO"}, {100, "100%"}, {75, "75%"}};
    for (const auto& t : taps) {
        press(button);
        EXPECT_EQ(prefs.getInt("RenderScale"), t.stored);
        EXPECT_EQ(label->text, t.shown);
    }
}

TEST_F(MainMenuScene, DriveIsOnlyEverSeenInTheGarage) {
    prefs.setInt("PrivacyPolicyAccept", 1);
    open();
    EXPECT_TRUE(m->playButton->activeSelf()) << "the start shows it for the owned car";
    EXPECT_FALSE(shows(m->playButton)) << "but the main view does not";
    EXPECT_TRUE(shows(m->garageButton));
    press("Canvas/MainMenuBottomButtons/GarageButton");
    EXPECT_TRUE(shows(m->playButton));
    press("Canvas/StatsPanel/CustomiseButton");
    EXPECT_FALSE(shows(m->playButton)) << "not while customising";
}

// Every widget shown must sit inside the screen, whatever its shape.
struct View {
    const char* name;
    std::vector<std::string> presses; // from the main view
};

class MainMenuOnScreen : public MainMenuScene, public ::testing::WithParamInterface<glm::vec2> {};

TEST_P(MainMenuOnScreen, EveryShownWidgetOfEveryViewIsInsideTheScreen) {
    prefs.setInt("PrivacyPolicyAccept", 1);
    prefs.setInt("TotalGold", 100000);
    const std::vector<View> views = {
        {"main", {}},
        {"garage", {"Canvas/MainMenuBottomButtons/GarageButton"}},
        {"car for sale",
         {"Canvas/MainMenuBottomButtons/GarageButton",
          "Canvas/MainMenuBottomButtons/NextPreviousButtons/NextButton"}},
        {"rims",
         {"Canvas/StatsPanel/CustomiseButton", "Canvas/UpgradePanel/RIMSTab",
          "Canvas/UpgradePanel/RimsPanel/Rim5"}},
        {"paints",
         {"Canvas/StatsPanel/CustomiseButton", "Canvas/UpgradePanel/PAINTTab",
          "Canvas/UpgradePanel/PaintsPanel/Pip/Paint2"}},
        {"free shop", {"Canvas/MainMenuBottomButtons/FreeCoinsButton"}},
        {"settings", {"Canvas/TopBar/SettingsButton"}},
        {"quit", {"Canvas/TopBar/ExitButton"}},
        {"name", {"Canvas/BottomButtons/PlayerHeader"}},
    };
    for (const View& v : views) {
        SCOPED_TRACE(v.name);
        SetUp();
        engine.ui().setScreenSize(GetParam());
        open();
        for (const std::string& p : v.presses)
            press(p);
        EXPECT_EQ(offScreen(engine), std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MainMenuOnScreen, ::testing::ValuesIn(checkedScreens()),
                         [](const auto& test) { return screenName(test.param); });

} // namespace
} // namespace pb::test
