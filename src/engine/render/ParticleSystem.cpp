/*
 * Tracks play state; play() while already playing still raises the count.
 */
#include "engine/render/ParticleSystem.h"

namespace pb {

void ParticleSystem::play() {
    playing_ = true;
    ++playCount_;
}

void ParticleSystem::onCreated() {
    if (playOnCreated)
        play();
}

} // namespace pb
