// AudioManager: the game's single sound service. Plays, stops and mutes named sounds, switches
// the music (entries 0 and 1) and the effects (entries 2 on) on and off by volume, and sets the
// vehicle sound level through the mixer parameter "MyExposedParam". Added by a scene builder
// with its `sounds` and `vehicleMixer` filled; the first one keeps itself across scene loads and
// every later copy removes itself when it is created.
#pragma once

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Component.h"
#include "engine/core/LiveRef.h"
#include "services/Sound.h"

#include <memory>
#include <string>
#include <vector>

namespace pb {

class AudioSource;

class AudioManager : public Component {
  public:
    static constexpr const char* kVehicleLevelParam = "MyExposedParam";
    static constexpr float kMusicOnVolume = 0.5f;
    static constexpr float kSoundOnVolume = 1.0f;
    static constexpr float kVehicleAudible = 1.0f;
    static constexpr float kVehicleSilent = 0.01f;

    static inline LiveRef<AudioManager> instance;

    std::vector<Sound> sounds;
    std::shared_ptr<AudioMixerGroup> vehicleMixer;

    void onCreated() override;

    void play(const std::string& name);
    void stop(const std::string& name);
    void muteAndUnmute(const std::string& name, bool isMute);

    void playMusic();
    void stopMusic();
    void playSound();
    void stopSound();

  private:
    // The first entry with exactly this name, or nullptr after logging the warning.
    Sound* find(const std::string& name);
    // Sets the volume of the sources at positions [first, last) that exist.
    void setVolumes(std::size_t first, std::size_t last, float volume);
    void setVehicleLevel(float value);

    std::vector<LiveRef<AudioSource>> sources_; // one per entry, in entry order
};

} // namespace pb
