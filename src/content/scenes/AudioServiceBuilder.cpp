/*
 * Returns the AudioManager held in its static instance, or creates one and fills in its
 * synthesised sounds and vehicle mixer. An existing manager is returned before any setup, so its
 * sound table and mixer stay as they are.
 */
#include "content/scenes/AudioServiceBuilder.h"

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/Engine.h"
#include "profile/GameConstants.h"
#include "services/AudioManager.h"

#include <memory>

namespace pb {

AudioManager& AudioServiceBuilder::ensure(Engine& e) {
    if (AudioManager::instance)
        return *AudioManager::instance;
    GameObject& o = e.createObject("AudioManager");
    auto& audio = o.addComponent<AudioManager>();
    // Entries 0 and 1 are the music, the rest are effects (the manager's volume switches).
    audio.sounds = {
        Sound{GameConstants::overAllSound, ClipSynth::menuMusic(), 0.5f, 1.0f, true, false, {}},
        Sound{GameConstants::gamePlaySound, ClipSynth::drivingMusic(), 0.5f, 1.0f, true, false, {}},
        Sound{GameConstants::buttonClickSound, ClipSynth::click(), 1.0f, 1.0f, false, false, {}},
        Sound{GameConstants::upgradeSound, ClipSynth::confirmChime(), 1.0f, 1.0f, false, false, {}},
        Sound{GameConstants::starsSound, ClipSynth::starChime(), 1.0f, 1.0f, false, false, {}},
    };
    auto mixer = std::make_shared<AudioMixer>("Vehicles");
    // The parameter exposed here and the one named by the group below must be the same, as that
    // name ties the group to its level on this mixer. The level starts at kVehicleAudible.
    mixer->expose(AudioManager::kVehicleLevelParam, AudioManager::kVehicleAudible);
    audio.vehicleMixer =
        std::make_shared<AudioMixerGroup>("Vehicles", mixer, AudioManager::kVehicleLevelParam);
    return audio;
}

} // namespace pb
