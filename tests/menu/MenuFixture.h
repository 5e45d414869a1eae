// MenuFixture: a small "MainMenu" scene for the menu controller: the sound and ad services (the
// ads on a scriptable fake), a camera with the post-processing effect, every scene field of the
// MainMenuManager as a plain object or widget, and `carCount` garage cars with their named parts
// (the painted body and the rim sets 0..8, all shown at first, laid out as the garage builds them:
// child 2 / child 1 the body, child 3 the rim sets), with the swatch panels to match. Handlers are
// called directly; open() loads the scene and runs its start, and a second open() is the next visit
// of the menu in the same run.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessEffect.h"
#include "engine/services/HtmlColor.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiInputField.h"
#include "engine/ui/UiText.h"
#include "menu/MainMenuManager.h"
#include "platform/ShineEffect.h"
#include "profile/GameConstants.h"
#include "profile/ProfileKeys.h"
#include "services/AdsManager.h"
#include "services/AudioManager.h"
#include "services/RewardReceivers.h"
#include "support/EngineFixture.h"
#include "support/FakeAdService.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace pb::test {

using M = MainMenuManager;

// The scene objects of the controller, with the active flag each starts with. Both buttons of a
// toggle pair start shown, so a start that leaves them alone is told apart from any handler.
inline const std::pair<GameObject * M::*, bool> kSceneObjects[] = {
    {&M::settingsPanel, false},
    {&M::exitPanel, false},
    {&M::freeShopPanel, false},
    {&M::upgradePanel, false},
    {&M::statsPanel, true},
    {&M::rimsPanel, false},
    {&M::paintsPanel, false},
    {&M::mainMenuBottomButtons, true},
    {&M::rimsSelected, false},
    {&M::paintsSelected, false},
    {&M::nextButton, true},
    {&M::previousButton, true},
    {&M::nextPreviousButtons, false},
    {&M::buyStats, true},
    {&M::buyRimStats, true},
    {&M::buyPaintStats, true},
    {&M::playButton, false},
    {&M::lockObject, true},
    {&M::messageDialouge, false},
    {&M::notEnoughCoins, false},
    {&M::enterButton, true},
    {&M::letsGoButton, false},
    {&M::nameData, true},
    {&M::privacyPolicyPanel, false},
    {&M::purchasedHeader, true},
    {&M::notPurchasedHeader, true},
    {&M::garageButton, true},
    {&M::backButtonOfVehicleSelection, false},
    {&M::bottomButtons, true},
};

// The settings panel's buttons, all shown at first for the same reason.
inline const std::pair<GameObject * SettingsToggles::*, bool> kToggleObjects[] = {
    {&SettingsToggles::vibrateOnButton, true},
    {&SettingsToggles::vibrateOffButton, true},
    {&SettingsToggles::musicOnButton, true},
    {&SettingsToggles::musicOffButton, true},
    {&SettingsToggles::soundOnButton, true},
    {&SettingsToggles::soundOffButton, true},
    {&SettingsToggles::lowQualityOnButton, true},
    {&SettingsToggles::lowQualityOffButton, true},
    {&SettingsToggles::buttonsControlsButton, true},
    {&SettingsToggles::steerControlsButton, true},
    {&SettingsToggles::buttonsControlsButtonOff, true},
    {&SettingsToggles::steerControlsButtonOff, true},
};

inline UiText* M::*const kSceneTexts[] = {
    &M::engineText,     &M::gripText,
    &M::nitroText,      &M::carPriceText,
    &M::totalGold,      &M::vehicleNameText,
    &M::rimPriceText,   &M::paintPriceText,
    &M::welcomeText,    &M::playerNameTextInHeader,
    &M::pack1Remaining, &M::pack2Remaining,
    &M::pack3Remaining, &M::pack4Remaining,
    &M::pack5Remaining,
};

inline std::vector<std::string> M::*const kBodyCodes[M::kColourCars] = {
    &M::hexColorCodesCar1, &M::hexColorCodesCar2, &M::hexColorCodesCar3, &M::hexColorCodesCar4,
    &M::hexColorCodesCar5, &M::hexColorCodesCar6, &M::hexColorCodesCar7, &M::hexColorCodesCar8,
    &M::hexColorCodesCar9, &M::hexColorCodesCar10};
inline std::vector<std::string> M::*const kCandyCodes[M::kColourCars] = {
    &M::hexCandyColorCodesCar1, &M::hexCandyColorCodesCar2, &M::hexCandyColorCodesCar3,
    &M::hexCandyColorCodesCar4, &M::hexCandyColorCodesCar5, &M::hexCandyColorCodesCar6,
    &M::hexCandyColorCodesCar7, &M::hexCandyColorCodesCar8, &M::hexCandyColorCodesCar9,
    &M::hexCandyColorCodesCar10};

