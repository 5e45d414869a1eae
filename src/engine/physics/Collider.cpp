/*
 * Puts a collider into the physics world when it is enabled and takes it out when disabled, with
 * registered_ keeping the two paired. Changes go through refresh(), which does both in turn.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/BulletPhysicsWorld.h"
#include "engine/physics/RigidBody.h"

#include <atomic>

namespace pb {
namespace {

std::uint64_t nextColliderOrder() {
    static std::atomic<std::uint64_t> counter{1};
    return counter++;
}

// Null without physics or with another kind of world; the collider then stays unregistered.
BulletPhysicsWorld* worldOf(Engine& engine) {
    return dynamic_cast<BulletPhysicsWorld*>(engine.physics());
}

} // namespace

Collider::Collider() : order_(nextColliderOrder()) {}

Collider::~Collider() = default;

void Collider::setTrigger(bool trigger) {
    if (trigger_ == trigger)
        return;
    trigger_ = trigger;
    refresh();
}

RigidBody* Collider::attachedRigidBody() const {
    return gameObject().getComponentInParent<RigidBody>();
}

void Collider::refresh() {
    if (!registered_)
        return;
    onDisabled();
    onEnabled();
}

void Collider::onEnabled() {
    if (registered_)
        return;
    if (auto* world = worldOf(engine())) {
        world->addCollider(*this);
        // Set even when the world ignores an unusable shape, so a later refresh() tries again.
        registered_ = true;
    }
}

void Collider::onDisabled() {
    if (!registered_)
        return;
    registered_ = false;
    if (auto* world = worldOf(engine()))
        world->removeCollider(*this);
}

} // namespace pb
