// LevelSelectionManager: the controller of the "LevelSelection" scene, between the main menu and
// the driving scene. The player picks timed levels or free driving, then day or night, then (for
// timed levels) a level from a grid where only the levels reached so far can be pressed. Free and
// night driving start locked and are unlocked from offers to watch a rewarded video. The choices
// go to the profile for the driving scene. It also shows the coins and carries a copy of the main
// menu's settings panel. One per load of the scene, created by LevelSelectionSceneBuilder, which
// fills the scene fields (checked when the scene starts); other components reach it through
// `instance`.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/LiveRef.h"
#include "levelselect/LevelButtonSlots.h"
#include "services/SettingsToggles.h"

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
    // The button containers of the grids, and their level buttons: index = level - 1.
    GameObject* levelsParent = nullptr;
    GameObject* levelsParentNight = nullptr;
    std::vector<LevelButtonSlots> dayLevelButtons;
    std::vector<LevelButtonSlots> nightLevelButtons;
    GameObject* settingsPanel = nullptr;
    GameObject* exitPanel = nullptr;
    // The settings panel's switches: no graphics row, one face per control scheme.
    SettingsToggles toggles;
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
    void leaveFor(const char* scene);
    // Notes every scene field the builder should have filled.
    void checkWiring();
    // Locks the buttons of levels above `unlocked` and unlocks the others.
    static void refreshGrid(const std::vector<LevelButtonSlots>& grid, int unlocked);
};

} // namespace pb
