// The "MainMenu" scene as the content builds it from the shipped cars and prices: the named
// slots the menu controller relies on, the first start's panels, the flow between its views,
// and every shown widget inside the screen at a desktop and two phone sizes.
#include "CarTestData.h"
#include "content/data/CarDataLoader.h"
#include "content/data/ShopDataLoader.h"
#include "content/models/CarMeshes.h"
#include "content/scenes/MainMenuSceneBuilder.h"
#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/HtmlColor.h"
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

// Builds the real menu scene in a test engine from the shipped JSON data and drives it as a player
// would, clicking widgets by their path and stepping frames. Tests first write any stored
// preferences or screen size, then call open(), which loads the scene and fills `m` with the live
// controller; until then `m` is null. After each press() they compare the controller's public
// slots, the widgets' texts and the stored preferences with the loaded cars and shop. The
// parameterised fixtures further down reuse this setup for the two ways out of the name entry and
// for several screen sizes.
class MainMenuScene : public EngineFixture {
  protected:
    FakeAdService ads;
    std::vector<CarData> cars;
    ShopData shop;
    MainMenuManager* m = nullptr;

    // The controller and services are reached through static instances that outlive a test, so
    // they are cleared before anything is built. Stored preferences are not touched here, which
    // lets a test call this again between views and keep what it stored.
    void SetUp() override {
        GameConstants::resetRunValues();
        AdsManager::instance.reset();
        AudioManager::instance.reset();
        MainMenuManager::instance.reset();
        std::string error;
        cars = *CarDataLoader::load(carDataDir() + "/cars.json", error);
        shop = *ShopDataLoader::load(carDataDir() + "/shop.json", error);
        // An empty scene is enough as the target of the play button, since the tests check just
        // the name of the active scene.
        engine.scenes().registerScene("LevelSelection", [](Engine&) {});
        // The builder runs when the scene is loaded, not when it is registered, and reads `cars`,
        // `shop` and `ads` through `this`. They must therefore stay alive and filled until open().
        engine.scenes().registerScene(MainMenuSceneBuilder::kSceneName, [this](Engine& e) {
            MainMenuSceneBuilder::build(e, cars, shop, &ads);
        });
    }

    // The controller is looked up again on each call, because a new load makes a new one and
    // pointers taken from the old scene no longer apply. A failed ASSERT leaves just this helper,
    // not the test that called it.
    void open() {
        engine.loadSceneNow(MainMenuSceneBuilder::kSceneName);
        frames(1);
        m = MainMenuManager::instance.get();
        ASSERT_NE(m, nullptr);
    }

    GameObject* at(const std::string& path) const { return objectAt(engine, path); }

    // The frame after the click lets the scene act on it before the caller looks at the result.
    void press(const std::string& path) {
        ASSERT_TRUE(clickAt(engine, path, true));
        frames(1);
    }

    // An object counts as shown when it and all its parents are active, so a button that is
    // switched on inside a hidden panel is not shown. Null counts as not shown too.
    static bool shows(const GameObject* o) { return o && o->activeInHierarchy(); }
};

// Checks the controller's lists against the content data index by index: entry c of the vehicles,
// parts, names and prices must all describe cars[c], because the controller uses one car number
// for all of them.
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
            // The rims must hang below their own car, so that hiding the car hides them as well.
            // Each car starts with set 0 switched on, even while the car itself is off.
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
    // The field names count cars from 1 while the data counts from 0: Car2 is cars[1] and Car7 is
    // cars[6]. The paint index is the same on both sides.
    EXPECT_EQ(m->hexColorCodesCar2[1], cars[1].paints[1].color);
    EXPECT_EQ(m->hexCandyColorCodesCar7[3], cars[6].paints[3].candyColor);
    EXPECT_EQ(m->rimPricesForCar1, shop.rimPrices);
    EXPECT_EQ(m->paintPricesForCar1, shop.paintPrices);
    // Drags that miss every widget reach the orbit camera.
    GameObject* canvas = engine.findByName("Canvas");
    // The orbit control is looked up as the canvas's first child, so putting another child ahead
    // of it breaks this check.
    auto* orbit = canvas->child(0)->getComponent<RotateCamera>();
    ASSERT_NE(orbit, nullptr);
    EXPECT_EQ(orbit->cameraPivot, engine.findByName("CameraPivot"));
}

