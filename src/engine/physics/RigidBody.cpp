/*
 * Keeps a component's mass, kinematic flag and velocities, and passes changes on to the Bullet
 * world. While native_ is set, the velocities are read from the Bullet body; otherwise the stored
 * fields stand in. onEnabled hands those fields to a new body and onDisabled saves them back, so
 * motion survives being disabled.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/Engine.h"
#include "engine/physics/BulletNative.h"

namespace pb {
namespace {

BulletPhysicsWorld* worldOf(Engine& engine) {
    return dynamic_cast<BulletPhysicsWorld*>(engine.physics());
}

} // namespace

RigidBody::~RigidBody() = default;

void RigidBody::setMass(float mass) {
    mass_ = mass;
    if (registered_)
        if (auto* world = worldOf(engine()))
            world->bodyChanged(*this);
}

void RigidBody::setKinematic(bool kinematic) {
    if (kinematic_ == kinematic)
        return;
    kinematic_ = kinematic;
    // Cleared on a change in either direction, and before bodyChanged, so no old speed is left in
    // the fields.
    velocity_ = angularVelocity_ = glm::vec3(0.0f);
    if (registered_)
        if (auto* world = worldOf(engine()))
            world->bodyChanged(*this);
}

glm::vec3 RigidBody::velocity() const {
    return native_ ? toGlm(native_->body->getLinearVelocity()) : velocity_;
}

void RigidBody::setVelocity(const glm::vec3& v) {
    if (kinematic_)
        return;
    velocity_ = v;
    if (native_) {
        native_->body->setLinearVelocity(toBt(v));
        // Bullet does not move a sleeping body, so without waking it the new velocity would have
        // no effect yet.
        native_->body->activate(true);
    }
}

glm::vec3 RigidBody::angularVelocity() const {
    return native_ ? toGlm(native_->body->getAngularVelocity()) : angularVelocity_;
}

void RigidBody::setAngularVelocity(const glm::vec3& w) {
    if (kinematic_)
        return;
    angularVelocity_ = w;
    if (native_) {
        native_->body->setAngularVelocity(toBt(w));
        native_->body->activate(true);
    }
}

void RigidBody::addForce(const glm::vec3& force) {
    // With no native body the force is dropped, not kept for later as a velocity is.
    if (native_ && !kinematic_) {
        native_->body->applyCentralForce(toBt(force));
        native_->body->activate(true);
    }
}

void RigidBody::addImpulse(const glm::vec3& impulse) {
    if (native_ && !kinematic_) {
        native_->body->applyCentralImpulse(toBt(impulse));
        native_->body->activate(true);
    }
}

void RigidBody::onEnabled() {
    if (registered_)
        return;
    if (auto* world = worldOf(engine())) {
        world->addBody(*this);
        // Set only when a Bullet world took the body; without one, a later onEnabled tries again.
        registered_ = true;
        if (native_ && !kinematic_) {
            native_->body->setLinearVelocity(toBt(velocity_));
            native_->body->setAngularVelocity(toBt(angularVelocity_));
        }
    }
}

void RigidBody::onDisabled() {
    if (!registered_)
        return;
    // Must come before removeBody, while velocity() can still read the live body.
    velocity_ = velocity();
    angularVelocity_ = angularVelocity();
    registered_ = false;
    if (auto* world = worldOf(engine()))
        world->removeBody(*this);
}

} // namespace pb
