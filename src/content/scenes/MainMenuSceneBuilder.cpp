#include "content/scenes/MainMenuSceneBuilder.h"

#include "content/data/GameContentLoader.h"
#include "content/models/CarMeshes.h"
#include "content/models/GarageCarBuilder.h"
#include "content/scenes/AdServiceBuilder.h"
#include "content/scenes/AudioServiceBuilder.h"
#include "content/scenes/FreeShopUiBuilder.h"
#include "content/scenes/GarageStageBuilder.h"
#include "content/scenes/GarageUiBuilder.h"
#include "content/scenes/MenuKit.h"
#include "content/scenes/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScaleChoice.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiInputField.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "menu/MainMenuManager.h"
#include "menu/RotateCamera.h"
#include "platform/ShineEffect.h"
#include "profile/GameConstants.h"

namespace pb {
namespace {

using glm::vec2;
using glm::vec4;

constexpr auto node = &UiKit::node;
constexpr auto full = &UiKit::full;
constexpr auto rounded = &UiKit::rounded;

// The parts of a garage car the menu changes, by the names GarageCarBuilder gives them.
GarageCarSlots carParts(GameObject& model) {
    GarageCarSlots parts;
    GameObject* paint = model.findChild("Paint");
    GameObject* body = paint ? paint->findChild("Body") : nullptr;
    parts.body = body ? body->getComponent<MeshRenderer>() : nullptr;
    if (GameObject* rims = model.findChild("Rims"))
        for (int r = 0; r < CarMeshes::kRimVariants; ++r)
            parts.rimSets.push_back(rims->findChild("RimSet" + std::to_string(r)));
    return parts;
}

// The data lists of the cars, in the form the menu controller keeps them.
void fillCarLists(MainMenuManager& m, const std::vector<CarData>& cars, const ShopData& shop) {
    using Codes = std::vector<std::string> MainMenuManager::*;
    static constexpr Codes kBody[] = {
        &MainMenuManager::hexColorCodesCar1, &MainMenuManager::hexColorCodesCar2,
        &MainMenuManager::hexColorCodesCar3, &MainMenuManager::hexColorCodesCar4,
        &MainMenuManager::hexColorCodesCar5, &MainMenuManager::hexColorCodesCar6,
        &MainMenuManager::hexColorCodesCar7, &MainMenuManager::hexColorCodesCar8,
        &MainMenuManager::hexColorCodesCar9, &MainMenuManager::hexColorCodesCar10};
    static constexpr Codes kCandy[] = {
        &MainMenuManager::hexCandyColorCodesCar1, &MainMenuManager::hexCandyColorCodesCar2,
        &MainMenuManager::hexCandyColorCodesCar3, &MainMenuManager::hexCandyColorCodesCar4,
        &MainMenuManager::hexCandyColorCodesCar5, &MainMenuManager::hexCandyColorCodesCar6,
        &MainMenuManager::hexCandyColorCodesCar7, &MainMenuManager::hexCandyColorCodesCar8,
        &MainMenuManager::hexCandyColorCodesCar9, &MainMenuManager::hexCandyColorCodesCar10};
    for (std::size_t c = 0; c < cars.size(); ++c) {
        const CarData& car = cars[c];
        m.vehicleNames.push_back(car.name);
        m.engine.push_back(car.stats.engine);
        m.grip.push_back(car.stats.grip);
        m.nitro.push_back(car.stats.nitro);
        m.carPrice.push_back(static_cast<float>(car.price));
        // The first ten cars keep their named lists; every later car has its own entry too.
        const bool named = c < static_cast<std::size_t>(MainMenuManager::kColourCars);
        std::vector<std::string>& body =
            named ? m.*kBody[c] : m.hexColorCodesMoreCars.emplace_back();
        std::vector<std::string>& candy =
            named ? m.*kCandy[c] : m.hexCandyColorCodesMoreCars.emplace_back();
        for (const CarData::Paint& paint : car.paints) {
            body.push_back(paint.color);
            candy.push_back(paint.candyColor);
        }
    }
    m.rimPricesForCar1 = shop.rimPrices;
    m.paintPricesForCar1 = shop.paintPrices;
}

// The player's name and welcome line in the top left; a tap opens the name entry again. Every
// start shows them as built here: the stored name is kept but never read back.
void buildHeader(Engine& e, MainMenuManager& m, GameObject& bar) {
    GameObject& card = node(e, "PlayerHeader", bar, {0, 0}, {360, 90}, {640, 130});
    // Held upright the top row has room up to the settings button: the welcome line takes it,
    // so a name of a few letters keeps it on one line.
    card.getComponent<UiRect>()->portraitAt({0, 0}, {410, 90}, {730, 130});
    rounded(card, MenuKit::kPanel, 65.0f);
    card.addComponent<UiButton>().onClick([&m] {
        m.buttonClickSoundPlay();
        m.nameData->setActive(true);
    });
    GameObject& avatar = node(e, "Avatar", card, {0, 0.5f}, {65, 0}, {100, 100});
    avatar.addComponent<UiImage>(MenuKit::kBlue).shape = UiImage::Shape::Circle;
    avatar.getComponent<UiImage>()->raycastTarget = false;
    MenuKit::icon(e, avatar, {0.5f, 0.5f}, {0, 0}, 64, "user");
    UiText& name = MenuKit::text(e, card, {0, 0}, {360, 45}, {460, 56}, "PLAYER", 46.0f);
    name.align = UiText::Align::Left;
    UiText& welcome = MenuKit::text(e, card, {0, 0}, {360, 92}, {460, 36}, "Tap to enter your name",
                                    26.0f, MenuKit::kSoft);
    welcome.align = UiText::Align::Left;
    name.gameObject().getComponent<UiRect>()->portraitAt({0, 0}, {400, 45}, {560, 56});
    welcome.gameObject().getComponent<UiRect>()->portraitAt({0, 0}, {400, 92}, {560, 36});
    name.gameObject().name = "PlayerName";
    welcome.gameObject().name = "Welcome";
    m.playerNameTextInHeader = &name;
    m.welcomeText = &welcome;
}

// The main view's own widgets: the name header, the title and the links under the header.
void buildMainView(Engine& e, MainMenuManager& m, GameObject& canvas) {
    GameObject& view = full(e, "BottomButtons", canvas);
    buildHeader(e, m, view);
    // Held upright the header and the links fill the top, so the title goes below them.
    MenuKit::text(e, view, {0.5f, 0}, {0, 95}, {800, 120}, "PARKBAY", 104.0f, MenuKit::kGold)
        .gameObject()
        .getComponent<UiRect>()
        ->portraitAt({0.5f, 0}, {0, 400}, {800, 120});
    MenuKit::text(e, view, {0.5f, 0}, {0, 175}, {900, 50}, "Park it like you mean it", 34.0f,
                  MenuKit::kSoft)
        .gameObject()
        .getComponent<UiRect>()
        ->portraitAt({0.5f, 0}, {0, 480}, {900, 50});
    MenuKit::iconButton(e, "RateButton", view, {0, 0}, {95, 230}, "heart", [&m] { m.rateUs(); });
    MenuKit::iconButton(e, "MoreAppsButton", view, {0, 0}, {235, 230}, "apps",
                        [&m] { m.moreAppsButtonClicked(); });
    MenuKit::iconButton(e, "PrivacyButton", view, {0, 0}, {375, 230}, "shield",
                        [&m] { m.privacyPolicyButtonClicked(); });
    // Shown once a name is entered; it belongs to the main view, under every panel.
    GameObject& go = MenuKit::button(e, "LetsGoButton", view, {0.5f, 1}, {0, -300}, {520, 150},
                                     MenuKit::kOrange, "", [&m] { m.letsGoButtonClicked(); });
    MenuKit::icon(e, go, {0, 0.5f}, {85, 0}, 80, "car");
    MenuKit::text(e, go, {0.5f, 0.5f}, {45, 0}, {380, 120}, "LET'S GO!", 66.0f);
    go.addComponent<ShineEffect>();
    go.setActive(false);
    m.letsGoButton = &go;
    m.bottomButtons = &view;
}

// A wide bottom-bar button with an icon on the left of its caption.
GameObject& barButton(Engine& e, const std::string& name, GameObject& bar, vec2 offset, vec4 color,
                      const std::string& sprite, const std::string& caption,
                      std::function<void()> onClick) {
    GameObject& b =
        MenuKit::button(e, name, bar, {1, 1}, offset, {400, 130}, color, "", std::move(onClick));
    MenuKit::icon(e, b, {0, 0.5f}, {75, 0}, 70, sprite);
    MenuKit::text(e, b, {0.5f, 0.5f}, {40, 0}, {280, 110}, caption, 58.0f);
    return b;
}

// The bar along the bottom, in both views (hidden while the customise panel is open): free coins
// on the left; on the right PLAY, which enters the garage, and in the garage the browsing arrows
// and DRIVE, which takes the shown car to level selection. DRIVE lives in the arrows' container,
// so it is only ever seen in the garage.
void buildBottomBar(Engine& e, MainMenuManager& m, GameObject& canvas) {
    GameObject& bar = full(e, "MainMenuBottomButtons", canvas);
    GameObject& shop = MenuKit::button(e, "FreeCoinsButton", bar, {0, 1}, {250, -105}, {420, 130},
                                       MenuKit::kOrange, "", [&m] { m.freeShopActive(); });
    MenuKit::icon(e, shop, {0, 0.5f}, {70, 0}, 70, "coin", MenuKit::kGold);
    MenuKit::text(e, shop, {0.5f, 0.5f}, {45, 0}, {310, 110}, "FREE COINS", 44.0f);
    m.garageButton = &barButton(e, "GarageButton", bar, {-240, -105}, MenuKit::kGreen, "play",
                                "PLAY", [&m] { m.onClickGarageButton(); });
    GarageUiBuilder::buildArrows(e, m, bar);
    GameObject& play = barButton(e, "PlayButton", *m.nextPreviousButtons, {-240, -105},
                                 MenuKit::kGreen, "car", "DRIVE", [&m] { m.OnClickPlayButton(); });
    play.addComponent<ShineEffect>();
    m.playButton = &play;
    m.mainMenuBottomButtons = &bar;
}

// The coins, settings and quit buttons in the top right, over both views.
void buildTopBar(Engine& e, MainMenuManager& m, GameObject& canvas) {
    GameObject& bar = full(e, "TopBar", canvas);
    GameObject& coins = node(e, "Coins", bar, {1, 0}, {-470, 80}, {300, 90});
    // Held upright the name header takes the top row's left: the coins go under the buttons.
    coins.getComponent<UiRect>()->portraitAt({1, 0}, {-200, 230}, {300, 90});
    rounded(coins, MenuKit::kPanel, 45.0f);
    MenuKit::icon(e, coins, {0, 0.5f}, {48, 0}, 64, "coin", MenuKit::kGold);
    UiText& gold =
        MenuKit::text(e, coins, {0.5f, 0.5f}, {30, 0}, {200, 80}, "0", 48.0f, MenuKit::kGold);
    gold.align = UiText::Align::Right;
    gold.gameObject().name = "TotalGold";
    m.totalGold = &gold;
    MenuKit::iconButton(e, "SettingsButton", bar, {1, 0}, {-235, 80}, "settings",
                        [&m] { m.SettingsPanelActive(); });
    MenuKit::iconButton(e, "ExitButton", bar, {1, 0}, {-95, 80}, "close",
                        [&m] { m.ExitPanelActive(); });
    GameObject& back =
        MenuKit::iconButton(e, "BackButtonOfVehicleSelection", bar, {0, 0}, {95, 80}, "left",
                            [&m] { m.backButtonOfVehicleSelectionClicked(); });
    back.setActive(false);
    m.backButtonOfVehicleSelection = &back;
}

// One option of the control-scheme choice: the selected look or the unselected one.
GameObject& controlOption(Engine& e, const std::string& name, GameObject& row, float x,
                          bool selected, const std::string& caption,
                          std::function<void()> onClick) {
    GameObject& b =
        MenuKit::button(e, name, row, {1, 0.5f}, {x, 0}, {230, 90},
                        selected ? MenuKit::kGreen : MenuKit::kGrey, caption, std::move(onClick));
    return b;
}

// The render scale beside the quality pair: each tap moves to the next choice (automatic, 100,
// 75, 50%), stores it and shows it; the renderer reads the stored choice every frame. It is grey
// with a "SCALE" caption over its value, so it does not read as a second selected quality.
void renderScaleButton(Engine& e, GameObject& row) {
    const int stored = RenderScaleChoice::fromStored(e.prefs().getInt(RenderScaleChoice::kKey));
    GameObject& b = MenuKit::button(e, "RenderScaleButton", row, {1, 0.5f}, {-385, 0}, {190, 90},
                                    MenuKit::kGrey, "", {});
    UiText* label = &MenuKit::text(e, b, {0.5f, 0.5f}, {0, 10}, {190, 50},
                                   RenderScaleChoice::label(stored), 34.0f);
    MenuKit::text(e, b, {0.5f, 0.5f}, {0, -26}, {190, 30}, "SCALE", 24.0f, MenuKit::kSoft);
    b.getComponent<UiButton>()->onClick([&e, label] {
        const int next = RenderScaleChoice::next(
            RenderScaleChoice::fromStored(e.prefs().getInt(RenderScaleChoice::kKey)));
        e.prefs().setInt(RenderScaleChoice::kKey, next);
        label->text = RenderScaleChoice::label(next);
    });
}

void buildSettings(Engine& e, MainMenuManager& m, GameObject& canvas) {
    GameObject& card = MenuKit::modal(e, "SettingsPanel", canvas, m.settingsPanel, {1100, 860},
                                      "SETTINGS", vec4(1.0f));
    // Held upright the card is as wide as the screen allows, so its rows keep their size.
    card.getComponent<UiRect>()->portraitAt({0.5f, 0.5f}, {0, 0}, {1020, 860});
    MenuKit::iconButton(e, "CloseButton", card, {1, 0}, {-70, 70}, "close",
                        [&m] { m.SettingsPanelDeactive(); });
    const char* captions[] = {"Vibration", "Music", "Sound", "Graphics", "Controls"};
    GameObject* rows[5];
    for (int k = 0; k < 5; ++k)
        rows[k] = &MenuKit::settingsRow(e, card, captions[k],
                                        220.0f + static_cast<float>(k) * MenuKit::kRowPitch);
    MenuKit::togglePair(
        e, *rows[0], m.toggles.vibrateOnButton, m.toggles.vibrateOffButton, "ON", "OFF",
        [&m] { m.VibrateOn(); }, [&m] { m.VibrateOff(); });
    MenuKit::togglePair(
        e, *rows[1], m.toggles.musicOnButton, m.toggles.musicOffButton, "ON", "OFF",
        [&m] { m.musicOn(); }, [&m] { m.musicOff(); });
    MenuKit::togglePair(
        e, *rows[2], m.toggles.soundOnButton, m.toggles.soundOffButton, "ON", "OFF",
        [&m] { m.soundOn(); }, [&m] { m.soundOff(); });
    // "LOW" shows while low quality is on; pressing either switches to the other.
    MenuKit::togglePair(
        e, *rows[3], m.toggles.lowQualityOnButton, m.toggles.lowQualityOffButton, "LOW", "HIGH",
        [&m] { m.lowQualityOnButtonClicked(); }, [&m] { m.lowQualityOffButtonClicked(); });
    m.toggles.lowQualityOnButton->getComponent<UiImage>()->color = MenuKit::kGrey;
    m.toggles.lowQualityOffButton->getComponent<UiImage>()->color = MenuKit::kBlue;
    m.toggles.lowQualityOnButton->setActive(false);
    m.toggles.lowQualityOffButton->setActive(true);
    renderScaleButton(e, *rows[3]);
    // The control scheme: each option has a selected and an unselected look at one spot.
    GameObject& row = *rows[4];
    auto buttons = [&m] { m.buttonsControllerButtonClicked(); };
    auto wheel = [&m] { m.steeringControllerButtonClicked(); };
    m.toggles.buttonsControlsButton =
        &controlOption(e, "ButtonsControls", row, -380, true, "BUTTONS", {});
    m.toggles.buttonsControlsButtonOff =
        &controlOption(e, "ButtonsControlsOff", row, -380, false, "BUTTONS", buttons);
    m.toggles.steerControlsButton =
        &controlOption(e, "SteerControls", row, -135, true, "WHEEL", {});
    m.toggles.steerControlsButtonOff =
        &controlOption(e, "SteerControlsOff", row, -135, false, "WHEEL", wheel);
    m.toggles.buttonsControlsButtonOff->setActive(false);
    m.toggles.steerControlsButton->setActive(false);
}

void buildExit(Engine& e, MainMenuManager& m, GameObject& canvas) {
    GameObject& card =
        MenuKit::modal(e, "ExitPanel", canvas, m.exitPanel, {900, 480}, "QUIT GAME?", vec4(1.0f));
    MenuKit::text(e, card, {0.5f, 0}, {0, 200}, {800, 70}, "Your progress is saved.", 40.0f,
                  MenuKit::kSoft);
    MenuKit::button(e, "YesButton", card, {0.5f, 0}, {-190, 350}, {340, 110}, MenuKit::kRed, "QUIT",
                    [&m] { m.QuitApplication(); });
    MenuKit::button(e, "NoButton", card, {0.5f, 0}, {190, 350}, {340, 110}, MenuKit::kGreen, "STAY",
                    [&m] { m.ExitPanelDeactive(); });
}

// The name entry, shown on the first start and whenever the header is tapped, holding the name
// entered before, if any. CANCEL (or Esc) leaves it without a change.
void buildNameEntry(Engine& e, MainMenuManager& m, GameObject& canvas, bool firstStart) {
    GameObject& card = MenuKit::modal(e, "NameData", canvas, m.nameData, {1000, 560},
                                      "WHAT'S YOUR NAME?", vec4(1.0f));
    MenuKit::text(e, card, {0.5f, 0}, {0, 190}, {900, 50}, "Other drivers will know you by it.",
                  34.0f, MenuKit::kSoft);
    GameObject& field = node(e, "InputName", card, {0.5f, 0}, {0, 300}, {760, 90});
    rounded(field, vec4(0.96f, 0.97f, 1.0f, 1.0f), 26.0f);
    auto& input = field.addComponent<UiInputField>();
    input.placeholder = "Tap to type";
    input.characterLimit = MainMenuManager::kNameLimit;
    input.onValueChanged = [&m](const std::string&) { m.validateInput(); };
    m.inputName = &input;
    MenuKit::button(e, "CancelButton", card, {0.5f, 0}, {-210, 460}, {380, 110}, MenuKit::kGrey,
                    "CANCEL", [&m] { m.cancelButtonOfNameEntryClicked(); });
    GameObject& enter = MenuKit::button(e, "EnterButton", card, {0.5f, 0}, {210, 460}, {380, 110},
                                        MenuKit::kGreen, "OK", [&m] { m.enterButtonClicked(); });
    enter.getComponent<UiButton>()->interactable = false; // until a name is typed
    m.enterButton = &enter;
    m.nameData->setActive(firstStart);
}

void buildPrivacy(Engine& e, MainMenuManager& m, GameObject& canvas) {
    GameObject& card = MenuKit::modal(e, "PrivacyPolicyPanel", canvas, m.privacyPolicyPanel,
                                      {1100, 640}, "YOUR PRIVACY", MenuKit::kGold);
    card.getComponent<UiImage>()->color.a = 1.0f; // the name entry waits behind it
    MenuKit::text(e, card, {0.5f, 0}, {0, 260}, {960, 160},
                  "ParkBay keeps your progress on this device and shows ads that pay for the "
                  "game. Read how in our privacy policy.",
                  38.0f);
    MenuKit::button(e, "PolicyButton", card, {0.5f, 0}, {-220, 500}, {400, 120}, MenuKit::kBlue,
                    "READ POLICY", [&m] { m.privacyPolicyButtonClicked(); });
    MenuKit::button(e, "AcceptButton", card, {0.5f, 0}, {220, 500}, {400, 120}, MenuKit::kGreen,
                    "ACCEPT", [&m] { m.acceptButtonOfPrivacyPolicyClicked(); });
}

} // namespace

void MainMenuSceneBuilder::registerScene(Engine& engine, std::shared_ptr<const GameContent> content,
                                         AdService* ads) {
    engine.scenes().registerScene(
        kSceneName, [content, ads](Engine& e) { build(e, content->cars, content->shop, ads); });
}

void MainMenuSceneBuilder::build(Engine& engine, const std::vector<CarData>& cars,
                                 const ShopData& shop, AdService* ads) {
    Engine& e = engine;
    AudioServiceBuilder::ensure(e);
    AdServiceBuilder::ensure(e, ads);
    const GarageStageBuilder::Stage stage = GarageStageBuilder::build(e);

    auto& m = e.createObject("MainMenuManager").addComponent<MainMenuManager>();
    for (const CarData& car : cars) {
        GameObject& model = GarageCarBuilder::build(e, *stage.turntable, car);
        model.setActive(false);
        m.vehicles.push_back(&model);
        m.vehicleParts.push_back(carParts(model));
    }
    if (!m.vehicles.empty())
        m.vehicles.front()->setActive(true);
    fillCarLists(m, cars, shop);

    GameObject& canvas = e.createObject("Canvas");
    canvas.addComponent<UiCanvas>();
    // Drags anywhere off the widgets turn the view around the car.
    GameObject& drag = full(e, "DragArea", canvas);
    drag.addComponent<UiImage>(vec4(0.0f));
    drag.addComponent<RotateCamera>().cameraPivot = stage.cameraPivot;
    UiKit::topBand(e, "TopShade", canvas, 260.0f)
        .addComponent<UiImage>(vec4(0.02f, 0.04f, 0.09f, 0.35f))
        .raycastTarget = false;

    buildMainView(e, m, canvas);
    GarageUiBuilder::build(e, m, canvas, cars);
    buildBottomBar(e, m, canvas);
    buildTopBar(e, m, canvas);
    FreeShopUiBuilder::build(e, m, canvas);
    buildSettings(e, m, canvas);
    buildExit(e, m, canvas);
    GarageUiBuilder::buildDialogues(e, m, canvas);
    const bool firstStart = !e.prefs().hasKey(GameConstants::privacyPolicyAccept);
    buildNameEntry(e, m, canvas, firstStart);
    buildPrivacy(e, m, canvas);
}

} // namespace pb
