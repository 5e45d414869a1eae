// AudioMixer and AudioMixerGroup: groups that sources play through, and a mixer with exposed
// float parameters. A group may take its level from one exposed parameter (linear, 1 = full),
// and the audio backend plays every source at source volume x group level. Created by content
// builders and shared by std::shared_ptr.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace pb {

class AudioMixer {
  public:
    explicit AudioMixer(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    // Declares an exposed parameter with its starting value.
    void expose(const std::string& param, float initial) { params_[param] = initial; }
    // Sets an exposed parameter; returns false (changing nothing) for a name not exposed.
    bool setFloat(const std::string& param, float value);
    // The parameter's value, or `fallback` for a name not exposed.
    float getFloat(const std::string& param, float fallback = 0.0f) const;

  private:
    std::string name_;
    std::map<std::string, float> params_;
};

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
