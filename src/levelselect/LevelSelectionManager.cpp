/*
 * Runs the level selection screen as a chain of button handlers. Each handler stores its choice in
 * the preferences and then swaps panels or loads the driving scene, so later handlers read the
 * earlier choices back from there instead of from fields. onCreated() finds the audio manager and
 * binds the settings toggles; onStart() then checks the wiring, reads the unlocked level counts
 * and brings locks, grids and texts in line with the profile.
 */
#include "levelselect/LevelSelectionManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/WiringCheck.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/services/HostServices.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "platform/ShineEffect.h"
#include "profile/GameConstants.h"
#include "profile/SceneNames.h"
#include "profile/UnlockedLevels.h"
#include "services/AdsManager.h"
#include "services/AudioManager.h"

#include <string>

namespace pb {
namespace {

// The scene fields this takes are checked when the scene starts (checkWiring).
void show(GameObject* o, bool visible) {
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
    leaveFor(SceneNames::gamePlay);
}

void LevelSelectionManager::leaveFor(const char* scene) {
    // On a failed load the player stays on this screen, and choices already written to the
    // preferences remain there.
    if (!engine().scenes().load(scene))
        engine().log(std::string("LevelSelectionManager: stays on level selection, ") + scene +
                     " cannot load");
}

void LevelSelectionManager::checkWiring() {
    WiringCheck check(engine(), "LevelSelectionManager");
    // Each pointer is paired with its field name so that the check can name the field concerned.
    const std::pair<const char*, GameObject*> objects[] = {
        {"modePanel", modePanel},
        {"dayNightPanel", dayNightPanel},
        {"levelSelectionPanel", levelSelectionPanel},
        {"levelSelectionNightPanel", levelSelectionNightPanel},
        {"watchVideoToUnlockFreeModePanel", watchVideoToUnlockFreeModePanel},
        {"watchVideoToUnlockNighModePanel", watchVideoToUnlockNighModePanel},
        {"freeModeLockImage", freeModeLockImage},
        {"nightModeLockImage", nightModeLockImage},
        {"levelsParent", levelsParent},
        {"levelsParentNight", levelsParentNight},
        {"settingsPanel", settingsPanel},
        {"exitPanel", exitPanel},
    };
    for (const auto& [field, value] : objects)
        check.require(field, value);
    check.require("totalGold", totalGold).require("unlockedLevelsText", unlockedLevelsText);
    toggles.requireWiring(check, false);
    // A grid is checked as a whole: one slot lacking its button, shine or padlock fails it, while
    // an empty grid passes.
    const auto whole = [](const std::vector<LevelButtonSlots>& grid) {
        for (const LevelButtonSlots& b : grid)
            if (!b.button || !b.shine || !b.padlock)
                return false;
        return true;
    };
    check.requireThat("dayLevelButtons", whole(dayLevelButtons))
        .requireThat("nightLevelButtons", whole(nightLevelButtons));
}

// ---------------------------------------------------------------- scene start

void LevelSelectionManager::onCreated() {
    // Done here rather than in onStart(), which already applies stored settings through the bound
    // toggles. The audio manager may be null, so the code that plays sounds tests it first.
    audioManager = engine().findComponent<AudioManager>();
    toggles.bind(engine().prefs(), audioManager);
}

void LevelSelectionManager::onStart() {
    // Comes first, so that the wiring is checked before the lock images and texts below are
    // dereferenced.
    checkWiring();
    // Takes the slot only when it is empty; an instance already there is kept.
    if (!instance)
        instance.reset(this);

    PreferenceStore& prefs = engine().prefs();
    std::string note;
    // A missing key is told apart from a stored count: a fresh profile gets 1 written, which opens
    // the first level. The night count below is handled the same way.
    if (prefs.hasKey(GameConstants::unlockedLevelNo)) {
        unlockedLevelNo = UnlockedLevels::read(prefs, GameConstants::unlockedLevelNo, note);
        if (!note.empty())
            engine().log(note);
    } else {
        setPref(GameConstants::unlockedLevelNo, 1);
        unlockedLevelNo = 1;
    }
    if (prefs.hasKey(GameConstants::unlockedLevelNo2)) {
        unlockedLevelNo2 = UnlockedLevels::read(prefs, GameConstants::unlockedLevelNo2, note);
        if (!note.empty())
            engine().log(note);
    } else {
        setPref(GameConstants::unlockedLevelNo2, 1);
        unlockedLevelNo2 = 1;
    }

    // Vibration has no default here: the main menu writes it.
    toggles.applyStoredSwitches(false);
    toggles.applyStoredControls();

    // Only a stored value of exactly 1 counts as unlocked, the same test the mode buttons make.
    show(freeModeLockImage, pref(GameConstants::freeModeUnlock) != 1);
    show(nightModeLockImage, pref(GameConstants::nightModeUnlock) != 1);

    // The total comes from the day grid alone; the size of the night grid does not affect it.
    GameConstants::totalLevels = static_cast<int>(dayLevelButtons.size());

    updateCurrency();
    // This reads unlockedLevelNo again from the profile, so the text below, which shows the day
    // count only, has to be set after it.
    checkForLockedImagesOfLevels();
    checkForLockedImagesOfLevelsNight();
    unlockedLevelsText->text = std::to_string(unlockedLevelNo);
}

// ---------------------------------------------------------------- mode and day/night

void LevelSelectionManager::levelsModeButtonClicked() {
    playClick();
    // Stored before the day or night choice, because those handlers read it to decide between
    // opening a grid and loading the driving scene at once.
    setPref(GameConstants::freeMode, 0);
    show(dayNightPanel, true);
    show(modePanel, false);
}

void LevelSelectionManager::freeModeButtonClicked() {
    playClick();
    // While the mode is locked, freeMode keeps its old value and only the offer panel opens.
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
    // Only the lock is lifted: freeMode is not set and the mode panel stays, so the player has to
    // press the free mode button again to enter.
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
    // Free driving has no level to pick, so it skips the grid and goes straight to the driving
    // scene.
    if (pref(GameConstants::freeMode) == 1) {
        loadGamePlay();
    } else {
        show(dayNightPanel, false);
        show(levelSelectionPanel, true);
    }
}

void LevelSelectionManager::nightModeButtonClicked() {
    playClick();
    // Tested before nightMode is written, so pressing the locked button leaves the stored choice
    // as it was.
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
    // As with free mode, this unlocks without choosing: nightMode changes only when the night
    // button is pressed again.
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
    // Counted even when there is no ads manager. A counter of 4 asks for an ad, 5 does not, 6 does
    // again.
    ++GameConstants::levelCounter;
    if (audioManager) {
        audioManager->play(GameConstants::gamePlaySound);
        audioManager->stop(GameConstants::overAllSound);
        audioManager->play(GameConstants::buttonClickSound);
    }
    // Day and night keep separate selections: choosing level 7 at night writes selectedLevelNo2
    // and leaves the day's number untouched.
    setPref(pref(GameConstants::nightMode) != 0 ? GameConstants::selectedLevelNo2
                                                : GameConstants::selectedLevelNo,
            levelNo);
    loadGamePlay();
}

// Writes no level number, so the driving scene starts from whatever selection is already stored;
// the ad counter does not move either.
void LevelSelectionManager::selectButtonClicked() {
    playClick();
    loadGamePlay();
}

void LevelSelectionManager::refreshGrid(const std::vector<LevelButtonSlots>& grid, int unlocked) {
    for (std::size_t i = 0; i < grid.size(); ++i) {
        // Index i stands for level i + 1. With 3 unlocked in a grid of 5, indexes 0 to 2 open and
        // 3 and 4 stay locked; a count beyond the grid size opens every button. All three parts of
        // each slot must be set, as they are used without a null test.
        const bool open = static_cast<int>(i) + 1 <= unlocked;
        grid[i].button->interactable = open;
        grid[i].shine->setShining(open);
        show(grid[i].padlock, !open);
    }
}

void LevelSelectionManager::checkForLockedImagesOfLevels() {
    // Read afresh from the profile, so calling this after the stored count has changed updates
    // both the field and the grid.
    unlockedLevelNo = UnlockedLevels::read(engine().prefs(), GameConstants::unlockedLevelNo);
    refreshGrid(dayLevelButtons, unlockedLevelNo);
}

// The night grid follows "UnlockedLevelNo2" as the day grid follows "UnlockedLevelNo".
void LevelSelectionManager::checkForLockedImagesOfLevelsNight() {
    unlockedLevelNo2 = UnlockedLevels::read(engine().prefs(), GameConstants::unlockedLevelNo2);
    refreshGrid(nightLevelButtons, unlockedLevelNo2);
}

// ---------------------------------------------------------------- navigation and panels

void LevelSelectionManager::backButtonOfModeSelectionPanelClicked() {
    playClick();
    leaveFor(SceneNames::mainMenu);
}

void LevelSelectionManager::backButtonOfDayNightSelectionPanel() {
    playClick();
    show(modePanel, true);
    show(dayNightPanel, false);
}

void LevelSelectionManager::backButtonOfLevelSelectionClicked() {
    playClick();
    show(dayNightPanel, true);
    // One back handler serves both grids, so both are hidden whichever was open.
    show(levelSelectionPanel, false);
    show(levelSelectionNightPanel, false);
}

void LevelSelectionManager::SettingsPanelActive() {
    // The banner requested here is hidden by SettingsPanelDeactive(), so the panel should be
    // closed through that handler and not by hiding it directly.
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
    // The text is a snapshot of the stored coins; call this again after the balance changes.
    totalGold->text = std::to_string(pref(GameConstants::totalGold));
}

// ---------------------------------------------------------------- settings toggles

void LevelSelectionManager::VibrateOff() {
    // This handler and those below only forward to toggles, which must already have been bound in
    // onCreated().
    toggles.vibrateOff();
}

void LevelSelectionManager::VibrateOn() {
    toggles.vibrateOn();
}

void LevelSelectionManager::musicOff() {
    toggles.musicOff();
}

void LevelSelectionManager::musicOn() {
    toggles.musicOn();
}

void LevelSelectionManager::soundOff() {
    toggles.soundOff();
}

void LevelSelectionManager::soundOn() {
    toggles.soundOn();
}

void LevelSelectionManager::steeringControllerButtonClicked() {
    toggles.steeringChosen();
}

void LevelSelectionManager::buttonsControllerButtonClicked() {
    toggles.buttonsChosen();
}

} // namespace pb
