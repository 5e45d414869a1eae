// AudioClip: mono 16-bit-range float samples at a sample rate, with a name. Made by the clip
// synthesiser or loaded from WAV, shared between sources through std::shared_ptr<const AudioClip>.
#pragma once

#include <string>
#include <vector>

namespace pb {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples; // -1..1

    float lengthSeconds() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f;
    }
};

} // namespace pb
