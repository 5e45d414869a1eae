#include "menu/MainMenuManager.h"

#include "menu/PlayerName.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/WiringCheck.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessEffect.h"
#include "engine/services/HostServices.h"
#include "engine/services/HtmlColor.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiInputField.h"
#include "engine/ui/UiText.h"
#include "platform/LinkToast.h"
#include "platform/ShineEffect.h"
#include "profile/Coins.h"
#include "profile/GameConstants.h"
#include "profile/ProfileKeys.h"
#include "profile/SceneNames.h"
#include "services/AdsManager.h"
#include "services/AudioManager.h"
#include "services/RewardReceivers.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace pb {
namespace {

constexpr int kFullQualityMB = 3072; // devices with at least this much memory keep the effects

// The scene fields these take are checked when the scene starts (checkWiring).
void show(GameObject* o, bool visible) {
    o->setActive(visible);
}

void setTaps(GameObject* o, bool accept) {
    o->getComponent<UiButton>()->interactable = accept;
}

void setText(UiText* text, const std::string& value) {
    text->text = value;
}

void setFill(UiImage* bar, float fraction) {
    bar->setFillAmount(fraction);
}

// Entry `i` of a list of slots, or nullptr past its end.
GameObject* slotAt(const std::vector<GameObject*>& slots, int i) {
    return i >= 0 && i < static_cast<int>(slots.size()) ? slots[static_cast<std::size_t>(i)]
                                                        : nullptr;
}

AdsManager* ads() {
    return AdsManager::instance.get();
}

// Entry `i` of a table, or NaN when the table has none (shown as an empty text, never sold).
float entry(const std::vector<float>& table, int i) {
    return i >= 0 && i < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(i)]
                                                        : std::nanf("");
}

// A number as a stat or price shows it: whole values without decimals, others in their shortest
// exact form.
std::string numberText(float value) {
    if (std::isnan(value))
        return {};
    if (value == std::trunc(value) && std::fabs(value) < 1e15f)
        return std::to_string(static_cast<long long>(value));
    // The fewest significant digits that read back as the same float.
    char buf[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buf, nullptr) == value)
            break;
    }
    return buf;
}

bool validRim(int r) {
    return r >= 0 && r < GameConstants::totalRims;
}

bool validPaint(int p) {
    return p >= 0 && p < GameConstants::totalPaints;
}

std::optional<glm::vec4> codeAt(const std::vector<std::string>* codes, int p) {
    if (!codes || p < 0 || p >= static_cast<int>(codes->size()))
        return std::nullopt;
    return parseHtmlColor((*codes)[static_cast<std::size_t>(p)]);
}

} // namespace

// ---------------------------------------------------------------- helpers

int MainMenuManager::pref(const std::string& key) const {
    return Component::engine().prefs().getInt(key);
}

void MainMenuManager::setPref(const std::string& key, int value) {
    Component::engine().prefs().setInt(key, value);
}

void MainMenuManager::playClick() {
    if (audioManager)
        audioManager->play(GameConstants::buttonClickSound);
}

void MainMenuManager::playServiceClick() {
    if (AudioManager::instance)
        AudioManager::instance->play(GameConstants::buttonClickSound);
}

void MainMenuManager::playConfirm() {
    if (audioManager)
        audioManager->play(GameConstants::upgradeSound);
}

UiText* MainMenuManager::packRemainingText(int pack) const {
    switch (pack) {
    case 1:
        return pack1Remaining;
    case 2:
        return pack2Remaining;
    case 3:
        return pack3Remaining;
    case 4:
        return pack4Remaining;
    case 5:
        return pack5Remaining;
    default:
        return nullptr;
    }
}

std::string MainMenuManager::cleanName(const std::string& name) {
    return PlayerName::clean(name, kNameLimit);
}

// ---------------------------------------------------------------- creation and start

