// SettingsToggles: the switches of a settings panel (vibration, music, sound, graphics quality
// and the control scheme) and what pressing each one does: store the choice in the profile, show
// the button pair's other face and switch the sound service's group or the post-processing. Both
// menus carry a settings panel; MainMenuManager and LevelSelectionManager each own one of these,
// their scene builders fill its button slots, and their handlers forward to it. The controller
// binds it to the profile and the sound service when its scene is created.
#pragma once

#include <string>

namespace pb {

class AudioManager;
class GameObject;
class PreferenceStore;
class WiringCheck;

class SettingsToggles {
  public:
    // The stored graphics quality: 1 low, 2 full, anything else not chosen yet.
    enum class Quality { Unset, Low, Full };
    static Quality storedQuality(const PreferenceStore& prefs);

    // --- the panel's buttons: the two of a pair share a spot, the "on" face shows while the
    // setting is on ---
    GameObject* vibrateOnButton = nullptr;
    GameObject* vibrateOffButton = nullptr;
    GameObject* musicOnButton = nullptr;
    GameObject* musicOffButton = nullptr;
    GameObject* soundOnButton = nullptr;
    GameObject* soundOffButton = nullptr;
    // The graphics row, on a panel that has one.
    GameObject* lowQualityOnButton = nullptr;
    GameObject* lowQualityOffButton = nullptr;
    // The control scheme's selected faces; the unselected faces where the panel has them.
    GameObject* buttonsControlsButton = nullptr;
    GameObject* steerControlsButton = nullptr;
    GameObject* buttonsControlsButtonOff = nullptr;
    GameObject* steerControlsButtonOff = nullptr;
    // The scene's post-processing object, when it has one: quality moves it on or off its layer.
    GameObject* postProcessing = nullptr;

    void bind(PreferenceStore& prefs, AudioManager* audio);
    // Notes the buttons every settings panel has and, with `qualityRow`, the graphics row's.
    void requireWiring(WiringCheck& check, bool qualityRow) const;

    // --- the handlers, named after the button pressed (pressing "off" turns a setting on) ---
    void vibrateOff();
    void vibrateOn();
    void musicOff();
    void musicOn();
    void soundOff();
    void soundOn();
    void lowQualityOff();
    void lowQualityOn();
    void steeringChosen();
    void buttonsChosen();

    // --- re-applying the stored choices when a scene starts ---
    // Through the quality handlers; nothing while no quality is stored.
    void applyStoredQuality();
    // Shows the stored scheme without writing it; nothing while none is stored.
    void applyStoredControls();
    // Vibration, music and sound through their handlers. One never stored is stored as on with
    // the buttons left as built (vibration only when `defaultVibration`; otherwise it stays
    // unstored).
    void applyStoredSwitches(bool defaultVibration);

  private:
    void set(const char* key, int value);
    int get(const char* key) const;
    // Stores `value` (1 on, 2 off) under `key` and shows the matching face of the pair.
    void setSwitch(const char* key, int value, GameObject* on, GameObject* off);
    static void showPair(GameObject* on, GameObject* off, bool isOn);
    void showControls(bool wheel);

    PreferenceStore* prefs_ = nullptr;
    AudioManager* audio_ = nullptr;
};

} // namespace pb
