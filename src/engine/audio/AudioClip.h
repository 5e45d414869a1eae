// AudioClip: a named mono sound of float samples (-1..1) at a sample rate. Made by the clip
// synthesiser or by tests; shared between sources through std::shared_ptr<const AudioClip>.
// A synthesised clip may leave its samples to be made on first use: a run without an audio
// device never asks for them, and the desktop start-up makes the long ones on a worker thread.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace pb {

class AudioClip {
  public:
    using Render = std::function<std::vector<float>()>;

    AudioClip() = default;
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);
    // A clip of `length` samples that `render` makes when they are first asked for.
    AudioClip(std::string name, int sampleRate, std::size_t length, Render render);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    std::string name;
    int sampleRate = 44100;

    // The samples, made first if they are not yet (once, from whichever thread asks first).
    const std::vector<float>& samples() const;
    float lengthSeconds() const;

  private:
    std::size_t length_ = 0;
    mutable Render render_;
    mutable std::once_flag rendered_;
    mutable std::vector<float> samples_;
};

} // namespace pb