void MainMenuManager::onCreated() {
    PreferenceStore& prefs = Component::engine().prefs();
    if (!prefs.hasKey(GameConstants::privacyPolicyAccept))
        show(privacyPolicyPanel, true);
    if (!prefs.hasKey(GameConstants::quailityLow)) {
        const bool fullQuality = Component::engine().services().systemMemoryMB() >= kFullQualityMB;
        setPref(GameConstants::quailityLow, fullQuality ? 2 : 1);
    }
    if (!instance) {
        instance.reset(this);
        // The reward dispatch pays free-shop packs through the same registration.
        RewardReceivers::set(RewardReceivers::Role::Shop, *this, *this);
    }
    // The surviving service first: a copy brought by this scene is about to remove itself.
    if (AudioManager* found = AudioManager::instance
                                  ? AudioManager::instance.get()
                                  : Component::engine().findComponent<AudioManager>())
        audioManager = found;
    if (auto* effect = Component::engine().findComponent<PostProcessEffect>())
        toggles.postProcessing = &effect->gameObject();
    toggles.bind(prefs, audioManager);
}

void MainMenuManager::onStart() {
    checkWiring();
    if (audioManager) {
        audioManager->stop(GameConstants::gamePlaySound);
        audioManager->play(GameConstants::overAllSound);
    }
    GameConstants::totalCars = carCount();
    toggles.applyStoredQuality();
    toggles.applyStoredControls();
    restoreCurrentCar();

    if (writeItemDefaults(GameConstants::unlockedRimNo, GameConstants::selectedRimNo)) {
        rimNo = 0;
        GameConstants::rimNo = 0;
        show(buyRimStats, false);
    }
    if (writeItemDefaults(GameConstants::unlockedPaintNo, GameConstants::selectedPaintNo)) {
        paintNo = 0;
        GameConstants::paintNo = 0;
        show(buyPaintStats, false);
    }

    toggles.applyStoredSwitches(true);
    if (!Component::engine().prefs().hasKey(GameConstants::totalGold))
        setPref(GameConstants::totalGold, 0);
    show(lockObject, false);
    showSelectedCar();

    // A pack may have paid while the menu was not loaded: the profile holds the truth.
    for (int p = 1; p <= 5; ++p)
        setText(packRemainingText(p), std::to_string(pref(AdsManager::kPacks[p - 1].key)));
    updateCurrency();
}

void MainMenuManager::checkWiring() {
    WiringCheck check(Component::engine(), "MainMenuManager");
    const std::pair<const char*, GameObject*> objects[] = {
        {"settingsPanel", settingsPanel},
        {"exitPanel", exitPanel},
        {"freeShopPanel", freeShopPanel},
        {"upgradePanel", upgradePanel},
        {"statsPanel", statsPanel},
        {"rimsPanel", rimsPanel},
        {"paintsPanel", paintsPanel},
        {"mainMenuBottomButtons", mainMenuBottomButtons},
        {"rimsSelected", rimsSelected},
        {"paintsSelected", paintsSelected},
        {"nextButton", nextButton},
        {"previousButton", previousButton},
        {"nextPreviousButtons", nextPreviousButtons},
        {"buyStats", buyStats},
        {"buyRimStats", buyRimStats},
        {"buyPaintStats", buyPaintStats},
        {"lockObject", lockObject},
        {"messageDialouge", messageDialouge},
        {"notEnoughCoins", notEnoughCoins},
        {"letsGoButton", letsGoButton},
        {"nameData", nameData},
        {"privacyPolicyPanel", privacyPolicyPanel},
        {"purchasedHeader", purchasedHeader},
        {"notPurchasedHeader", notPurchasedHeader},
        {"garageButton", garageButton},
        {"bottomButtons", bottomButtons},
    };
    for (const auto& [field, value] : objects)
        check.require(field, value);
    const std::pair<const char*, UiText*> texts[] = {
        {"engineText", engineText},         {"gripText", gripText},
        {"nitroText", nitroText},           {"carPriceText", carPriceText},
        {"totalGold", totalGold},           {"vehicleNameText", vehicleNameText},
        {"rimPriceText", rimPriceText},     {"paintPriceText", paintPriceText},
        {"welcomeText", welcomeText},       {"playerNameTextInHeader", playerNameTextInHeader},
        {"pack1Remaining", pack1Remaining}, {"pack2Remaining", pack2Remaining},
        {"pack3Remaining", pack3Remaining}, {"pack4Remaining", pack4Remaining},
        {"pack5Remaining", pack5Remaining},
    };
    for (const auto& [field, value] : texts)
        check.require(field, value);
    check.require("inputName", inputName)
        .require("engineFiller", engineFiller)
        .require("gripFiller", gripFiller)
        .require("nitroFiller", nitroFiller)
        .requireThat("playButton", playButton && playButton->getComponent<ShineEffect>())
        .requireThat("enterButton", enterButton && enterButton->getComponent<UiButton>())
        .requireThat("backButtonOfVehicleSelection",
                     backButtonOfVehicleSelection &&
                         backButtonOfVehicleSelection->getComponent<UiButton>());
    toggles.requireWiring(check, true);
    checkGarageWiring(check);
}

