// MainMenuManager: the controller of the "MainMenu" scene, the scene the game opens on. At start
// it writes the first-run defaults of the profile, re-applies the stored settings and shows the
// car chosen last. It serves the main view and its panels (settings, quit confirmation, privacy
// notice, name entry, free shop), the garage (browsing and buying cars, previewing and buying
// rims and paints in the upgrade panel) and leaves for level selection with the chosen car and
// paint. It holds the scene's fields and the handlers its buttons call, and hands each job to a
// class of its own: MenuPanels, NameEntry, GarageShowroom, GarageShop, UpgradePanel and
// FreeShopPacks (MenuFirstRun and MainMenuWiring at start). One per load of the scene, created by
// MainMenuSceneBuilder, which fills every scene field (checked when the scene starts); the reward
// dispatch reaches it through `instance` and its receiver registration.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/LiveRef.h"
#include "menu/FreeShopPacks.h"
#include "menu/GarageCarSlots.h"
#include "menu/GarageShop.h"
#include "menu/GarageShowroom.h"
#include "menu/MenuPanels.h"
#include "menu/NameEntry.h"
#include "menu/UpgradePanel.h"
#include "menu/UpgradePanelSlots.h"
#include "services/RewardReceiver.h"
#include "services/SettingsToggles.h"

#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace pb {

class AudioManager;
class Engine;
class GameObject;
class UiImage;
class UiInputField;
class UiText;

class MainMenuManager : public Component, public RewardReceiver {
  public:
    static constexpr int kNameLimit = 24; // characters of a player name
    static constexpr float kEngineFullBar = 1500.0f;
    static constexpr float kGripFullBar = 300.0f;
    static constexpr float kNitroFullBar = 100.0f;
    static constexpr int kColourCars = 10; // cars whose colour lists have names of their own

    // --- panels and views ---
    GameObject* settingsPanel = nullptr;
    GameObject* exitPanel = nullptr;
    GameObject* freeShopPanel = nullptr;
    GameObject* upgradePanel = nullptr;
    GameObject* statsPanel = nullptr;
    GameObject* rimsPanel = nullptr;
    GameObject* paintsPanel = nullptr;
    UpgradePanelSlots swatches; // the padlocks and paint groups of the two panels above
    // The settings panel's switches (with the graphics row and both faces of the control scheme)
    // and the post-processing object found when created.
    SettingsToggles toggles;
    GameObject* mainMenuBottomButtons = nullptr;
    GameObject* rimsSelected = nullptr;
    GameObject* paintsSelected = nullptr;
    GameObject* nextButton = nullptr;
    GameObject* previousButton = nullptr;
    GameObject* nextPreviousButtons = nullptr;
    GameObject* buyStats = nullptr;
    GameObject* buyRimStats = nullptr;
    GameObject* buyPaintStats = nullptr;
    GameObject* playButton = nullptr; // carries a UiButton and a ShineEffect
    GameObject* lockObject = nullptr;
    GameObject* messageDialouge = nullptr;
    GameObject* notEnoughCoins = nullptr;
    GameObject* enterButton = nullptr; // carries a UiButton
    GameObject* letsGoButton = nullptr;
    GameObject* nameData = nullptr;
    GameObject* privacyPolicyPanel = nullptr;
    GameObject* purchasedHeader = nullptr;
    GameObject* notPurchasedHeader = nullptr;
    GameObject* garageButton = nullptr;
    GameObject* backButtonOfVehicleSelection = nullptr; // carries a UiButton
    GameObject* bottomButtons = nullptr;

    // --- texts ---
    UiText* engineText = nullptr;
    UiText* gripText = nullptr;
    UiText* nitroText = nullptr;
    UiText* carPriceText = nullptr;
    UiText* totalGold = nullptr;
    UiText* vehicleNameText = nullptr;
    UiText* rimPriceText = nullptr;
    UiText* paintPriceText = nullptr;
    UiText* welcomeText = nullptr;
    UiText* playerNameTextInHeader = nullptr;
    UiText* pack1Remaining = nullptr;
    UiText* pack2Remaining = nullptr;
    UiText* pack3Remaining = nullptr;
    UiText* pack4Remaining = nullptr;
    UiText* pack5Remaining = nullptr;
    UiInputField* inputName = nullptr;

