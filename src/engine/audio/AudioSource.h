// AudioSource: plays a clip from its object, with volume, pitch, loop and mute, optionally
// through a mixer group. The model records what should be heard; the audio backend makes it so
// (and reports playback ending through finished()). Added at run time by the audio manager and
// by cars for their engine sound.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Component.h"

#include <memory>

namespace pb {

class AudioSource : public Component {
  public:
    std::shared_ptr<const AudioClip> clip;
    std::shared_ptr<AudioMixerGroup> outputGroup;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;

    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    // Increments with every play(), so a backend can tell a restart from a source left playing.
    unsigned playSerial() const { return playSerial_; }
    // The gain a backend applies: volume times the group's level, 0 while muted.
    float effectiveGain() const;

    // --- used by the audio backend ---
    void finished() { playing_ = false; }

  private:
    bool playing_ = false;
    unsigned playSerial_ = 0;
};

} // namespace pb