// Every car has its body and rim sets, and the swatch panels one padlock per item.
void MainMenuManager::checkGarageWiring(WiringCheck& check) const {
    const auto wholeList = [](const std::vector<GameObject*>& slots, int count) {
        return static_cast<int>(slots.size()) == count &&
               std::all_of(slots.begin(), slots.end(), [](GameObject* o) { return o; });
    };
    bool cars = vehicleParts.size() == vehicles.size();
    for (std::size_t c = 0; cars && c < vehicles.size(); ++c)
        cars = vehicles[c] && vehicleParts[c].body &&
               wholeList(vehicleParts[c].rimSets, GameConstants::totalRims);
    check.requireThat("vehicleParts", cars);
    check.requireThat("swatches.rimPadlocks",
                      wholeList(swatches.rimPadlocks, GameConstants::totalRims));
    bool paints = swatches.paintGroups.size() == vehicles.size();
    for (const UpgradePanelSlots::PaintGroup& g : swatches.paintGroups)
        paints = paints && g.group &&
                 std::all_of(g.padlocks.begin(), g.padlocks.end(), [](GameObject* o) { return o; });
    check.requireThat("swatches.paintGroups", paints);
}

void MainMenuManager::restoreCurrentCar() {
    if (Component::engine().prefs().hasKey(GameConstants::selectedCarNo)) {
        carNo = pref(GameConstants::selectedCarNo);
    } else {
        carNo = 0;
        setPref(GameConstants::selectedCarNo, 0);
        setPref(ProfileKeys::carKey(GameConstants::unlockedCarNo, 0), 1);
        GameConstants::CarNo = 0;
    }
    // A stored car this garage does not have (a tampered profile, or fewer cars in the content)
    // would index past the models.
    if (carCount() > 0 && (carNo < 0 || carNo >= carCount())) {
        Component::engine().log("stored SelectedCarNo " + std::to_string(carNo) +
                                " names no car of this garage; showing car 0");
        carNo = 0;
    }
}

// Every car is checked, not only the shown one, so cars added to the content after the first run
// get their rim 0 and paint 0 too (the driving scene shows the rim recorded as chosen).
bool MainMenuManager::writeItemDefaults(const char* unlockedPrefix, const char* selectedPrefix) {
    const bool shownCarHadNone =
        !Component::engine().prefs().hasKey(ProfileKeys::itemKey(unlockedPrefix, carNo, 0));
    // A new profile gets every car's defaults in one write rather than a wait for the disk each.
    std::vector<std::pair<std::string, int>> defaults;
    for (int car = 0; car < carCount(); ++car) {
        const std::string owned = ProfileKeys::itemKey(unlockedPrefix, car, 0);
        if (Component::engine().prefs().hasKey(owned))
            continue;
        defaults.emplace_back(owned, 1);
        defaults.emplace_back(ProfileKeys::itemKey(selectedPrefix, car, 0), 1);
    }
    Component::engine().prefs().setInts(defaults);
    return shownCarHadNone;
}

// ---------------------------------------------------------------- main view and panels

void MainMenuManager::onClickGarageButton() {
    // Every other entry, beginning with the first of the run, asks for an interstitial.
    if (GameConstants::playCounter % 2 == 0 && ads())
        ads()->showInterstitialAd();
    ++GameConstants::playCounter;
    playClick();
    show(garageButton, false);
    show(playButton, true);
    show(bottomButtons, false);
    show(backButtonOfVehicleSelection, true);
    show(nextPreviousButtons, true);
}

