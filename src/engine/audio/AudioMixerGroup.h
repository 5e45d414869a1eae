// AudioMixerGroup: a group that audio sources play through. It may take its level from one
// exposed parameter of its mixer (linear, 1 = full); the audio backend plays every source at
// source volume x group level. Created by content builders and shared by std::shared_ptr.
#pragma once

#include "engine/audio/AudioMixer.h"

#include <memory>
#include <string>

namespace pb {

class AudioMixerGroup {
  public:
    AudioMixerGroup(std::string name, std::shared_ptr<AudioMixer> mixer,
                    std::string levelParam = "")
        : name_(std::move(name)), mixer_(std::move(mixer)), levelParam_(std::move(levelParam)) {}

    const std::string& name() const { return name_; }
    AudioMixer* mixer() const { return mixer_.get(); }
    // The group's linear level: its level parameter, or 1 when it has none.
    float level() const;

  private:
    std::string name_;
    std::shared_ptr<AudioMixer> mixer_;
    std::string levelParam_;
};

} // namespace pb
