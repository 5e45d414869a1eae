/*
 * Carries out the menu's view changes by showing and hiding scene objects, with a click sound on
 * each action and ad requests on some. It keeps no state beyond the menu reference: the garage
 * entry count and the colours for the next scene live in GameConstants, the privacy answer in the
 * preferences. Ads and the service click are skipped when their service does not exist.
 */
#include "menu/MenuPanels.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/services/HostServices.h"
#include "menu/MainMenuManager.h"
#include "menu/MenuWidgets.h"
#include "platform/LinkToast.h"
#include "profile/GameConstants.h"
#include "profile/SceneNames.h"
#include "services/AdsManager.h"
#include "services/AudioManager.h"

namespace pb {
namespace {

using W = MenuWidgets;

// Looked up afresh at each use and possibly null, so callers test it first.
AdsManager* ads() {
    return AdsManager::instance.get();
}

} // namespace

void MenuPanels::playServiceClick() {
    if (AudioManager::instance)
        AudioManager::instance->play(GameConstants::buttonClickSound);
}

void MenuPanels::enterGarage() {
    MainMenuManager& m = menu_;
    // Every other entry, beginning with the first of the run, asks for an interstitial.
    if (GameConstants::playCounter % 2 == 0 && ads())
        ads()->showInterstitialAd();
    // Raised after the test and even without an ads service: a count of 0 asks for an ad, 1 does
    // not, 2 does again.
    ++GameConstants::playCounter;
    m.buttonClickSoundPlay();
    // leaveGarage sets these same five objects the opposite way, so an object added here needs its
    // counterpart there.
    W::show(m.garageButton, false);
    W::show(m.playButton, true);
    W::show(m.bottomButtons, false);
    W::show(m.backButtonOfVehicleSelection, true);
    W::show(m.nextPreviousButtons, true);
}

void MenuPanels::leaveGarage() {
    MainMenuManager& m = menu_;
    m.buttonClickSoundPlay();
    W::show(m.garageButton, true);
    W::show(m.playButton, false);
    W::show(m.bottomButtons, true);
    W::show(m.backButtonOfVehicleSelection, false);
    W::show(m.nextPreviousButtons, false);
}

void MenuPanels::play() {
    menu_.buttonClickSoundPlay();
    // The colours are stored before the load is requested. If load returns false, the menu stays
    // as it is and only a log line is written.
    GameConstants::colorCodeSelected = menu_.color1;
    GameConstants::candyColorCodeSelected = menu_.color2;
    if (!menu_.host().scenes().load(SceneNames::levelSelection))
        menu_.host().log("MainMenuManager: Play stays in the garage");
}

void MenuPanels::openSettings() {
    if (ads())
        ads()->showInterstitialAd();
    menu_.buttonClickSoundPlay();
    W::show(menu_.settingsPanel, true);
    // The banner stays up along with the panel; closeSettings hides it again.
    if (ads())
        ads()->showBannerAd();
}

void MenuPanels::closeSettings() {
    menu_.buttonClickSoundPlay();
    W::show(menu_.settingsPanel, false);
    if (ads())
        ads()->hideBannerAd();
}

void MenuPanels::openExit() {
    menu_.buttonClickSoundPlay();
    if (ads())
        ads()->showInterstitialAd();
    W::show(menu_.exitPanel, true);
}

void MenuPanels::closeExit() {
    menu_.buttonClickSoundPlay();
    W::show(menu_.exitPanel, false);
}

void MenuPanels::quit() {
    menu_.buttonClickSoundPlay();
    menu_.host().services().quit();
}

void MenuPanels::openLink(const char* url) {
    playServiceClick();
    LinkToast::open(menu_.host(), url);
}

void MenuPanels::acceptPrivacyPolicy() {
    playServiceClick();
    menu_.host().prefs().setInt(GameConstants::privacyPolicyAccept, 1);
    W::show(menu_.privacyPolicyPanel, false);
}

} // namespace pb