void MainMenuManager::backButtonOfVehicleSelectionClicked() {
    playClick();
    show(garageButton, true);
    show(playButton, false);
    show(bottomButtons, true);
    show(backButtonOfVehicleSelection, false);
    show(nextPreviousButtons, false);
}

void MainMenuManager::OnClickPlayButton() {
    playClick();
    GameConstants::colorCodeSelected = color1;
    GameConstants::candyColorCodeSelected = color2;
    if (!Component::engine().scenes().load(SceneNames::levelSelection))
        Component::engine().log("MainMenuManager: Play stays in the garage");
}

void MainMenuManager::SettingsPanelActive() {
    if (ads())
        ads()->showInterstitialAd();
    playClick();
    show(settingsPanel, true);
    if (ads())
        ads()->showBannerAd();
}

void MainMenuManager::SettingsPanelDeactive() {
    playClick();
    show(settingsPanel, false);
    if (ads())
        ads()->hideBannerAd();
}

void MainMenuManager::ExitPanelActive() {
    playClick();
    if (ads())
        ads()->showInterstitialAd();
    show(exitPanel, true);
}

void MainMenuManager::ExitPanelDeactive() {
    playClick();
    show(exitPanel, false);
}

void MainMenuManager::QuitApplication() {
    playClick();
    Component::engine().services().quit();
}

void MainMenuManager::rateUs() {
    playServiceClick();
    LinkToast::open(Component::engine(), GameConstants::rateUs);
}

void MainMenuManager::moreAppsButtonClicked() {
    playServiceClick();
    LinkToast::open(Component::engine(), GameConstants::moreApps);
}

void MainMenuManager::privacyPolicyButtonClicked() {
    playServiceClick();
    LinkToast::open(Component::engine(), GameConstants::privacyPolicy);
}

void MainMenuManager::acceptButtonOfPrivacyPolicyClicked() {
    playServiceClick();
    setPref(GameConstants::privacyPolicyAccept, 1);
    show(privacyPolicyPanel, false);
}

// A name counts once cleaning leaves something of it (a single space does).
void MainMenuManager::validateInput() {
    setTaps(enterButton, !cleanName(inputName->text).empty());
}

void MainMenuManager::enterButtonClicked() {
    playClick();
    show(nameData, false);
    const std::string name = cleanName(inputName->text);
    setText(playerNameTextInHeader, name);
    setText(welcomeText, "Welcome " + name + " To The Game.");
    show(letsGoButton, true);
    Component::engine().prefs().setString(GameConstants::userName, name);
    enteredName_ = name;
}

void MainMenuManager::cancelButtonOfNameEntryClicked() {
    playClick();
    show(nameData, false);
    inputName->endEdit();
    inputName->text = enteredName_;
    validateInput();
}

void MainMenuManager::onFrame() {
    if (!nameData || !nameData->activeInHierarchy() ||
        !Component::engine().input().keyDown(Key::Escape))
        return;
    if (privacyPolicyPanel && privacyPolicyPanel->activeInHierarchy())
        return; // the notice in front is answered first
    cancelButtonOfNameEntryClicked();
}

void MainMenuManager::letsGoButtonClicked() {
    show(letsGoButton, false);
    onClickGarageButton();
}

void MainMenuManager::buttonClickSoundPlay() {
    playClick();
}

// ---------------------------------------------------------------- settings toggles

void MainMenuManager::VibrateOff() {
    toggles.vibrateOff();
}

void MainMenuManager::VibrateOn() {
    toggles.vibrateOn();
}

void MainMenuManager::musicOff() {
    toggles.musicOff();
}

void MainMenuManager::musicOn() {
    toggles.musicOn();
}

void MainMenuManager::soundOff() {
    toggles.soundOff();
}

void MainMenuManager::soundOn() {
    toggles.soundOn();
}

void MainMenuManager::lowQualityOffButtonClicked() {
    toggles.lowQualityOff();
}

void MainMenuManager::lowQualityOnButtonClicked() {
    toggles.lowQualityOn();
}

void MainMenuManager::steeringControllerButtonClicked() {
    toggles.steeringChosen();
}

