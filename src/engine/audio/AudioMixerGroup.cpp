/*
 * Works out a linear gain from the mixer afresh on each call.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <algorithm>

namespace pb {

float AudioMixerGroup::level() const {
    if (!mixer_ || levelParam_.empty())
        return 1.0f;
    // A parameter of -0.5 gives 0.
    return std::max(0.0f, mixer_->getFloat(levelParam_, 1.0f));
}

} // namespace pb
