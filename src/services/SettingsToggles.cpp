/*
 * Writes each choice to the bound preference store as an integer, then updates the button faces
 * and, for audio and quality, the sound service or the post-processing layer. The three switches
 * store 1 for on and 2 for off. When stored choices are re-applied, quality and the switches go
 * through the press handlers, which write the same value again, while the control scheme only
 * changes faces. bind() has to come before the handlers and the applyStored calls, because they
 * use prefs_ without a check.
 */
#include "services/SettingsToggles.h"

#include "engine/core/GameObject.h"
#include "engine/core/WiringCheck.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/PostProcessEffect.h"
#include "profile/GameConstants.h"
#include "services/AudioManager.h"

namespace pb {
namespace {

// For the buttons only some panels have.
void showIfPresent(GameObject* o, bool visible) {
    if (o)
        o->setActive(visible);
}

} // namespace

SettingsToggles::Quality SettingsToggles::storedQuality(const PreferenceStore& prefs) {
    switch (prefs.getInt(GameConstants::quailityLow)) {
    case 1:
        return Quality::Low;
    case 2:
        return Quality::Full;
    default:
        return Quality::Unset;
    }
}

void SettingsToggles::bind(PreferenceStore& prefs, AudioManager* audio) {
    prefs_ = &prefs;
    // Null is accepted: the music and sound handlers then store and show the choice without
    // reaching a sound service.
    audio_ = audio;
}

void SettingsToggles::requireWiring(WiringCheck& check, bool qualityRow) const {
    // These slots are later used without a null check, so they must be filled. The unselected
    // control faces go through showIfPresent() and are therefore not asked for.
    check.require("vibrateOnButton", vibrateOnButton)
        .require("vibrateOffButton", vibrateOffButton)
        .require("musicOnButton", musicOnButton)
        .require("musicOffButton", musicOffButton)
        .require("soundOnButton", soundOnButton)
        .require("soundOffButton", soundOffButton)
        .require("buttonsControlsButton", buttonsControlsButton)
        .require("steerControlsButton", steerControlsButton);
    if (qualityRow)
        check.require("lowQualityOnButton", lowQualityOnButton)
            .require("lowQualityOffButton", lowQualityOffButton);
}

void SettingsToggles::set(const char* key, int value) {
    prefs_->setInt(key, value);
}

int SettingsToggles::get(const char* key) const {
    return prefs_->getInt(key);
}

void SettingsToggles::setSwitch(const char* key, int value, GameObject* on, GameObject* off) {
    set(key, value);
    // Only 1 shows the on face; the vibration handlers pass 1 or 2.
    showPair(on, off, value == 1);
}

void SettingsToggles::showPair(GameObject* on, GameObject* off, bool isOn) {
    on->setActive(isOn);
    off->setActive(!isOn);
}

// ---------------------------------------------------------------- handlers

void SettingsToggles::vibrateOff() {
    setSwitch(GameConstants::isVibrating, 1, vibrateOnButton, vibrateOffButton);
}

void SettingsToggles::vibrateOn() {
    setSwitch(GameConstants::isVibrating, 2, vibrateOnButton, vibrateOffButton);
}

void SettingsToggles::musicOff() {
    set(GameConstants::isMusicOn, 1);
    if (audio_)
        audio_->playMusic();
    showPair(musicOnButton, musicOffButton, true);
}

void SettingsToggles::musicOn() {
    set(GameConstants::isMusicOn, 2);
    if (audio_)
        audio_->stopMusic();
    showPair(musicOnButton, musicOffButton, false);
}

void SettingsToggles::soundOff() {
    set(GameConstants::isSoundOn, 1);
    if (audio_)
        audio_->playSound();
    showPair(soundOnButton, soundOffButton, true);
}

void SettingsToggles::soundOn() {
    set(GameConstants::isSoundOn, 2);
    if (audio_)
        audio_->stopSound();
    showPair(soundOnButton, soundOffButton, false);
}

// Stores 1, which storedQuality() reads as Low, and shows the "on" face of the low quality pair.
// The post-processing object goes to layer 0 instead of the effect's own layer.
void SettingsToggles::lowQualityOff() {
    set(GameConstants::quailityLow, 1);
    showIfPresent(lowQualityOnButton, true);
    showIfPresent(lowQualityOffButton, false);
    if (postProcessing)
        postProcessing->layer = 0;
}

void SettingsToggles::lowQualityOn() {
    set(GameConstants::quailityLow, 2);
    showIfPresent(lowQualityOnButton, false);
    showIfPresent(lowQualityOffButton, true);
    if (postProcessing)
        postProcessing->layer = PostProcessEffect::kLayer;
}

// For this key 1 means the wheel and 0 the buttons, unlike the 1 and 2 of the switches, so 0 is a
// real choice here.
void SettingsToggles::steeringChosen() {
    set(GameConstants::buttonControls, 1);
    showControls(true);
}

void SettingsToggles::buttonsChosen() {
    set(GameConstants::buttonControls, 0);
    showControls(false);
}

void SettingsToggles::showControls(bool wheel) {
    buttonsControlsButton->setActive(!wheel);
    steerControlsButton->setActive(wheel);
    showIfPresent(buttonsControlsButtonOff, wheel);
    showIfPresent(steerControlsButtonOff, !wheel);
}

// ---------------------------------------------------------------- stored choices

void SettingsToggles::applyStoredQuality() {
    switch (storedQuality(*prefs_)) {
    // Pressing the "off" face is what turns low quality on, hence the crossed names in both cases.
    case Quality::Low:
        lowQualityOff();
        break;
    case Quality::Full:
        lowQualityOn();
        break;
    case Quality::Unset:
        break;
    }
}

void SettingsToggles::applyStoredControls() {
    // A number other than 0 or 1 leaves the faces as they are.
    const int stored = get(GameConstants::buttonControls);
    if (stored == 0 || stored == 1)
        showControls(stored == 1);
}

void SettingsToggles::applyStoredSwitches(bool defaultVibration) {
    // Member pointers let one loop serve all three switches. whenOn holds the handler named "Off",
    // since that one stores 1: a stored 2 for music runs musicOn(), which stops the music.
    struct Switch {
        const char* key;
        bool writeDefault;
        void (SettingsToggles::*whenOn)();  // re-applies 1
        void (SettingsToggles::*whenOff)(); // re-applies 2
    };
    const Switch switches[] = {
        {GameConstants::isVibrating, defaultVibration, &SettingsToggles::vibrateOff,
         &SettingsToggles::vibrateOn},
        {GameConstants::isMusicOn, true, &SettingsToggles::musicOff, &SettingsToggles::musicOn},
        {GameConstants::isSoundOn, true, &SettingsToggles::soundOff, &SettingsToggles::soundOn},
    };
    for (const Switch& s : switches) {
        // hasKey() tells a key that was never stored from one holding an unexpected number: the
        // first may get the default, the second is left alone. Writing the default runs no
        // handler, so the sound service is not called for it.
        if (!prefs_->hasKey(s.key)) {
            if (s.writeDefault)
                set(s.key, 1);
        } else if (get(s.key) == 1) {
            (this->*s.whenOn)();
        } else if (get(s.key) == 2) {
            (this->*s.whenOff)();
        }
    }
}

} // namespace pb
