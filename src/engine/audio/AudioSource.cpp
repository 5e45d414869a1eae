/*
 * Records the play state and works out the gain; no sound is made here.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace pb {

void AudioSource::play() {
    playing_ = true;
    ++playSerial_;
}

void AudioSource::stop() {
    playing_ = false;
}

float AudioSource::effectiveGain() const {
    if (mute)
        return 0.0f;
    const float group = outputGroup ? outputGroup->level() : 1.0f;
    // Only volume needs the clamp, as level() is never negative: 0.5 through a group at 0.4 gives
    // 0.2.
    return std::max(0.0f, volume) * group;
}

} // namespace pb