constexpr int kRims = 9;
constexpr int kPaints = 4;
const glm::vec4 kEditorColor1{0.1f, 0.2f, 0.3f, 1.0f};
const glm::vec4 kEditorColor2{0.4f, 0.5f, 0.6f, 1.0f};
const glm::vec4 kUnpainted{0.5f, 0.5f, 0.5f, 1.0f}; // the body before any paint is put on

// The colour codes of paint p of car c: distinct for every car, paint and kind.
inline std::string bodyCode(int c, int p) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X10", c * 20, p * 60);
    return buf;
}
inline std::string candyCode(int c, int p) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#10%02X%02X", p * 60, c * 20);
    return buf;
}
inline glm::vec4 colour(const std::string& code) {
    return *parseHtmlColor(code);
}

class MenuFixture : public EngineFixture {
  protected:
    FakeAdService ads;
    int carCount = 3;    // set before open()
    int memoryMB = 4096; // the device's memory at the first open()
    std::vector<float> carPrices{0.0f, 99.5f, 1000.0f};
    MainMenuManager* m = nullptr;
    AudioManager* audio = nullptr;
    GameObject* camera = nullptr;

    void SetUp() override {
        GameConstants::resetRunValues();
        AudioManager::instance.reset();
        AdsManager::instance.reset();
        MainMenuManager::instance.reset();
        RewardReceivers::clear();
        engine.scenes().registerScene("LevelSelection", [](Engine&) {});
        engine.scenes().registerScene("MainMenu", [this](Engine&) { buildScene(); });
    }

    // Loads the menu scene and runs its start.
    void open() {
        services.memoryMB = memoryMB;
        engine.loadSceneNow("MainMenu");
        m = MainMenuManager::instance.get();
        ASSERT_NE(m, nullptr);
        frames(1);
        audio = AudioManager::instance.get();
    }

    // --- reading the scene ---
    static bool shows(const GameObject* o) { return o && o->activeSelf(); }
    GameObject* model(int car) const { return m->vehicles[static_cast<std::size_t>(car)]; }
    // The one rim set shown on `car`'s model, or -1 when none or several are.
    int shownRim(int car) const {
        int shown = -1;
        for (int r = 0; r < kRims; ++r)
            if (shows(model(car)->child(3)->child(static_cast<std::size_t>(r))))
                shown = shown == -1 ? r : -2;
        return shown < 0 ? -1 : shown;
    }
    glm::vec4 body(int car, const char* property = "_Color") const {
        return model(car)->child(2)->child(1)->getComponent<MeshRenderer>()->material().color(
            property);
    }
    GameObject* rimPadlock(int r) const { return m->rimsPanel->child(r)->child(0); }
    GameObject* paintPadlock(int car, int p) const {
        return m->paintsPanel->child(car)->child(p)->child(0);
    }
    bool acceptsTaps(GameObject* o) const { return o->getComponent<UiButton>()->interactable; }
    // How often the named sound has been started.
    int plays(const std::string& name) const {
        for (const Sound& s : audio->sounds)
            if (s.name == name)
                return static_cast<int>(s.source->playSerial());
        return -1;
    }
    int clicks() const { return plays("ButtonClick"); }
    int confirms() const { return plays("UpgradeSound"); }
    int interstitialAsks() const { return ads.count("isInterstitialReady"); }
    int rewardedAsks() const { return ads.count("isRewardedVideoAvailable"); }

    // --- the profile ---
    int item(const char* prefix, int car, int i) const {
        return prefs.getInt(ProfileKeys::itemKey(prefix, car, i));
    }
    void setItem(const char* prefix, int car, int i, int value) {
        prefs.setInt(ProfileKeys::itemKey(prefix, car, i), value);
    }
    void ownCar(int car) {
        prefs.setInt(ProfileKeys::carKey(GameConstants::unlockedCarNo, car), 1);
    }
    // The choice keys of `car` as the game records them: 1 for `chosen`, 2 for the others.
    void choose(const char* prefix, int car, int count, int chosen) {
        for (int i = 0; i < count; ++i)
            setItem(prefix, car, i, i == chosen ? 1 : 2);
    }
    std::vector<int> choices(const char* prefix, int car, int count) const {
        std::vector<int> out;
        for (int i = 0; i < count; ++i)
            out.push_back(item(prefix, car, i));
        return out;
    }
    // Shows car `car` in the garage, as the arrows would.
    void showCar(int car) {
        m->carNo = car;
        m->showSelectedCar();
    }

  private:
    GameObject& object(const std::string& name, GameObject* parent, bool active = true) {
        GameObject& o = engine.createObject(name, parent);
        o.setActive(active);
        return o;
    }

