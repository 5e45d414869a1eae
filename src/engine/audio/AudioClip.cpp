/*
 * Keeps a clip's samples either as given up front or rendered on first need, with a mutex guarding
 * the change between the two states. After a release, samples() renders them again but prepare()
 * no longer does.
 */
#include "engine/audio/AudioClip.h"

namespace pb {

AudioClip::AudioClip(std::string clipName, int rate, std::vector<float> samples)
    : name(std::move(clipName)), sampleRate(rate), length_(samples.size()), ready_(true),
      samples_(std::move(samples)) {}

AudioClip::AudioClip(std::string clipName, int rate, std::size_t length, Render render)
    : name(std::move(clipName)), sampleRate(rate), length_(length), render_(std::move(render)) {
    ready_ = !render_;
}

// The caller must already hold mutex_.
void AudioClip::renderLocked() const {
    if (ready_ || !render_)
        return;
    samples_ = render_();
    // The length was promised before the samples were made: hold to it.
    samples_.resize(length_, 0.0f);
    ready_ = true;
}

// The returned reference outlasts the lock, but its contents last only until releaseSamples().
const std::vector<float>& AudioClip::samples() const {
    std::lock_guard<std::mutex> lock(mutex_);
    renderLocked();
    return samples_;
}

void AudioClip::prepare() const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!released_)
        renderLocked();
}

void AudioClip::releaseSamples() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Samples given up front have no render function to remake them, so they are kept.
    if (!render_ || !ready_)
        return;
    // Swapping with an empty vector gives the memory back, which clear() would not.
    std::vector<float>().swap(samples_);
    ready_ = false;
    released_ = true;
}

bool AudioClip::holdsSamples() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return ready_ && !samples_.empty();
}

float AudioClip::lengthSeconds() const {
    return sampleRate > 0 ? static_cast<float>(length_) / static_cast<float>(sampleRate) : 0.0f;
}

} // namespace pb