void MainMenuManager::buttonsControllerButtonClicked() {
    toggles.buttonsChosen();
}

// ---------------------------------------------------------------- cars and coins

int MainMenuManager::carCount() const {
    return static_cast<int>(vehicles.size());
}

GameObject* MainMenuManager::model(int car) const {
    return car >= 0 && car < carCount() ? vehicles[static_cast<std::size_t>(car)] : nullptr;
}

const GarageCarSlots* MainMenuManager::parts(int car) const {
    return car >= 0 && car < carCount() ? &vehicleParts[static_cast<std::size_t>(car)] : nullptr;
}

bool MainMenuManager::ownsShownCar() const {
    return pref(ProfileKeys::carKey(GameConstants::unlockedCarNo, carNo)) == 1;
}

void MainMenuManager::showSelectedCar() {
    GameConstants::CarNo = carNo;
    for (GameObject* v : vehicles)
        show(v, false);
    if (GameObject* shown = model(carNo))
        show(shown, true);
    // The arrows stop at the ends of the row.
    show(previousButton, carNo > 0);
    show(nextButton, carNo < carCount() - 1);

    const auto c = static_cast<std::size_t>(carNo);
    setText(vehicleNameText, carNo >= 0 && c < vehicleNames.size() ? vehicleNames[c] : "");
    setText(engineText, numberText(entry(engine, carNo)));
    setText(gripText, numberText(entry(grip, carNo)));
    setText(nitroText, numberText(entry(nitro, carNo)));
    setText(carPriceText, numberText(entry(carPrice, carNo)));
    setFill(engineFiller, entry(engine, carNo) / kEngineFullBar);
    setFill(gripFiller, entry(grip, carNo) / kGripFullBar);
    setFill(nitroFiller, entry(nitro, carNo) / kNitroFullBar);

    checkIfCarIsPurchased();
    wearRecordedLook();
}

// The arrows are hidden at the ends; a press that still arrives there stays on the last car.
void MainMenuManager::nextCarButtonClicked() {
    playClick();
    carNo = std::max(0, std::min(carNo + 1, carCount() - 1));
    showSelectedCar();
}

void MainMenuManager::previousCarButtonClicked() {
    playClick();
    carNo = std::max(carNo - 1, 0);
    showSelectedCar();
}

void MainMenuManager::checkIfCarIsPurchased() {
    const bool owned = ownsShownCar();
    show(buyStats, !owned);
    show(purchasedHeader, owned);
    show(notPurchasedHeader, !owned);
    if (owned)
        setPref(GameConstants::selectedCarNo, carNo);
    show(playButton, owned);
    // The player leaves the garage view only with an owned car on show.
    setTaps(backButtonOfVehicleSelection, owned);
    playButton->getComponent<ShineEffect>()->setShining(owned);
    show(lockObject, !owned);
}

void MainMenuManager::buyCarButtonClicked() {
    playClick();
    // A purchase is one step on disk: the car, its price and the choice of it, or none of them.
    const PreferenceStore::Batch purchase(Component::engine().prefs());
    // An owned car is never paid for twice (a second tap before the buy box is gone).
    if (!ownsShownCar() &&
        !payFor(entry(carPrice, carNo), ProfileKeys::carKey(GameConstants::unlockedCarNo, carNo)))
        return;
    checkIfCarIsPurchased();
    updateCurrency();
}

bool MainMenuManager::payFor(float price, const std::string& ownedKey) {
    // Compared as floating point, so 99.5 is more than 99 coins. A negative or missing price is a
    // data error and never sells.
    if (!(price >= 0.0f && static_cast<double>(price) <= pref(GameConstants::totalGold))) {
        show(notEnoughCoins, true);
        return false;
    }
    setPref(ownedKey, 1);
    // What is taken is the price truncated toward zero: 99.5 takes 99 coins.
    setPref(GameConstants::totalGold,
            Coins::add(pref(GameConstants::totalGold), -static_cast<long long>(price)));
    return true;
}

void MainMenuManager::updateCurrency() {
    setText(totalGold, std::to_string(pref(GameConstants::totalGold)));
}

void MainMenuManager::crossButtonOfNotEnoughCoinsDialougeClicked() {
    playClick();
    show(notEnoughCoins, false);
}