// Both panels are up at once on an empty store, and the steps follow the order a new player must
// take: accept, name, garage, play.
TEST_F(MainMenuScene, TheFirstStartAsksForPrivacyThenANameAndLeadsIntoTheGarage) {
    open();
    EXPECT_TRUE(shows(m->privacyPolicyPanel));
    EXPECT_TRUE(shows(m->nameData));
    // The name field is still empty, and an empty name cannot be confirmed.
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
    // `m` is not used after this press, because changing the scene unloads the menu together with
    // its controller.
    EXPECT_EQ(engine.scenes().activeScene(), "LevelSelection");
}

// The stored name is written, never read: a later start shows the header and the name entry as
// the scene builds them, and a name entered then is stored again.
TEST_F(MainMenuScene, ALaterStartShowsTheHeaderAsBuiltAndNeitherFirstStartPanel) {
    // Stored before open(), since the panels checked below are the ones the scene's start decides
    // on.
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

// CANCEL and Esc leave the name entry as it was opened: the header, the welcome line, the
// stored name and the field's text (what the next opening shows) keep the name entered last.
struct WayOut {
    // Also becomes the end of the test's name, where GoogleTest accepts letters, digits and
    // underscores but no spaces.
    const char* name;
    bool escKey; // else the CANCEL button
};

// The base fixture is not parameterised, so the parameter comes in through WithParamInterface,
// which TEST_P needs beside the test class.
class NameEntryWayOut : public MainMenuScene, public ::testing::WithParamInterface<WayOut> {
  protected:
    // Esc is held for one frame and released for another, so that a second leave() in the same
    // test is a new key press and not a key still held down.
    void leave() {
        if (GetParam().escKey) {
            engine.input().pressKey(Key::Escape);
            frames(1);
            engine.input().releaseKey(Key::Escape);
            frames(1);
        } else {
            press("Canvas/NameData/Card/CancelButton");
        }
    }
};

TEST_P(NameEntryWayOut, LeavesTheNameAsItWasBeforeAndAfterANameIsEntered) {
    prefs.setInt("PrivacyPolicyAccept", 1);
    open();
    // Before any name: back to the header as built and an empty field.
    press("Canvas/BottomButtons/PlayerHeader");
    m->inputName->type("Zed");
    leave();
    EXPECT_FALSE(shows(m->nameData));
    EXPECT_FALSE(shows(m->letsGoButton));
    EXPECT_EQ(m->playerNameTextInHeader->text, "PLAYER");
    EXPECT_EQ(m->welcomeText->text, "Tap to enter your name");
    // Asks for the key and not its value, since an empty stored name would also be wrong: leaving
    // must write nothing.
    EXPECT_FALSE(prefs.hasKey("UserName"));
    press("Canvas/BottomButtons/PlayerHeader");
    EXPECT_EQ(m->inputName->text, "");
    EXPECT_FALSE(m->enterButton->getComponent<UiButton>()->interactable);

    // After a name: typing another and leaving keeps the first everywhere.
    m->inputName->type("Ann");
    press("Canvas/NameData/Card/EnterButton");
    press("Canvas/BottomButtons/PlayerHeader");
    // The field opens with the stored "Ann"; one backspace leaves "An" and typing "ita" makes
    // "Anita". That text must be gone after leaving, from the field as well as from the header and
    // the store.
    m->inputName->backspace();
    m->inputName->type("ita");
    leave();
    EXPECT_FALSE(shows(m->nameData));
    EXPECT_EQ(m->playerNameTextInHeader->text, "Ann");
    EXPECT_EQ(m->welcomeText->text, "Welcome Ann To The Game.");
    EXPECT_EQ(prefs.getString("UserName"), "Ann");
    press("Canvas/BottomButtons/PlayerHeader");
    EXPECT_EQ(m->inputName->text, "Ann");
    EXPECT_TRUE(m->enterButton->getComponent<UiButton>()->interactable);
}

INSTANTIATE_TEST_SUITE_P(Ways, NameEntryWayOut,
                         ::testing::Values(WayOut{"CancelButton", false}, WayOut{"EscKey", true}),
                         [](const auto& test) { return std::string(test.param.name); });

// On a first start the name entry is already open behind the privacy notice. Esc must not reach it
// while the notice is up, and must close it once the notice has been accepted.
TEST_F(MainMenuScene, EscWaitsForThePrivacyNoticeInFrontOfTheFirstNameEntry) {
    open();
    ASSERT_TRUE(shows(m->privacyPolicyPanel));
    engine.input().pressKey(Key::Escape);
    frames(1);
    engine.input().releaseKey(Key::Escape);
    frames(1);
    EXPECT_TRUE(shows(m->nameData)) << "closed behind the notice";
    press("Canvas/PrivacyPolicyPanel/Card/AcceptButton");
    engine.input().pressKey(Key::Escape);
    frames(1);
    EXPECT_FALSE(shows(m->nameData));
    EXPECT_EQ(m->playerNameTextInHeader->text, "PLAYER");
}

// The price tags on the swatches, as built: the shop's figures on the items a new player's car
// lacks, none on the ones it has, each inside its own swatch and big enough to read on a phone
// held sideways.
TEST_F(MainMenuScene, TheSwatchesOfItemsTheCarLacksShowTheirPricesLegibly) {
    prefs.setInt("PrivacyPolicyAccept", 1);
    // Set before open() so that the scene is built and laid out at the size of a phone held
    // sideways.
    engine.ui().setScreenSize({915, 412});
    open();
    press("Canvas/StatsPanel/CustomiseButton");
    struct Tab {
        const char* tab;
        const std::vector<UpgradePanelSlots::PriceTag>* tags;
        const std::vector<float>* prices;
    };
    // These point into the live controller and the shop data, so the table can be filled only
    // after open(). Paint group 0 belongs to the car on the turntable.
    const Tab tabs[] = {
        {"Canvas/UpgradePanel/RIMSTab", &m->swatches.rimPrices, &shop.rimPrices},
        {"Canvas/UpgradePanel/PAINTTab", &m->swatches.paintGroups[0].prices, &shop.paintPrices}};
    for (const Tab& t : tabs) {
        SCOPED_TRACE(t.tab);
        press(t.tab);
        ASSERT_EQ(t.tags->size(), t.prices->size());
        std::vector<Rect> shown;
        for (std::size_t i = 0; i < t.tags->size(); ++i) {
            const UpgradePanelSlots::PriceTag& tag = (*t.tags)[i];
            ASSERT_TRUE(tag.tag && tag.figure) << i;
            EXPECT_EQ(shows(tag.tag), i != 0) << i << ": only item 0 comes with the car";
            if (i == 0)
                continue;
            // Prices are floats but are shown as whole numbers; without the cast, std::to_string
            // would add six decimals.
            EXPECT_EQ(tag.figure->text, std::to_string(static_cast<int>((*t.prices)[i])));
            const Rect box = engine.ui().worldRect(*tag.tag);
            const Rect figure = engine.ui().worldRect(tag.figure->gameObject());
            // The rectangles are parallel to the axes, so holding two opposite corners means
            // holding the whole figure.
            EXPECT_TRUE(box.contains(figure.min) && box.contains(figure.max)) << i;
            const Rect swatch = engine.ui().worldRect(*tag.tag->parent());
            // y grows downwards on the screen, so a top edge greater than the swatch's centre puts
            // the whole tag in the lower half.
            EXPECT_GT(box.min.y, swatch.center().y) << i << ": along the swatch's foot";
            // Two tags overlap when their ranges cross on both axes. Tags spanning x 0 to 40 and
            // 40 to 80 merely touch, as 40 < 40 is false, and pass. Checking against the tags
            // already seen covers each pair once.
            for (const Rect& other : shown)
                EXPECT_FALSE(box.min.x < other.max.x && other.min.x < box.max.x &&
                             box.min.y < other.max.y && other.min.y < box.max.y)
                    << i << " runs into another tag";
            shown.push_back(box);
            // Font sizes are in canvas units, and the canvas scale turns them into screen pixels:
            // a size of 24 at a scale of 0.5 gives 12 and just passes.
            EXPECT_GE(tag.figure->fontSize * engine.ui().canvasScale(), 12.0f) << "pixels";
        }
    }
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
    // The taps start from the stored 75 and go once round the cycle, 50, 0, 100 and back to 75,
    // with 0 standing for AUTO. The last tap proves that the cycle closes.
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
    // The button's own flag and its visibility differ here: it is switched on, but a parent that
    // belongs to the garage view is off.
    EXPECT_TRUE(m->playButton->activeSelf()) << "the start shows it for the owned car";
    EXPECT_FALSE(shows(m->playButton)) << "but the main view does not";
    EXPECT_TRUE(shows(m->garageButton));
    press("Canvas/MainMenuBottomButtons/GarageButton");
    EXPECT_TRUE(shows(m->playButton));
    press("Canvas/StatsPanel/CustomiseButton");
    EXPECT_FALSE(shows(m->playButton)) << "not while customising";
}

// The cars off the turntable keep no geometry until the player browses to them; a car shown
// then wears its own body, glass, chassis, trim and tyres, and the rims and paint stored for it.
TEST_F(MainMenuScene, AGarageCarGetsItsOwnMeshesAndStoredLookWhenFirstBrowsedTo) {
    // The browsing below goes as far as index 2.
    ASSERT_GE(cars.size(), 3u);
    prefs.setInt("PrivacyPolicyAccept", 1);
    // Car 2 was left wearing rim 3 and paint 2; car 1 has never been dressed.
    for (const char* owned :
         {"UnlockedRimNo20", "UnlockedRimNo23", "UnlockedPaintNo20", "UnlockedPaintNo22"})
        prefs.setInt(owned, 1);
    // A key ends in the car's index followed by the item's, so No23 is car 2, item 3. The value 1
    // marks the item worn and 2 one that is owned but not worn.
    prefs.setInt("SelectedRimNo20", 2);
    prefs.setInt("SelectedRimNo23", 1);
    prefs.setInt("SelectedPaintNo20", 2);
    prefs.setInt("SelectedPaintNo22", 1);
    open();
    // Walks down from the car's root one name at a time, so "Paint/Body" finds Paint and then its
    // child Body. A missing object or renderer gives null, which callers check apart from a
    // renderer without a mesh.
    const auto renderer = [&](std::size_t c, const std::string& path) -> MeshRenderer* {
        GameObject* o = m->vehicles[c];
        std::stringstream names(path);
        for (std::string name; o && std::getline(names, name, '/');)
            o = o->findChild(name);
        return o ? o->getComponent<MeshRenderer>() : nullptr;
    };
    const std::vector<std::string> parts = {"Chassis", "Glass", "Paint/Trim", "Paint/Body",
                                            "Tyres/Tyre"};
    // Starts at 1 because car 0 is on the turntable and has its meshes already. The renderers must
    // exist on the other cars too; just their meshes wait.
    for (std::size_t c = 1; c < cars.size(); ++c)
        for (const std::string& part : parts) {
            ASSERT_NE(renderer(c, part), nullptr) << cars[c].name << " " << part;
            EXPECT_EQ(renderer(c, part)->mesh, nullptr) << cars[c].name << " " << part;
        }
    const auto firstBody = renderer(0, "Paint/Body")->mesh;
    ASSERT_NE(firstBody, nullptr) << "the car shown at the start has its meshes";

    struct Step {
        bool next;
        std::size_t shown;
        int rim, paint;
    };
    // Forward to cars 1 and 2, then back to 1 and 0. Car 2 must show its stored rim 3 and paint 2,
    // while cars 1 and 0, with nothing stored, fall back to item 0. Passing car 1 twice shows that
    // car 2's look does not stick to it.
    const Step steps[] = {{true, 1, 0, 0}, {true, 2, 3, 2}, {false, 1, 0, 0}, {false, 0, 0, 0}};
    for (const Step& step : steps) {
        step.next ? m->nextCarButtonClicked() : m->previousCarButtonClicked();
        frames(1);
        const CarData& car = cars[step.shown];
        SCOPED_TRACE(car.name);
        ASSERT_EQ(m->carNo, static_cast<int>(step.shown));
        EXPECT_TRUE(shows(m->vehicles[step.shown]));
        // The expected meshes are built here afresh from the same car data, so they are compared
        // by positions and indices and not by pointer.
        const auto wheels = CarMeshes::Wheels::of(car.handling);
        const struct {
            const char* path;
            std::shared_ptr<const Mesh> expected;
        } own[] = {{"Chassis", CarMeshes::chassis(car.look, wheels)},
                   {"Glass", CarMeshes::glass(car.look)},
                   {"Paint/Trim", CarMeshes::trim(car.look, wheels)},
                   {"Paint/Body", CarMeshes::body(car.look, wheels)}};
        for (const auto& part : own) {
            const MeshRenderer* r = renderer(step.shown, part.path);
            ASSERT_NE(r->mesh, nullptr) << part.path;
            EXPECT_EQ(r->mesh->positions, part.expected->positions) << part.path;
            EXPECT_EQ(r->mesh->indices, part.expected->indices) << part.path;
        }
        const GameObject& tyres = *m->vehicles[step.shown]->findChild("Tyres");
        const auto tyre = CarMeshes::tyre(car.handling.wheelRadius, car.handling.wheelWidth);
        ASSERT_EQ(tyres.childCount(), 4u);
        for (std::size_t w = 0; w < 4; ++w) {
            const auto& mesh = tyres.child(w)->getComponent<MeshRenderer>()->mesh;
            ASSERT_NE(mesh, nullptr) << "tyre " << w;
            EXPECT_EQ(mesh->positions, tyre->positions) << "tyre " << w;
        }
        const GarageCarSlots& slots = m->vehicleParts[step.shown];
        // Goes through all nine sets, so a second set left visible fails as surely as the right
        // one missing.
        for (int r = 0; r < 9; ++r)
            EXPECT_EQ(shows(slots.rimSets[static_cast<std::size_t>(r)]), r == step.rim) << r;
        for (std::size_t w = 0; w < 4; ++w)
            EXPECT_NE(slots.rimSets[static_cast<std::size_t>(step.rim)]
                          ->child(w)
                          ->getComponent<MeshRenderer>()
                          ->mesh,
                      nullptr);
        const auto paint = parseHtmlColor(car.paints[static_cast<std::size_t>(step.paint)].color);
        ASSERT_TRUE(paint.has_value());
        EXPECT_EQ(slots.body->material().color("_Color"), *paint);
    }
    // Compares the mesh pointer and not the contents: coming back to car 0 must reuse its mesh,
    // not build an equal one.
    EXPECT_EQ(renderer(0, "Paint/Body")->mesh, firstBody) << "a car shown again keeps its meshes";
    // The steps above went no further than car 2, so the cars from index 3 on must still be
    // without geometry.
    for (std::size_t c = 3; c < cars.size(); ++c)
        EXPECT_EQ(renderer(c, "Paint/Body")->mesh, nullptr) << cars[c].name << " never shown";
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
    // The presses of a view run in order, and each path must be visible by the time it is clicked,
    // which is why a tab comes before the swatches in its panel. The paint group's path holds the
    // car's name, so renaming that car in the data changes the path.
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
        // Each view starts from a freshly loaded menu, so the panels opened for one do not leak
        // into the next. The preferences stored before the loop stay in force for all of them.
        SetUp();
        engine.ui().setScreenSize(GetParam());
        open();
        for (const std::string& p : v.presses)
            press(p);
        // Comparing with an empty list, instead of asking whether it is empty, makes a failure
        // print the widgets that stick out.
        EXPECT_EQ(offScreen(engine), std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MainMenuOnScreen, ::testing::ValuesIn(checkedScreens()),
                         [](const auto& test) { return screenName(test.param); });

} // namespace
} // namespace pb::test
