/*
 * Looks parameters up by name; neither a write nor a read here adds a new one.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

namespace pb {

bool AudioMixer::setFloat(const std::string& param, float value) {
    auto it = params_.find(param);
    // NaN is refused as well, so the old value stays; infinities pass.
    if (it == params_.end() || std::isnan(value))
        return false;
    it->second = value;
    return true;
}

float AudioMixer::getFloat(const std::string& param, float fallback) const {
    auto it = params_.find(param);
    return it == params_.end() ? fallback : it->second;
}

} // namespace pb