void MainMenuManager::addGold(int goldToBeAdded) {
    setPref(GameConstants::totalGold, Coins::add(pref(GameConstants::totalGold), goldToBeAdded));
    updateCurrency();
}

// ---------------------------------------------------------------- rims and paints

namespace {

// Car `car`'s list: one of the ten named lists, else an entry of the list for the later cars.
const std::vector<std::string>*
colourList(int car, const std::vector<std::string>* const (&named)[MainMenuManager::kColourCars],
           const std::vector<std::vector<std::string>>& more) {
    if (car < 0)
        return nullptr;
    if (car < MainMenuManager::kColourCars)
        return named[car];
    const auto later = static_cast<std::size_t>(car - MainMenuManager::kColourCars);
    return later < more.size() ? &more[later] : nullptr;
}

} // namespace

const std::vector<std::string>* MainMenuManager::bodyCodes(int car) const {
    const std::vector<std::string>* const lists[kColourCars] = {
        &hexColorCodesCar1, &hexColorCodesCar2, &hexColorCodesCar3, &hexColorCodesCar4,
        &hexColorCodesCar5, &hexColorCodesCar6, &hexColorCodesCar7, &hexColorCodesCar8,
        &hexColorCodesCar9, &hexColorCodesCar10};
    return colourList(car, lists, hexColorCodesMoreCars);
}

const std::vector<std::string>* MainMenuManager::candyCodes(int car) const {
    const std::vector<std::string>* const lists[kColourCars] = {
        &hexCandyColorCodesCar1, &hexCandyColorCodesCar2, &hexCandyColorCodesCar3,
        &hexCandyColorCodesCar4, &hexCandyColorCodesCar5, &hexCandyColorCodesCar6,
        &hexCandyColorCodesCar7, &hexCandyColorCodesCar8, &hexCandyColorCodesCar9,
        &hexCandyColorCodesCar10};
    return colourList(car, lists, hexCandyColorCodesMoreCars);
}

void MainMenuManager::showRimSet(int rim) {
    const GarageCarSlots* car = parts(carNo);
    if (!car)
        return;
    for (GameObject* set : car->rimSets)
        show(set, false);
    if (GameObject* set = slotAt(car->rimSets, rim))
        show(set, true);
}

void MainMenuManager::wearPaint(int paint) {
    const GarageCarSlots* car = parts(carNo);
    MeshRenderer* body = car ? car->body : nullptr;
    // A code missing or not understood leaves that colour as it was.
    if (auto c = codeAt(bodyCodes(carNo), paint)) {
        color1 = *c;
        if (body)
            body->material().setColor("_Color", color1);
    }
    if (auto c = codeAt(candyCodes(carNo), paint)) {
        color2 = *c;
        if (body)
            body->material().setColor("_CandyColor", color2);
    }
}

int MainMenuManager::recordedChoice(const char* selectedPrefix, int count) const {
    return ProfileKeys::chosenItem(Component::engine().prefs(), selectedPrefix, carNo, count);
}

void MainMenuManager::wearRecordedLook() {
    showRimSet(recordedChoice(GameConstants::selectedRimNo, GameConstants::totalRims));
    wearPaint(recordedChoice(GameConstants::selectedPaintNo, GameConstants::totalPaints));
}

// An index outside the rims (or paints) is ignored: its keys would read as another car's.
void MainMenuManager::specificRimButtonClicked(int rimNoClicked) {
    if (!validRim(rimNoClicked))
        return;
    GameConstants::rimNo = rimNoClicked;
    showRimSet(rimNoClicked);
    setText(rimPriceText, numberText(entry(rimPricesForCar1, rimNoClicked)));
    checkIfRimIsPurchased(rimNoClicked);
}

void MainMenuManager::specificPaintButtonClicked(int paintNoClicked) {
    if (!validPaint(paintNoClicked))
        return;
    GameConstants::paintNo = paintNoClicked;
    wearPaint(paintNoClicked);
    setText(paintPriceText, numberText(entry(paintPricesForCar1, paintNoClicked)));
    checkIfPaintIsPurchased(paintNoClicked);
}

