// LevelSelectionManager: the controller of the "LevelSelection" scene, between the main menu and
// the driving scene. The player picks timed levels or free driving, then day or night, then (for
// timed levels) a level from a grid where only the levels reached so far can be pressed. Free and
// night driving start locked and are unlocked from offers to watch a rewarded video. The choices
// go to the profile for the driving scene. It also shows the coins and carries a copy of the main
// menu's settings panel. One per load of the scene, created by LevelSelectionSceneBuilder, which
// fills the scene fields; other components reach it through `instance`.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/LiveRef.h"

#include <vector>

namespace pb {

class AudioManager;
class AudioSource;
class GameObject;
class UiText;

class LevelSelectionManager : public Component {
  public:
    // --- scene data ---
    GameObject* modePanel = nullptr;
    GameObject* dayNightPanel = nullptr;
    GameObject* levelSelectionPanel = nullptr;
    GameObject* levelSelectionNightPanel = nullptr;
    GameObject* watchVideoToUnlockFreeModePanel = nullptr;
    GameObject* watchVideoToUnlockNighModePanel = nullptr;
    GameObject* freeModeLockImage = nullptr;
    GameObject* nightModeLockImage = nullptr;
    // Button containers of the grids: child 0 is not a level, child i is the button of level i.
    GameObject* levelsParent = nullptr;
    GameObject* levelsParentNight = nullptr;
    GameObject* settingsPanel = nullptr;
    GameObject* exitPanel = nullptr;
    GameObject* vibrateOnButton = nullptr;
    GameObject* vibrateOffButton = nullptr;
    GameObject* musicOnButton = nullptr;
    GameObject* musicOffButton = nullptr;
    GameObject* soundOnButton = nullptr;
    GameObject* soundOffButton = nullptr;
    GameObject* buttonsControlsButton = nullptr;
    GameObject* steerControlsButton = nullptr;
    UiText* totalGold = nullptr;
    UiText* unlockedLevelsText = nullptr;

    // --- scene state ---
    int unlockedLevelNo = 0;
    int selectedLevelNo = 0;
    int unlockedLevelNo2 = 0;
    int selectedLevelNo2 = 0;
    std::vector<AudioSource*> audios;

    static inline LiveRef<LevelSelectionManager> instance;
    AudioManager* audioManager = nullptr;

    // --- mode and day/night ---
    void levelsModeButtonClicked();
    void freeModeButtonClicked();
    void watchVideoToUnlockFreeModeButtonClicked();
    void noButtonOfUnlockFreeModeClicked();
    void dayModeButtonClicked();
    void nightModeButtonClicked();
    void watchVideoToUnlockNightModeButtonClicked();
    void noButtonOfUnlockNightModeClicked();

    // --- levels ---
    void LevelButtonClicked(int levelNo);
    void selectButtonClicked();
    void checkForLockedImagesOfLevels();
    void checkForLockedImagesOfLevelsNight();

    // --- navigation and panels ---
    void backButtonOfModeSelectionPanelClicked();
    void backButtonOfDayNightSelectionPanel();
    void backButtonOfLevelSelectionClicked();
    void SettingsPanelActive();
    void SettingsPanelDeactive();
    void ExitPanelActive();
    void ExitPanelDeactive();
    void QuitApplication();
    void buttonClickSoundPlay();
    void updateCurrency();

    // --- settings toggles (named after the button pressed) ---
    void VibrateOff();
    void VibrateOn();
    void musicOff();
    void musicOn();
    void soundOff();
    void soundOn();
    void steeringControllerButtonClicked();
    void buttonsControllerButtonClicked();

    void onCreated() override;
    void onStart() override;

  private:
    int pref(const char* key) const;
    void setPref(const char* key, int value);
    void playClick();
    void loadGamePlay();
    // Locks the buttons of `grid` above `unlocked` and unlocks the others (children 1 to last).
    static void refreshGrid(GameObject* grid, int lastLevel, int unlocked);
};

} // namespace pb