    void buildServices() {
        if (AudioManager::instance)
            return;
        auto& sound = object("Services", nullptr).addComponent<AudioManager>();
        for (const char* name :
             {"OverallGameSound", "GamePlay", "ButtonClick", "UpgradeSound", "StarsSound"})
            sound.sounds.push_back(Sound{name, nullptr, 0.8f, 1.0f, false, false, {}});
        auto& adsManager = object("Ads", nullptr).addComponent<AdsManager>();
        adsManager.AdsKey = "test-key-000000";
        adsManager.service = &ads;
    }

    void buildCars(MainMenuManager& menu, GameObject& garage) {
        for (int c = 0; c < carCount; ++c) {
            GameObject& car = object("Car " + std::to_string(c), &garage);
            object("Chassis", &car);
            object("Glass", &car);
            GameObject& paint = object("Paint", &car);
            object("Trim", &paint);
            object("Body", &paint)
                .addComponent<MeshRenderer>()
                .material()
                .setColor("_Color", kUnpainted);
            GarageCarSlots& parts = menu.vehicleParts.emplace_back();
            parts.body = car.findChild("Paint")->findChild("Body")->getComponent<MeshRenderer>();
            GameObject& rims = object("Rims", &car);
            for (int r = 0; r < kRims; ++r)
                parts.rimSets.push_back(&object("Rim " + std::to_string(r), &rims));
            menu.vehicles.push_back(&car);
            menu.vehicleNames.push_back("Car " + std::to_string(c));
            menu.engine.push_back(750.0f * static_cast<float>(c + 1));
            menu.grip.push_back(150.0f * static_cast<float>(c + 1));
            menu.nitro.push_back(25.0f * static_cast<float>(c + 1));
            menu.carPrice.push_back(c < static_cast<int>(carPrices.size()) ? carPrices[c]
                                                                           : 5000.0f);
            if (c < M::kColourCars)
                for (int p = 0; p < kPaints; ++p) {
                    (menu.*kBodyCodes[c]).push_back(bodyCode(c, p));
                    (menu.*kCandyCodes[c]).push_back(candyCode(c, p));
                }
        }
        for (int r = 0; r < kRims; ++r)
            menu.rimPricesForCar1.push_back(100.0f * static_cast<float>(r));
        menu.paintPricesForCar1 = {0.0f, 150.0f, 300.0f, 450.5f};
    }

    // A swatch's price tag: the tag and its figure.
    UpgradePanelSlots::PriceTag priceTag(GameObject& swatch) {
        GameObject& tag = object("Price", &swatch);
        return {&tag, &object("Figure", &tag).addComponent<UiText>()};
    }

    void buildSwatches(MainMenuManager& menu) {
        for (int r = 0; r < kRims; ++r) {
            GameObject& swatch = object("Rim " + std::to_string(r), menu.rimsPanel);
            menu.swatches.rimPadlocks.push_back(&object("Padlock", &swatch));
            menu.swatches.rimPrices.push_back(priceTag(swatch));
        }
        for (int c = 0; c < carCount; ++c) {
            auto& slots = menu.swatches.paintGroups.emplace_back();
            slots.group = &object("Car " + std::to_string(c), menu.paintsPanel);
            for (int p = 0; p < kPaints; ++p) {
                GameObject& swatch = object("Paint " + std::to_string(p), slots.group);
                slots.padlocks.push_back(&object("Padlock", &swatch));
                slots.prices.push_back(priceTag(swatch));
            }
        }
    }

    void buildScene() {
        buildServices();
        camera = &object("Main Camera", nullptr);
        camera->addComponent<PostProcessEffect>();
        camera->layer = 5;

        GameObject& canvas = object("Canvas", nullptr);
        GameObject& menuObject = object("MainMenuManager", nullptr);
        auto& menu = menuObject.addComponent<MainMenuManager>();
        for (const auto& [field, active] : kSceneObjects)
            menu.*field = &object("field", &canvas, active);
        for (const auto& [field, active] : kToggleObjects)
            menu.toggles.*field = &object("toggle", &canvas, active);
        for (UiText* M::*field : kSceneTexts)
            menu.*field = &object("text", &canvas).addComponent<UiText>("scene text");
        menu.inputName = &object("inputName", &canvas).addComponent<UiInputField>();
        menu.engineFiller = &object("engineFiller", &canvas).addComponent<UiImage>();
        menu.gripFiller = &object("gripFiller", &canvas).addComponent<UiImage>();
        menu.nitroFiller = &object("nitroFiller", &canvas).addComponent<UiImage>();
        for (GameObject* b : {menu.playButton, menu.enterButton, menu.backButtonOfVehicleSelection})
            b->addComponent<UiButton>();
        menu.playButton->addComponent<ShineEffect>();
        menu.color1 = kEditorColor1;
        menu.color2 = kEditorColor2;
        buildCars(menu, object("Garage", nullptr));
        buildSwatches(menu);
    }
};

} // namespace pb::test