bool MainMenuManager::testOwnership(const char* unlockedPrefix, int count, GameObject* buyBox,
                                    int item) {
    if (item < 0 || item >= count)
        return false;
    if (pref(ProfileKeys::itemKey(unlockedPrefix, carNo, item)) != 1) {
        playClick();
        show(buyBox, true);
        return false;
    }
    playConfirm();
    show(buyBox, false);
    return true;
}

void MainMenuManager::checkIfItemIsPurchased(const char* unlockedPrefix, const char* selectedPrefix,
                                             int count, GameObject* buyBox, int item) {
    if (!testOwnership(unlockedPrefix, count, buyBox, item))
        return;
    // The choice is stored as a whole, so the car never ends up with no item chosen.
    const PreferenceStore::Batch choice(Component::engine().prefs());
    for (int k = 0; k < count; ++k)
        setPref(ProfileKeys::itemKey(selectedPrefix, carNo, k), 2);
    setPref(ProfileKeys::itemKey(selectedPrefix, carNo, item), 1);
}

void MainMenuManager::checkIfRimIsPurchased(int rimNoClicked) {
    checkIfItemIsPurchased(GameConstants::unlockedRimNo, GameConstants::selectedRimNo,
                           GameConstants::totalRims, buyRimStats, rimNoClicked);
}

void MainMenuManager::checkIfPaintIsPurchased(int paintNoClicked) {
    checkIfItemIsPurchased(GameConstants::unlockedPaintNo, GameConstants::selectedPaintNo,
                           GameConstants::totalPaints, buyPaintStats, paintNoClicked);
}

void MainMenuManager::showPadlocks(const std::vector<GameObject*>& padlocks,
                                   const std::vector<UpgradePanelSlots::PriceTag>& tags,
                                   const std::vector<float>& prices, const char* unlockedPrefix,
                                   int count) {
    for (int k = 0; k < count; ++k) {
        const bool locked = pref(ProfileKeys::itemKey(unlockedPrefix, carNo, k)) != 1;
        if (GameObject* padlock = slotAt(padlocks, k))
            show(padlock, locked);
        if (k >= static_cast<int>(tags.size()))
            continue;
        // An item without a price in the list shows no tag: there is no figure to give.
        const UpgradePanelSlots::PriceTag& t = tags[static_cast<std::size_t>(k)];
        const std::string figure = numberText(entry(prices, k));
        if (t.figure)
            setText(t.figure, figure);
        if (t.tag)
            show(t.tag, locked && !figure.empty());
    }
}

void MainMenuManager::checkForLockedImagesOfRims() {
    showPadlocks(swatches.rimPadlocks, swatches.rimPrices, rimPricesForCar1,
                 GameConstants::unlockedRimNo, GameConstants::totalRims);
}

void MainMenuManager::checkForLockedImagesOfPaints() {
    if (carNo < 0 || carNo >= static_cast<int>(swatches.paintGroups.size()))
        return;
    const UpgradePanelSlots::PaintGroup& g = swatches.paintGroups[static_cast<std::size_t>(carNo)];
    showPadlocks(g.padlocks, g.prices, paintPricesForCar1, GameConstants::unlockedPaintNo,
                 GameConstants::totalPaints);
}

bool MainMenuManager::buyItem(const char* unlockedPrefix, const std::vector<float>& prices,
                              int item) {
    if (!ownsShownCar()) {
        playClick();
        show(messageDialouge, true);
        return false;
    }
    const std::string owned = ProfileKeys::itemKey(unlockedPrefix, carNo, item);
    // An owned item is never paid for twice.
    return pref(owned) == 1 || payFor(entry(prices, item), owned);
}

void MainMenuManager::buyRimButtonClicked() {
    const PreferenceStore::Batch purchase(Component::engine().prefs());
    const int r = GameConstants::rimNo;
    if (!validRim(r) || !buyItem(GameConstants::unlockedRimNo, rimPricesForCar1, r))
        return;
    checkIfRimIsPurchased(r);
    checkForLockedImagesOfRims();
    updateCurrency();
}