    // --- the cars: index = car ---
    std::vector<GameObject*> vehicles;
    std::vector<GarageCarSlots> vehicleParts;
    std::vector<std::string> vehicleNames;
    std::vector<float> engine;
    std::vector<float> grip;
    std::vector<float> nitro;
    std::vector<float> carPrice;
    std::vector<float> rimPricesForCar1;   // one price list for every car
    std::vector<float> paintPricesForCar1; // one price list for every car
    // Body and candy colour codes per paint, one list per car (car 0 uses ...Car1).
    std::vector<std::string> hexColorCodesCar1, hexColorCodesCar2, hexColorCodesCar3,
        hexColorCodesCar4, hexColorCodesCar5, hexColorCodesCar6, hexColorCodesCar7,
        hexColorCodesCar8, hexColorCodesCar9, hexColorCodesCar10;
    std::vector<std::string> hexCandyColorCodesCar1, hexCandyColorCodesCar2, hexCandyColorCodesCar3,
        hexCandyColorCodesCar4, hexCandyColorCodesCar5, hexCandyColorCodesCar6,
        hexCandyColorCodesCar7, hexCandyColorCodesCar8, hexCandyColorCodesCar9,
        hexCandyColorCodesCar10;
    // The same lists for the cars after the tenth: entry c - 10 is car c's.
    std::vector<std::vector<std::string>> hexColorCodesMoreCars, hexCandyColorCodesMoreCars;

    // --- scene state ---
    int carNo = 0;
    int rimNo = 0;
    int paintNo = 0;
    UiImage* engineFiller = nullptr;
    UiImage* gripFiller = nullptr;
    UiImage* nitroFiller = nullptr;
    glm::vec4 color1{1.0f};
    glm::vec4 color2{1.0f};

    static inline LiveRef<MainMenuManager> instance;
    AudioManager* audioManager = nullptr;

    void onCreated() override;
    void onStart() override;
    // Esc closes the name entry as CANCEL does (unless the privacy notice is in front of it).
    void onFrame() override;

    // --- main view and panels ---
    void onClickGarageButton();
    void backButtonOfVehicleSelectionClicked();
    void OnClickPlayButton();
    void SettingsPanelActive();
    void SettingsPanelDeactive();
    void ExitPanelActive();
    void ExitPanelDeactive();
    void QuitApplication();
    void rateUs();
    void moreAppsButtonClicked();
    void privacyPolicyButtonClicked();
    void acceptButtonOfPrivacyPolicyClicked();
    void validateInput();
    void enterButtonClicked();
    // Closes the name entry without a change: the field goes back to the name entered last (or
    // empty) and nothing is stored. The dialogue's CANCEL button and Esc call it.
    void cancelButtonOfNameEntryClicked();
    // Hides the button shown after the name entry and takes the player into the garage.
    void letsGoButtonClicked();
    void buttonClickSoundPlay();

    // --- settings toggles (named after the button pressed) ---
    void VibrateOff();
    void VibrateOn();
    void musicOff();
    void musicOn();
    void soundOff();
    void soundOn();
    void lowQualityOffButtonClicked();
    void lowQualityOnButtonClicked();
    void steeringControllerButtonClicked();
    void buttonsControllerButtonClicked();

    // --- cars and coins ---
    void showSelectedCar();
    void nextCarButtonClicked();
    void previousCarButtonClicked();
    void checkIfCarIsPurchased();
    void buyCarButtonClicked();
    void updateCurrency();
    void crossButtonOfNotEnoughCoinsDialougeClicked();
    void addGold(int goldToBeAdded) override;

    // --- rims and paints ---
    void specificRimButtonClicked(int rimNoClicked);
    void specificPaintButtonClicked(int paintNoClicked);
    void checkIfRimIsPurchased(int rimNoClicked);
    void checkIfPaintIsPurchased(int paintNoClicked);
    void checkForLockedImagesOfRims();
    void checkForLockedImagesOfPaints();
    void buyRimButtonClicked();
    void buyPaintButtonClicked();
    void crossButtonOfMessageDialougeOfBuyItemClicked();

    // --- upgrade panel ---
    void upgradePanelActive();
    void rimsButtonClicked();
    void paintsButtonClicked();
    void upgradePanelDeactive();

    // --- free shop ---
    void freeShopActive();
    void freeShopDeactive();
    void watchVideoForPack1();
    void watchVideoForPack2();
    void watchVideoForPack3();
    void watchVideoForPack4();
    void watchVideoForPack5();

    // The pack counter text of pack 1..5 (nullptr for any other number).
    UiText* packRemainingText(int pack) const override;

    // `name` without control characters, cut to kNameLimit characters (UTF-8 kept whole).
    static std::string cleanName(const std::string& name);

    // The engine this controller runs in (the name `engine` is the cars' engine stats).
    Engine& host() const { return Component::engine(); }

  private:
    // Declared in the order they are built: the shop shows through the showroom, the upgrade
    // panel through both.
    MenuPanels panels_{*this};
    NameEntry nameEntry_{*this};
    GarageShowroom showroom_{*this};
    GarageShop shop_{*this, showroom_};
    UpgradePanel upgrade_{*this, showroom_, shop_};
    FreeShopPacks freeShop_{*this};
};

} // namespace pb
