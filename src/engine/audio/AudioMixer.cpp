#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace pb {

bool AudioMixer::setFloat(const std::string& param, float value) {
    auto it = params_.find(param);
    if (it == params_.end() || std::isnan(value))
        return false;
    it->second = value;
    return true;
}

float AudioMixer::getFloat(const std::string& param, float fallback) const {
    auto it = params_.find(param);
    return it == params_.end() ? fallback : it->second;
}

float AudioMixerGroup::level() const {
    if (!mixer_ || levelParam_.empty())
        return 1.0f;
    return std::max(0.0f, mixer_->getFloat(levelParam_, 1.0f));
}

} // namespace pb
