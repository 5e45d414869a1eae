/*
 * Gives each entry of the sound list its own audio source at creation, then works every sound
 * through those sources. Calls by name search the list, while the music and effects switches set
 * volumes by position, so list order decides which switch governs a sound. The effects switch also
 * moves the vehicle mixer level.
 */
#include "services/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <limits>

namespace pb {

void AudioManager::onCreated() {
    if (instance) {
        // A later scene brought its own copy: the first manager stays in charge.
        engine().destroy(gameObject());
        // Without this return the copy would go on to replace the instance and add sources of its
        // own.
        return;
    }
    instance.reset(this);
    engine().keepAcrossLoads(gameObject());

    sources_.clear();
    for (Sound& sound : sounds) {
        auto& source = gameObject().addComponent<AudioSource>();
        source.clip = sound.clip;
        source.volume = sound.volume;
        source.pitch = sound.pitch;
        source.loop = sound.loop;
        source.mute = sound.mute;
        sound.source.reset(&source);
        // Appended in entry order, so one index means the same sound in both lists, as setVolumes
        // needs.
        sources_.emplace_back(&source);
    }
}

Sound* AudioManager::find(const std::string& name) {
    auto it =
        std::find_if(sounds.begin(), sounds.end(), [&](const Sound& s) { return s.name == name; });
    if (it == sounds.end()) {
        engine().log("Sound " + name + " Not Found...");
        return nullptr;
    }
    return &*it;
}

void AudioManager::play(const std::string& name) {
    if (Sound* s = find(name); s && s->source)
        s->source->play();
}

void AudioManager::stop(const std::string& name) {
    if (Sound* s = find(name); s && s->source)
        s->source->stop();
}

void AudioManager::muteAndUnmute(const std::string& name, bool isMute) {
    if (Sound* s = find(name); s && s->source)
        s->source->mute = isMute;
}

// Overwrites the volume taken from the entry, so switching back on gives the shared level, not the
// sound's own.
void AudioManager::setVolumes(std::size_t first, std::size_t last, float volume) {
    // Cuts the effects switch's open end to the list: with 5 sounds, last becomes 5 and entries 2
    // to 4 change.
    last = std::min({last, sounds.size(), sources_.size()});
    for (std::size_t i = first; i < last; ++i)
        if (AudioSource* source = sources_[i].get())
            source->volume = volume;
}

void AudioManager::setVehicleLevel(float value) {
    if (vehicleMixer && vehicleMixer->mixer())
        vehicleMixer->mixer()->setFloat(kVehicleLevelParam, value);
}

void AudioManager::playMusic() {
    setVolumes(0, 2, kMusicOnVolume);
}

void AudioManager::stopMusic() {
    setVolumes(0, 2, 0.0f);
}

void AudioManager::playSound() {
    setVolumes(2, std::numeric_limits<std::size_t>::max(), kSoundOnVolume);
    setVehicleLevel(kVehicleAudible);
}

void AudioManager::stopSound() {
    setVolumes(2, std::numeric_limits<std::size_t>::max(), 0.0f);
    setVehicleLevel(kVehicleSilent);
}

} // namespace pb
