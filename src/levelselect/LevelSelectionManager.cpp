#include "levelselect/LevelSelectionManager.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/services/HostServices.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "platform/ShineEffect.h"
#include "profile/GameConstants.h"
#include "services/AdsManager.h"
#include "services/AudioManager.h"

#include <string>

namespace pb {
namespace {

constexpr const char* kGamePlayScene = "GamePlay";
constexpr const char* kMainMenuScene = "MainMenu";

void show(GameObject* o, bool visible) {
    if (o)
        o->setActive(visible);
}

} // namespace

// ---------------------------------------------------------------- helpers

int LevelSelectionManager::pref(const char* key) const {
    return engine().prefs().getInt(key);
}

void LevelSelectionManager::setPref(const char* key, int value) {
    engine().prefs().setInt(key, value);
}

void LevelSelectionManager::playClick() {
    if (audioManager)
        audioManager->play(GameConstants::buttonClickSound);
}

void LevelSelectionManager::loadGamePlay() {
    engine().scenes().load(kGamePlayScene);
}

// ---------------------------------------------------------------- scene start

void LevelSelectionManager::onCreated() {
    audioManager = engine().findComponent<AudioManager>();
}

void LevelSelectionManager::onStart() {
    if (!instance)
        instance.reset(this);

    PreferenceStore& prefs = engine().prefs();
    if (prefs.hasKey(GameConstants::unlockedLevelNo)) {
        unlockedLevelNo = pref(GameConstants::unlockedLevelNo);
    } else {
        setPref(GameConstants::unlockedLevelNo, 1);
        unlockedLevelNo = 1;
    }
    if (prefs.hasKey(GameConstants::unlockedLevelNo2)) {
        unlockedLevelNo2 = pref(GameConstants::unlockedLevelNo2);
    } else {
        setPref(GameConstants::unlockedLevelNo2, 1);
        unlockedLevelNo2 = 1;
    }

    // Vibration has no default here: the main menu writes it.
    switch (pref(GameConstants::isVibrating)) {
    case 1:
        VibrateOff();
        break;
    case 2:
        VibrateOn();
        break;
    default:
        break;
    }
    if (!prefs.hasKey(GameConstants::isMusicOn))
        setPref(GameConstants::isMusicOn, 1);
    else if (pref(GameConstants::isMusicOn) == 1)
        musicOff();
    else if (pref(GameConstants::isMusicOn) == 2)
        musicOn();
    if (!prefs.hasKey(GameConstants::isSoundOn))
        setPref(GameConstants::isSoundOn, 1);
    else if (pref(GameConstants::isSoundOn) == 1)
        soundOff();
    else if (pref(GameConstants::isSoundOn) == 2)
        soundOn();

    switch (pref(GameConstants::buttonControls)) {
    case 0:
        show(buttonsControlsButton, true);
        show(steerControlsButton, false);
        break;
    case 1:
        show(buttonsControlsButton, false);
        show(steerControlsButton, true);
        break;
    default:
        break;
    }

    show(freeModeLockImage, pref(GameConstants::freeModeUnlock) != 1);
    show(nightModeLockImage, pref(GameConstants::nightModeUnlock) != 1);

    GameConstants::totalLevels =
        levelsParent ? static_cast<int>(levelsParent->childCount()) - 1 : 0;

    updateCurrency();
    checkForLockedImagesOfLevels();
    checkForLockedImagesOfLevelsNight();
    if (unlockedLevelsText)
        unlockedLevelsText->text = std::to_string(unlockedLevelNo);
}

// ---------------------------------------------------------------- mode and day/night

void LevelSelectionManager::levelsModeButtonClicked() {
    playClick();
    setPref(GameConstants::freeMode, 0);
    show(dayNightPanel, true);
    show(modePanel, false);
}

void LevelSelectionManager::freeModeButtonClicked() {
    playClick();
    if (pref(GameConstants::freeModeUnlock) == 1) {
        setPref(GameConstants::freeMode, 1);
        show(dayNightPanel, true);
        show(modePanel, false);
    } else {
        show(watchVideoToUnlockFreeModePanel, true);
    }
}

// The mode unlocks when the video is asked for, whether or not one is shown or watched through.
void LevelSelectionManager::watchVideoToUnlockFreeModeButtonClicked() {
    setPref(GameConstants::freeModeUnlock, 1);
    show(freeModeLockImage, false);
    if (AdsManager::instance)
        AdsManager::instance->showRewardedAd();
    show(watchVideoToUnlockFreeModePanel, false);
}

void LevelSelectionManager::noButtonOfUnlockFreeModeClicked() {
    show(watchVideoToUnlockFreeModePanel, false);
}

void LevelSelectionManager::dayModeButtonClicked() {
    playClick();
    setPref(GameConstants::nightMode, 0);
    if (pref(GameConstants::freeMode) == 1) {
        loadGamePlay();
    } else {
        show(dayNightPanel, false);
        show(levelSelectionPanel, true);
    }
}

void LevelSelectionManager::nightModeButtonClicked() {
    playClick();
    if (pref(GameConstants::nightModeUnlock) != 1) {
        show(watchVideoToUnlockNighModePanel, true);
        return;
    }
    setPref(GameConstants::nightMode, 1);
    if (pref(GameConstants::freeMode) == 1) {
        loadGamePlay();
    } else {
        show(dayNightPanel, false);
        show(levelSelectionNightPanel, true);
    }
}

void LevelSelectionManager::watchVideoToUnlockNightModeButtonClicked() {
    setPref(GameConstants::nightModeUnlock, 1);
    show(nightModeLockImage, false);
    if (AdsManager::instance)
        AdsManager::instance->showRewardedAd();
    show(watchVideoToUnlockNighModePanel, false);
}

void LevelSelectionManager::noButtonOfUnlockNightModeClicked() {
    show(watchVideoToUnlockNighModePanel, false);
}

// ---------------------------------------------------------------- levels

void LevelSelectionManager::LevelButtonClicked(int levelNo) {
    // Every other level start, beginning with the first of the run, asks for an interstitial.
    if (GameConstants::levelCounter % 2 == 0 && AdsManager::instance)
        AdsManager::instance->showInterstitialAd();
    ++GameConstants::levelCounter;
    if (audioManager) {
        audioManager->play(GameConstants::gamePlaySound);
        audioManager->stop(GameConstants::overAllSound);
        audioManager->play(GameConstants::buttonClickSound);
    }
    setPref(pref(GameConstants::nightMode) != 0 ? GameConstants::selectedLevelNo2
                                                : GameConstants::selectedLevelNo,
            levelNo);
    loadGamePlay();
}

void LevelSelectionManager::selectButtonClicked() {
    playClick();
    loadGamePlay();
}

void LevelSelectionManager::refreshGrid(GameObject* grid, int lastLevel, int unlocked) {
    if (!grid)
        return;
    for (int i = 1; i <= lastLevel; ++i) {
        GameObject* levelButton = grid->child(static_cast<std::size_t>(i));
        if (!levelButton)
            continue;
        const bool open = i <= unlocked;
        if (auto* b = levelButton->getComponent<UiButton>())
            b->interactable = open;
        if (auto* shine = levelButton->getComponent<ShineEffect>())
            shine->setShining(open);
        show(levelButton->child(1), !open);
    }
}

void LevelSelectionManager::checkForLockedImagesOfLevels() {
    unlockedLevelNo = pref(GameConstants::unlockedLevelNo);
    refreshGrid(levelsParent, GameConstants::totalLevels, unlockedLevelNo);
}

// The night grid follows "UnlockedLevelNo2" as the day grid follows "UnlockedLevelNo".
void LevelSelectionManager::checkForLockedImagesOfLevelsNight() {
    unlockedLevelNo2 = pref(GameConstants::unlockedLevelNo2);
    const int lastNight =
        levelsParentNight ? static_cast<int>(levelsParentNight->childCount()) - 1 : 0;
    refreshGrid(levelsParentNight, lastNight, unlockedLevelNo2);
}

// ---------------------------------------------------------------- navigation and panels

void LevelSelectionManager::backButtonOfModeSelectionPanelClicked() {
    playClick();
    engine().scenes().load(kMainMenuScene);
}

void LevelSelectionManager::backButtonOfDayNightSelectionPanel() {
    playClick();
    show(modePanel, true);
    show(dayNightPanel, false);
}

void LevelSelectionManager::backButtonOfLevelSelectionClicked() {
    playClick();
    show(dayNightPanel, true);
    show(levelSelectionPanel, false);
    show(levelSelectionNightPanel, false);
}

void LevelSelectionManager::SettingsPanelActive() {
    if (AdsManager::instance)
        AdsManager::instance->showBannerAd();
    playClick();
    show(settingsPanel, true);
}

void LevelSelectionManager::SettingsPanelDeactive() {
    if (AdsManager::instance)
        AdsManager::instance->hideBannerAd();
    playClick();
    show(settingsPanel, false);
}

void LevelSelectionManager::ExitPanelActive() {
    playClick();
    show(exitPanel, true);
}

void LevelSelectionManager::ExitPanelDeactive() {
    playClick();
    show(exitPanel, false);
}

void LevelSelectionManager::QuitApplication() {
    playClick();
    engine().services().quit();
}

void LevelSelectionManager::buttonClickSoundPlay() {
    playClick();
}

void LevelSelectionManager::updateCurrency() {
    if (totalGold)
        totalGold->text = std::to_string(pref(GameConstants::totalGold));
}

// ---------------------------------------------------------------- settings toggles

void LevelSelectionManager::VibrateOff() {
    setPref(GameConstants::isVibrating, 1);
    show(vibrateOnButton, true);
    show(vibrateOffButton, false);
}

void LevelSelectionManager::VibrateOn() {
    setPref(GameConstants::isVibrating, 2);
    show(vibrateOnButton, false);
    show(vibrateOffButton, true);
}

void LevelSelectionManager::musicOff() {
    setPref(GameConstants::isMusicOn, 1);
    if (audioManager)
        audioManager->playMusic();
    show(musicOnButton, true);
    show(musicOffButton, false);
}

void LevelSelectionManager::musicOn() {
    setPref(GameConstants::isMusicOn, 2);
    if (audioManager)
        audioManager->stopMusic();
    show(musicOnButton, false);
    show(musicOffButton, true);
}

void LevelSelectionManager::soundOff() {
    setPref(GameConstants::isSoundOn, 1);
    if (audioManager)
        audioManager->playSound();
    show(soundOnButton, true);
    show(soundOffButton, false);
}

void LevelSelectionManager::soundOn() {
    setPref(GameConstants::isSoundOn, 2);
    if (audioManager)
        audioManager->stopSound();
    show(soundOnButton, false);
    show(soundOffButton, true);
}

void LevelSelectionManager::steeringControllerButtonClicked() {
    setPref(GameConstants::buttonControls, 1);
    show(buttonsControlsButton, false);
    show(steerControlsButton, true);
}

void LevelSelectionManager::buttonsControllerButtonClicked() {
    setPref(GameConstants::buttonControls, 0);
    show(buttonsControlsButton, true);
    show(steerControlsButton, false);
}

} // namespace pb
