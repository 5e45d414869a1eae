/*
 * Forwards to the owning object and the engine, so both pointers must be set before the calls that
 * use them.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"

namespace pb {

Transform& Component::transform() const {
    return object_->transform();
}

void Component::setEnabled(bool enabled) {
    // Setting the same value again returns here, so the engine is told only of real changes.
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    // Told after the flag is stored, so the engine sees the new state.
    engine_->enabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_->activeInHierarchy();
}

void Component::startRoutine(Routine routine) {
    engine_->routines().start(*this, std::move(routine));
}

void Component::stopAllRoutines() {
    engine_->routines().stopOwnedBy(*this);
}

} // namespace pb
