/*
 * Acts as the single target for the main menu's buttons and hands each press to the helper that
 * does the work: panels, name entry, toggles, showroom, shop, upgrade panel or free shop. The
 * helpers share this object's fields, above all carNo and the widget pointers. Creation finds the
 * services and binds the toggles; start then applies the stored settings, restores the car and
 * fills the view. That order matters, because the start steps rely on what creation found.
 */
#include "menu/MainMenuManager.h"

#include "menu/MainMenuWiring.h"
#include "menu/MenuFirstRun.h"
#include "menu/MenuWidgets.h"
#include "menu/PlayerName.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/PostProcessEffect.h"
#include "engine/services/HostServices.h"
#include "profile/GameConstants.h"
#include "services/AudioManager.h"
#include "services/RewardReceivers.h"

namespace pb {
namespace {

constexpr int kFullQualityMB = 3072; // devices with at least this much memory keep the effects

} // namespace

// ---------------------------------------------------------------- creation and start

void MainMenuManager::onCreated() {
    PreferenceStore& prefs = host().prefs();
    // The key's presence is what counts here, not its value, so the panel returns at each launch
    // until something writes it.
    if (!prefs.hasKey(GameConstants::privacyPolicyAccept))
        MenuWidgets::show(privacyPolicyPanel, true);
    // Decided once, when no setting is stored, so a later choice by the player is kept. A device
    // with 4096 MB stores 2 for full quality, and one with 2048 MB stores 1 for low.
    if (!prefs.hasKey(GameConstants::quailityLow)) {
        const bool fullQuality = host().services().systemMemoryMB() >= kFullQualityMB;
        prefs.setInt(GameConstants::quailityLow, fullQuality ? 2 : 1);
    }
    // An instance that is already registered keeps its place, and the reward role is claimed along
    // with the registration, so the two stay on the same object.
    if (!instance) {
        instance.reset(this);
        // The reward dispatch pays free-shop packs through the same registration.
        RewardReceivers::set(RewardReceivers::Role::Shop, *this, *this);
    }
    // The surviving service first: a copy brought by this scene is about to remove itself.
    if (AudioManager* found = AudioManager::instance ? AudioManager::instance.get()
                                                     : host().findComponent<AudioManager>())
        audioManager = found;
    // The field keeps its earlier value when the scene has no such effect.
    if (auto* effect = host().findComponent<PostProcessEffect>())
        toggles.postProcessing = &effect->gameObject();
    // Comes after the searches above, since the audio manager is passed on here and must already
    // be the surviving one.
    toggles.bind(prefs, audioManager);
}

void MainMenuManager::onStart() {
    MainMenuWiring::check(*this);
    if (audioManager) {
        audioManager->stop(GameConstants::gamePlaySound);
        audioManager->play(GameConstants::overAllSound);
    }
    // The count follows the models actually in the scene, not a fixed number.
    GameConstants::totalCars = showroom_.carCount();
    toggles.applyStoredQuality();
    toggles.applyStoredControls();
    // The car is restored and the item defaults written before showSelectedCar below, which reads
    // carNo and the choice keys.
    MenuFirstRun::restoreCurrentCar(*this);
    MenuFirstRun::writeItemDefaults(*this);
    toggles.applyStoredSwitches(true);
    // Written just when missing, so an existing balance survives each start.
    if (!host().prefs().hasKey(GameConstants::totalGold))
        host().prefs().setInt(GameConstants::totalGold, 0);
    // Not the final state: showSelectedCar sets the lock again from whether the shown car is
    // owned.
    MenuWidgets::show(lockObject, false);
    showroom_.showSelectedCar();
    freeShop_.showCounters();
    shop_.updateCurrency();
}

void MainMenuManager::onFrame() {
    // The name entry needs a call each frame; the other helpers work from button presses.
    nameEntry_.onFrame();
}

std::string MainMenuManager::cleanName(const std::string& name) {
    return PlayerName::clean(name, kNameLimit);
}

void MainMenuManager::buttonClickSoundPlay() {
    // Without an audio manager the buttons still work, silently. The shop and free shop call this
    // too, so a wrapper that adds its own call in front of them would play the click twice.
    if (audioManager)
        audioManager->play(GameConstants::buttonClickSound);
}

// ---------------------------------------------------------------- main view and panels

void MainMenuManager::onClickGarageButton() {
    panels_.enterGarage();
}

void MainMenuManager::backButtonOfVehicleSelectionClicked() {
    panels_.leaveGarage();
}

void MainMenuManager::OnClickPlayButton() {
    panels_.play();
}

void MainMenuManager::SettingsPanelActive() {
    panels_.openSettings();
}

void MainMenuManager::SettingsPanelDeactive() {
    panels_.closeSettings();
}

void MainMenuManager::ExitPanelActive() {
    panels_.openExit();
}

void MainMenuManager::ExitPanelDeactive() {
    panels_.closeExit();
}

void MainMenuManager::QuitApplication() {
    panels_.quit();
}

void MainMenuManager::rateUs() {
    // The link buttons differ just in the constant they pass.
    panels_.openLink(GameConstants::rateUs);
}

void MainMenuManager::moreAppsButtonClicked() {
    panels_.openLink(GameConstants::moreApps);
}

void MainMenuManager::privacyPolicyButtonClicked() {
    panels_.openLink(GameConstants::privacyPolicy);
}

void MainMenuManager::acceptButtonOfPrivacyPolicyClicked() {
    panels_.acceptPrivacyPolicy();
}

// ---------------------------------------------------------------- name entry

void MainMenuManager::validateInput() {
    nameEntry_.validateInput();
}

void MainMenuManager::enterButtonClicked() {
    nameEntry_.enter();
}

void MainMenuManager::cancelButtonOfNameEntryClicked() {
    nameEntry_.cancel();
}

void MainMenuManager::letsGoButtonClicked() {
    nameEntry_.letsGo();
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

void MainMenuManager::showSelectedCar() {
    showroom_.showSelectedCar();
}

void MainMenuManager::nextCarButtonClicked() {
    // The click is played here because the showroom's own functions make no sound.
    buttonClickSoundPlay();
    showroom_.showNextCar();
}

void MainMenuManager::previousCarButtonClicked() {
    buttonClickSoundPlay();
    showroom_.showPreviousCar();
}

void MainMenuManager::checkIfCarIsPurchased() {
    // More than a check: it refreshes the headers and buttons and stores an owned car as the
    // selected one.
    showroom_.showOwnership();
}

void MainMenuManager::buyCarButtonClicked() {
    // Plays its own click, so none is added here.
    shop_.buyShownCar();
}

void MainMenuManager::updateCurrency() {
    shop_.updateCurrency();
}

void MainMenuManager::crossButtonOfNotEnoughCoinsDialougeClicked() {
    buttonClickSoundPlay();
    MenuWidgets::show(notEnoughCoins, false);
}

void MainMenuManager::addGold(int goldToBeAdded) {
    // Saves the new balance and refreshes the coins text in one call, so callers need no
    // updateCurrency after it.
    shop_.addGold(goldToBeAdded);
}

// ---------------------------------------------------------------- rims and paints

void MainMenuManager::specificRimButtonClicked(int rimNoClicked) {
    upgrade_.previewRim(rimNoClicked);
}

void MainMenuManager::specificPaintButtonClicked(int paintNoClicked) {
    upgrade_.previewPaint(paintNoClicked);
}

void MainMenuManager::checkIfRimIsPurchased(int rimNoClicked) {
    // Writes as well as tests: an owned rim becomes the shown car's recorded choice, while one
    // that is not owned brings up the buy box.
    shop_.checkIfRimIsPurchased(rimNoClicked);
}

void MainMenuManager::checkIfPaintIsPurchased(int paintNoClicked) {
    shop_.checkIfPaintIsPurchased(paintNoClicked);
}

void MainMenuManager::checkForLockedImagesOfRims() {
    shop_.showRimPadlocks();
}

void MainMenuManager::checkForLockedImagesOfPaints() {
    // Works on the shown car's own paint group, so it has to run again after the car changes.
    shop_.showPaintPadlocks();
}

void MainMenuManager::buyRimButtonClicked() {
    shop_.buyRim();
}

void MainMenuManager::buyPaintButtonClicked() {
    shop_.buyPaint();
}

void MainMenuManager::crossButtonOfMessageDialougeOfBuyItemClicked() {
    buttonClickSoundPlay();
    MenuWidgets::show(messageDialouge, false);
}

// ---------------------------------------------------------------- upgrade panel

void MainMenuManager::upgradePanelActive() {
    upgrade_.open();
}

void MainMenuManager::rimsButtonClicked() {
    upgrade_.showRimsTab();
}

void MainMenuManager::paintsButtonClicked() {
    upgrade_.showPaintsTab();
}

void MainMenuManager::upgradePanelDeactive() {
    upgrade_.close();
}

// ---------------------------------------------------------------- free shop

void MainMenuManager::freeShopActive() {
    freeShop_.open();
}

void MainMenuManager::freeShopDeactive() {
    freeShop_.close();
}

UiText* MainMenuManager::packRemainingText(int pack) const {
    // Gives nullptr for a number outside 1..5, which callers must test before using the text.
    return freeShop_.counterText(pack);
}

void MainMenuManager::watchVideoForPack1() {
    // The number is the pack's 1-based position in AdsManager::kPacks, which decides the profile
    // key that is counted. Reordering that table would make these buttons count for other packs.
    freeShop_.watchVideo(1);
}

void MainMenuManager::watchVideoForPack2() {
    freeShop_.watchVideo(2);
}

void MainMenuManager::watchVideoForPack3() {
    freeShop_.watchVideo(3);
}

void MainMenuManager::watchVideoForPack4() {
    freeShop_.watchVideo(4);
}

void MainMenuManager::watchVideoForPack5() {
    // Five is the highest pack watchVideo accepts; a sixth button would do nothing until kPacks
    // and the counter texts grow with it.
    freeShop_.watchVideo(5);
}

} // namespace pb
