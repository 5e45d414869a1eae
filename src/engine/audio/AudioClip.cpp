#include "engine/audio/AudioClip.h"

namespace pb {

AudioClip::AudioClip(std::string clipName, int rate, std::vector<float> samples)
    : name(std::move(clipName)), sampleRate(rate), length_(samples.size()),
      samples_(std::move(samples)) {}

AudioClip::AudioClip(std::string clipName, int rate, std::size_t length, Render render)
    : name(std::move(clipName)), sampleRate(rate), length_(length), render_(std::move(render)) {}

const std::vector<float>& AudioClip::samples() const {
    std::call_once(rendered_, [this] {
        if (!render_)
            return;
        samples_ = render_();
        // The length was promised before the samples were made: hold to it.
        samples_.resize(length_, 0.0f);
        render_ = nullptr;
    });
    return samples_;
}

float AudioClip::lengthSeconds() const {
    return sampleRate > 0 ? static_cast<float>(length_) / static_cast<float>(sampleRate) : 0.0f;
}

} // namespace pb
