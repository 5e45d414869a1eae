#include "gameplay/ImpactFeedback.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/services/HostServices.h"
#include "profile/GameConstants.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace pb {

float ImpactFeedback::volumeFor(float change) {
    if (change < kMinImpact)
        return 0.0f;
    const float share = (change - kMinImpact) / (kFullImpact - kMinImpact);
    return std::clamp(kSoftest + (1.0f - kSoftest) * share, kSoftest, 1.0f);
}

void ImpactFeedback::onStart() {
    body_ = gameObject().getComponent<RigidBody>();
    if (body_)
        lastVelocity_ = body_->velocity();
}

void ImpactFeedback::onPhysicsStep() {
    // Runs before the world's step: the change recorded is the one the last step made.
    quietFor_ = std::max(0.0f, quietFor_ - engine().time().fixedDeltaTime());
    if (!body_)
        return;
    if (body_->isKinematic()) {
        // Frozen by a failure: the jump in speed when it is let go again is no knock.
        recentChanges_.fill(0.0f);
        quietFor_ = kQuietSeconds;
        lastVelocity_ = glm::vec3(0.0f);
        return;
    }
    const glm::vec3 v = body_->velocity();
    recentChanges_[nextChange_] = glm::length(v - lastVelocity_);
    nextChange_ = (nextChange_ + 1) % recentChanges_.size();
    lastVelocity_ = v;
}

void ImpactFeedback::onCollisionEnter(Collider& other) {
    if (!body_ || body_->isKinematic() || other.isTrigger() ||
        other.gameObject().tag == "Terrain" || quietFor_ > 0.0f)
        return;
    float change = glm::length(body_->velocity() - lastVelocity_);
    for (float c : recentChanges_)
        change = std::max(change, c);
    const float volume = volumeFor(change);
    if (volume <= 0.0f)
        return;
    quietFor_ = kQuietSeconds;
    PreferenceStore& prefs = engine().prefs();
    // Sound off is 2; a profile that never stored the setting plays as the sound system does.
    if (thudSound && prefs.getInt(GameConstants::isSoundOn) != 2) {
        thudSound->volume = volume;
        thudSound->play();
    }
    if (prefs.getInt(GameConstants::isVibrating) == 1)
        engine().services().vibrateFor(kBuzzMilliseconds);
}

} // namespace pb