void MainMenuManager::buyPaintButtonClicked() {
    const PreferenceStore::Batch purchase(Component::engine().prefs());
    const int p = GameConstants::paintNo;
    if (!validPaint(p) || !buyItem(GameConstants::unlockedPaintNo, paintPricesForCar1, p))
        return;
    checkIfPaintIsPurchased(p);
    checkForLockedImagesOfPaints();
    updateCurrency();
}

void MainMenuManager::crossButtonOfMessageDialougeOfBuyItemClicked() {
    playClick();
    show(messageDialouge, false);
}

// ---------------------------------------------------------------- upgrade panel

void MainMenuManager::upgradePanelActive() {
    playClick();
    show(statsPanel, false);
    show(upgradePanel, true);
    show(mainMenuBottomButtons, false);
}

void MainMenuManager::rimsButtonClicked() {
    playClick();
    show(rimsSelected, true);
    show(paintsSelected, false);
    show(rimsPanel, true);
    show(paintsPanel, false);
    show(buyPaintStats, false);
    // The last previewed rim, wherever it was previewed, is tested on the shown car: the buy box
    // if the car lacks it. The tab records no choice: only picking or buying a rim does.
    testOwnership(GameConstants::unlockedRimNo, GameConstants::totalRims, buyRimStats,
                  GameConstants::rimNo);
    checkForLockedImagesOfRims();
}

void MainMenuManager::paintsButtonClicked() {
    playClick();
    show(rimsSelected, false);
    show(paintsSelected, true);
    show(rimsPanel, false);
    show(paintsPanel, true);
    const auto& groups = swatches.paintGroups;
    for (int c = 0; c < GameConstants::totalCars && c < static_cast<int>(groups.size()); ++c)
        show(groups[static_cast<std::size_t>(c)].group, carNo == c);
    show(buyRimStats, false);
    // As on the rims tab: the owned test of the last previewed paint, no choice recorded.
    testOwnership(GameConstants::unlockedPaintNo, GameConstants::totalPaints, buyPaintStats,
                  GameConstants::paintNo);
    checkForLockedImagesOfPaints();
}

// Previews that were not bought vanish: the model goes back to the recorded rim and paint, and
// the chosen paint's colours are left in color1 / color2 for Play.
void MainMenuManager::upgradePanelDeactive() {
    playClick();
    show(statsPanel, true);
    show(upgradePanel, false);
    show(mainMenuBottomButtons, true);
    for (GameObject* o : {rimsSelected, paintsSelected, rimsPanel, paintsPanel})
        show(o, false);
    showRimSet(recordedChoice(GameConstants::selectedRimNo, GameConstants::totalRims));
    if (ownsShownCar()) {
        specificPaintButtonClicked(
            recordedChoice(GameConstants::selectedPaintNo, GameConstants::totalPaints));
    } else {
        // A car for sale wears paint 0, which every car owns, re-tested once per paint.
        for (int p = 0; p < GameConstants::totalPaints; ++p)
            specificPaintButtonClicked(0);
    }
    show(buyRimStats, false);
    show(buyPaintStats, false);
}

// ---------------------------------------------------------------- free shop

void MainMenuManager::freeShopActive() {
    if (ads())
        ads()->showInterstitialAd();
    playClick();
    show(freeShopPanel, true);
}

void MainMenuManager::freeShopDeactive() {
    playClick();
    show(freeShopPanel, false);
}

// The video is counted before it is asked for, whether or not one is then shown.
void MainMenuManager::watchVideoForPack(int pack) {
    if (pack < 1 || pack > 5)
        return;
    const char* key = AdsManager::kPacks[pack - 1].key;
    const int count = pref(key);
    setPref(key, count < INT_MAX ? count + 1 : count);
    setText(packRemainingText(pack), std::to_string(pref(key)));
    if (ads())
        ads()->showRewardedAd();
}

void MainMenuManager::watchVideoForPack1() {
    watchVideoForPack(1);
}

void MainMenuManager::watchVideoForPack2() {
    watchVideoForPack(2);
}

void MainMenuManager::watchVideoForPack3() {
    watchVideoForPack(3);
}

void MainMenuManager::watchVideoForPack4() {
    watchVideoForPack(4);
}

void MainMenuManager::watchVideoForPack5() {
    watchVideoForPack(5);
}

} // namespace pb
