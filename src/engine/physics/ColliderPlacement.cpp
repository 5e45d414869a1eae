/*
 * Gives a collider one of two homes, a part in its body's compound shape or a collision object of
 * its own, and undoes that choice later from what the collider then holds. Any change to a body's
 * parts goes through rebuildShape, which takes the body out of the world, swaps the shape, applies
 * the settings again and puts it back. The lists of own objects, triggers and body sensors in the
 * shared world state are kept in step here.
 */
#include "engine/physics/ColliderPlacement.h"

#include "engine/core/Engine.h"
#include "engine/physics/BulletNative.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"

#include <algorithm>

namespace pb {

void ColliderPlacement::place(ColliderNative& c) {
    BodyNative* body = world_.findBody(c.owner->attachedRigidBody());
    const bool isMesh = dynamic_cast<MeshCollider*>(c.owner) != nullptr;
    if (isMesh && body) {
        world_.engine.log(
            "physics: mesh collider on '" + c.owner->gameObject().name +
            "' moves with a rigid body; mesh colliders are static only, so it is ignored");
        // Returns before `placed` is set, so a later unplace() does nothing for this collider.
        return;
    }
    c.body = body;
    c.placed = true;
    // The baseline PoseSync compares with: the object is moved again only once the transform
    // differs from this.
    c.seenPose = c.owner->transform().poseVersion();
    c.lastPosition = c.owner->transform().position();
    c.lastRotation = c.owner->transform().rotation();
    if (body && !c.owner->isTrigger()) {
        // Goes in before the first part with a higher order: with 2 and 5 present, 4 lands between
        // them. Child i of the compound is therefore solids[i].
        auto at = std::find_if(body->solids.begin(), body->solids.end(),
                               [&](ColliderNative* s) { return s->order > c.order; });
        body->solids.insert(at, &c);
        rebuildShape(*body);
        return;
    }
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(c.shape.get());
    c.object->setWorldTransform(world_.colliderPose(c));
    c.object->setUserIndex(kColliderObject);
    c.object->setUserPointer(&c);
    c.object->setFriction(c.owner->friction);
    c.object->setRestitution(c.owner->restitution);
    if (c.owner->isTrigger()) {
        c.object->setCollisionFlags(c.object->getCollisionFlags() |
                                    btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world_.world.addCollisionObject(c.object.get(), kTriggerGroup, 0);
    } else {
        c.object->setCollisionFlags(c.object->getCollisionFlags() |
                                    btCollisionObject::CF_STATIC_OBJECT);
        world_.world.addCollisionObject(c.object.get(), kStaticGroup, kDynamicGroup);
    }
    // An own object never moves by itself: asleep, Bullet skips refreshing its bounds each
    // step, and the layer refreshes them whenever it moves the object.
    c.object->setActivationState(ISLAND_SLEEPING);
    world_.ownObjects.push_back(&c);
    if (c.owner->isTrigger()) {
        world_.triggers.push_back(&c);
        if (c.body)
            world_.bodySensors.push_back(&c);
    }
}

void ColliderPlacement::unplace(ColliderNative& c) {
    if (!c.placed)
        return;
    c.placed = false;
    // A trigger under a body has both an object and a body, so the object is tested first; it
    // leaves the world before it is freed, as Bullet holds only a raw pointer.
    if (c.object) {
        world_.world.removeCollisionObject(c.object.get());
        c.object.reset();
        for (auto* list : {&world_.ownObjects, &world_.triggers, &world_.bodySensors})
            std::erase(*list, &c);
    } else if (c.body) {
        std::erase(c.body->solids, &c);
        rebuildShape(*c.body);
    }
    c.body = nullptr;
}

void ColliderPlacement::rebuildShape(BodyNative& b) {
    const bool wasInWorld = b.inWorld;
    if (wasInWorld)
        removeBodyFromWorld(b);
    auto shape = std::make_unique<btCompoundShape>(false, static_cast<int>(b.solids.size()));
    // Child poses are relative to the body: with an unrotated body at x = 10, a collider at x = 12
    // becomes a child at x = 2.
    const btTransform frameInv = world_.bodyPose(b).inverse();
    for (ColliderNative* s : b.solids)
        shape->addChildShape(frameInv * world_.colliderPose(*s), s->shape.get());
    // The body gets the new shape before the assignment below frees the old one.
    b.body->setCollisionShape(shape.get());
    b.shape = std::move(shape);
    applyBodySettings(b);
    if (wasInWorld)
        addBodyToWorld(b);
}

void ColliderPlacement::applyBodySettings(BodyNative& b) {
    RigidBody& rb = *b.owner;
    btRigidBody& body = *b.body;
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (rb.isKinematic()) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(flags);
        // Bullet takes zero mass to mean immovable, so a dynamic body gets at least 0.001.
        const float mass = std::max(rb.mass(), 1e-3f);
        // Stands in while the body has no parts: a mass of 10 gives 4 about each axis.
        btVector3 inertia(mass * 0.4f, mass * 0.4f, mass * 0.4f);
        if (b.shape && b.shape->getNumChildShapes() > 0)
            b.shape->calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
        // Forced because setActivationState() can't leave DISABLE_DEACTIVATION, the state a
        // formerly kinematic body is in.
        body.forceActivationState(rb.neverSleep ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    }
    body.updateInertiaTensor();
    body.setDamping(rb.linearDamping, rb.angularDamping);
    body.setFriction(rb.friction);
    body.setRestitution(rb.restitution);
    if (rb.useGravity)
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    else
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
}

void ColliderPlacement::addBodyToWorld(BodyNative& b) {
    if (b.inWorld)
        return;
    if (b.owner->isKinematic())
        world_.world.addRigidBody(b.body.get(), kKinematicGroup, kDynamicGroup);
    else
        world_.world.addRigidBody(b.body.get(), kDynamicGroup,
                                  kDynamicGroup | kStaticGroup | kKinematicGroup);
    // With the no-gravity flag set, adding a body leaves its earlier gravity in place, so it is
    // cleared here.
    if (!b.owner->useGravity)
        b.body->setGravity(btVector3(0, 0, 0));
    b.inWorld = true;
}

void ColliderPlacement::removeBodyFromWorld(BodyNative& b) {
    if (!b.inWorld)
        return;
    world_.world.removeRigidBody(b.body.get());
    b.inWorld = false;
}

} // namespace pb
