// AudioMixer: a mixer with exposed float parameters that mixer groups and game code read and
// set (the vehicle sounds' level is one). Created by content builders and shared by
// std::shared_ptr.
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

} // namespace pb
