// AudioClip: a named mono sound of float samples (-1..1) at a sample rate. Made by the clip
// synthesiser or by tests; shared between sources through std::shared_ptr<const AudioClip>.
// A synthesised clip may leave its samples to be made on first use: a run without an audio
// device never asks for them, and the desktop start-up makes the long ones on a worker thread.
// Once the audio backend holds a copy of its own, a synthesised clip can let its samples go
// (releaseSamples); they are made again only if asked for again.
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

    // The samples, made first if they are not there (by whichever thread asks first). The
    // reference holds until releaseSamples().
    const std::vector<float>& samples() const;
    // Makes the samples ahead of their first use, unless they were made and let go already
    // (a worker's warm-up must not bring back what the backend has copied).
    void prepare() const;
    // Frees the samples of a clip that can make them again (a synthesised one); a clip made
    // from given samples keeps them. Call only once nobody holds a reference to them.
    void releaseSamples() const;
    // Whether the samples are in memory now.
    bool holdsSamples() const;
    float lengthSeconds() const;

  private:
    void renderLocked() const;

    std::size_t length_ = 0;
    Render render_;
    mutable std::mutex mutex_;
    mutable bool ready_ = true;     // samples_ holds the clip
    mutable bool released_ = false; // made once and let go since
    mutable std::vector<float> samples_;
};

} // namespace pb
