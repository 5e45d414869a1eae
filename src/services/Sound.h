// Sound: one named entry of the audio manager's list: the clip and how its source starts out
// (volume, pitch, loop, mute). Filled by the scene builder from the sound content; the audio
// manager fills `source` with the audio source it creates for the entry.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/LiveRef.h"

#include <memory>
#include <string>

namespace pb {

class AudioSource;

struct Sound {
    std::string name; // callers address the sound by this, compared case-sensitively
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    LiveRef<AudioSource> source; // empty until the manager is created
};

} // namespace pb
