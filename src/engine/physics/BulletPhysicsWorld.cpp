/*
 * Keeps one native record for each registered collider and body, found by the address of its
 * component, and drives Bullet through them. A collider's record gets its shape from BulletShapes
 * and is then placed, either with a collision object of its own or as a part of a body's compound
 * shape. Bullet's user index and user pointer lead the other way, from a ray hit back to the
 * record. Adding or removing a body places the colliders below it again, so they stay registered
 * while their body comes and goes.
 */
#include "engine/physics/BulletPhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/physics/BulletNative.h"
#include "engine/physics/BulletShapes.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HullCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace pb {
namespace {

// Leaves the scale out, which is why shapes and offsets are built with it already multiplied in.
btTransform poseOf(const Transform& t) {
    return btTransform(toBt(t.rotation()), toBt(t.position()));
}

// Bullet's closest-hit result keeps the object but not which part of it was hit, and resolve()
// needs the part to tell apart the colliders of one body.
struct ClosestHit : btCollisionWorld::ClosestRayResultCallback {
    ClosestHit(const btVector3& from, const btVector3& to, bool triggers)
        : ClosestRayResultCallback(from, to), hitTriggers(triggers) {}
    bool hitTriggers;
    int childIndex = -1;

    // Replaces Bullet's group and mask check: triggers have mask 0, so that check would refuse
    // them even when the caller asks for them.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (proxy->m_collisionFilterGroup & kTriggerGroup)
            return hitTriggers;
        return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        const btScalar f = ClosestRayResultCallback::addSingleResult(r, normalInWorld);
        // For a compound shape Bullet passes the child's index in the triangle index. It reports
        // no hit farther than the closest so far, so the last index stored belongs to the final
        // hit.
        childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return f;
    }
};

} // namespace

// --- Impl: the registry of bodies and colliders ---

BulletPhysicsWorld::Impl::Impl(Engine& e) : engine(e) {
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Static objects are re-synced by hand when they move; no need to refresh them every step.
    world.setForceUpdateAllAabbs(false);
}

// The records are declared after the world and so are destroyed before it; whatever was still in
// the world would leave it with dangling pointers. Bodies also drop their native pointer, since
// the components can outlive this.
BulletPhysicsWorld::Impl::~Impl() {
    for (VehicleNative* v : vehicles)
        vehicleBinder.unbind(*v);
    for (auto& [c, n] : colliders)
        if (n->object)
            world.removeCollisionObject(n->object.get());
    for (auto& [b, n] : bodies) {
        if (n->inWorld)
            world.removeRigidBody(n->body.get());
        b->setNative(nullptr);
    }
}

BodyNative* BulletPhysicsWorld::Impl::findBody(RigidBody* body) {
    if (!body)
        return nullptr;
    auto it = bodies.find(body);
    return it == bodies.end() ? nullptr : it->second.get();
}

ColliderNative* BulletPhysicsWorld::Impl::findCollider(Collider* collider) {
    auto it = colliders.find(collider);
    return it == colliders.end() ? nullptr : it->second.get();
}

// The offset stands on the right, so it turns with the object: at (10, 0, 0), turned 90 degrees
// about y, an offset of (0, 0, 2) puts the centre at (12, 0, 0).
btTransform BulletPhysicsWorld::Impl::colliderPose(const ColliderNative& c) const {
    return poseOf(c.owner->transform()) * c.offset;
}

// Bullet takes a body's origin as its centre of mass, so the pose is the transform moved by
// centerOfMass along the object's own axes, unscaled.
btTransform BulletPhysicsWorld::Impl::bodyPose(const BodyNative& b) const {
    return poseOf(b.owner->transform()) *
           btTransform(btQuaternion::getIdentity(), toBt(b.owner->centerOfMass));
}

// For a collider's own object the index is ignored, as it may be a mesh triangle. In a body it
// picks from `solids`, which must keep the order of the compound's children; without a valid index
// only a body with a single solid has a clear answer, and others give null.
ColliderNative* BulletPhysicsWorld::Impl::resolve(const btCollisionObject* object, int childIndex) {
    if (object->getUserIndex() == kColliderObject)
        return static_cast<ColliderNative*>(object->getUserPointer());
    if (object->getUserIndex() != kBodyObject)
        return nullptr;
    auto* b = static_cast<BodyNative*>(object->getUserPointer());
    if (childIndex >= 0 && childIndex < static_cast<int>(b->solids.size()))
        return b->solids[childIndex];
    return b->solids.size() == 1 ? b->solids.front() : nullptr;
}

// --- BulletPhysicsWorld ---

BulletPhysicsWorld::BulletPhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
BulletPhysicsWorld::~BulletPhysicsWorld() = default;

void BulletPhysicsWorld::setGravity(const glm::vec3& gravity) {
    impl_->world.setGravity(toBt(gravity));
}

std::size_t BulletPhysicsWorld::bodyCount() const {
    return impl_->bodies.size();
}

std::size_t BulletPhysicsWorld::colliderCount() const {
    return impl_->colliders.size();
}

void BulletPhysicsWorld::step(float seconds) {
    Impl& m = *impl_;
    m.poseSync.fromTransforms();
    m.vehicleBinder.bind();
    m.vehicleBinder.applyControls();
    // With 0.02 s this makes two fixed steps of 0.01 s.
    m.world.stepSimulation(seconds, kSubsteps, seconds / kSubsteps);
    m.poseSync.writeBack();
    m.poseSync.ownObjects(true);
    m.poseSync.markBoundsStale();
    m.events.findTriggers();
    m.events.findContacts();
    // Comes last, so callbacks run after Bullet has finished and the new poses are in the
    // transforms.
    m.events.dispatch();
}

void BulletPhysicsWorld::stepSimulationOnly(float seconds) {
    impl_->vehicleBinder.applyControls();
    impl_->world.stepSimulation(seconds, kSubsteps, seconds / kSubsteps);
}

// Only this object's own components are taken out. A component that was never registered, or is
// already removed, is passed over by the remove calls.
void BulletPhysicsWorld::objectDestroyed(GameObject& object) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component& comp = object.componentAt(i);
        if (auto* c = dynamic_cast<Collider*>(&comp))
            removeCollider(*c);
        else if (auto* b = dynamic_cast<RigidBody*>(&comp))
            removeBody(*b);
    }
}

std::optional<RaycastHit> BulletPhysicsWorld::raycast(const glm::vec3& origin,
                                                      const glm::vec3& direction, float maxDistance,
                                                      bool hitTriggers) {
    // A direction of no length would normalize to NaN.
    if (glm::length(direction) < 1e-6f || maxDistance <= 0.0f)
        return std::nullopt;
    // Picks up moves made since the last step. The bounds must follow, because Bullet's ray looks
    // at the broadphase boxes first and would miss an object whose box is stale.
    impl_->poseSync.fromTransforms();
    impl_->poseSync.refreshBounds();
    const glm::vec3 dir = glm::normalize(direction);
    const btVector3 from = toBt(origin), to = toBt(origin + dir * maxDistance);
    ClosestHit cb(from, to, hitTriggers);
    impl_->world.rayTest(from, to, cb);
    if (!cb.hasHit())
        return std::nullopt;
    ColliderNative* c = impl_->resolve(cb.m_collisionObject, cb.childIndex);
    if (!c)
        return std::nullopt;
    RaycastHit hit;
    hit.collider = c->owner;
    hit.point = toGlm(cb.m_hitPointWorld);
    hit.normal = glm::normalize(toGlm(cb.m_hitNormalWorld));
    // The fraction runs from 0 to 1 along the ray: 0.25 of a 40 m ray is 10 m.
    hit.distance = cb.m_closestHitFraction * maxDistance;
    return hit;
}

void BulletPhysicsWorld::addCollider(Collider& collider) {
    if (impl_->findCollider(&collider))
        return;
    auto native = std::make_unique<ColliderNative>();
    native->owner = &collider;
    native->order = collider.order();
    if (!BulletShapes::make(collider, *native)) {
        const bool mesh = dynamic_cast<MeshCollider*>(&collider) != nullptr;
        const bool hull = dynamic_cast<HullCollider*>(&collider) != nullptr;
        impl_->engine.log(std::string("physics: ") + (mesh ? "mesh " : "") + "collider on '" +
                          collider.gameObject().name + "' has no " +
                          (mesh   ? "usable triangles"
                           : hull ? "usable shape"
                                  : "shape") +
                          "; it is ignored");
        return;
    }
    // The record lives on the heap, so this reference outlasts the move and any growth of the map.
    ColliderNative& c = *native;
    impl_->colliders.emplace(&collider, std::move(native));
    impl_->placement.place(c);
}

void BulletPhysicsWorld::removeCollider(Collider& collider) {
    ColliderNative* c = impl_->findCollider(&collider);
    if (!c)
        return;
    // Must precede the erase, which frees the shape and object that Bullet still refers to.
    impl_->placement.unplace(*c);
    impl_->events.dropPairsOf(collider);
    impl_->colliders.erase(&collider);
}

void BulletPhysicsWorld::addBody(RigidBody& rb) {
    if (impl_->findBody(&rb))
        return;
    auto native = std::make_unique<BodyNative>();
    BodyNative& b = *native;
    b.owner = &rb;
    b.shape = std::make_unique<btCompoundShape>(false, 0);
    // Zero mass is Bullet's mark for a body that forces and contacts do not move.
    btRigidBody::btRigidBodyConstructionInfo info(rb.isKinematic() ? 0.0f : rb.mass(), nullptr,
                                                  b.shape.get());
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserIndex(kBodyObject);
    b.body->setUserPointer(&b);
    b.body->setWorldTransform(impl_->bodyPose(b));
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    b.lastPosition = rb.transform().position();
    b.lastRotation = rb.transform().rotation();
    impl_->bodies.emplace(&rb, std::move(native));
    rb.setNative(&b);
    impl_->placement.applyBodySettings(b);
    impl_->placement.addBodyToWorld(b);
    // Colliders already registered below this body now move with it.
    for (auto& [collider, c] : impl_->colliders)
        if (collider->attachedRigidBody() == &rb && c->body != &b) {
            // A solid that stood alone has its own object, which must go before it becomes a part
            // of the compound.
            impl_->placement.unplace(*c);
            impl_->placement.place(*c);
        }
}

void BulletPhysicsWorld::removeBody(RigidBody& rb) {
    BodyNative* b = impl_->findBody(&rb);
    if (!b)
        return;
    // A bound vehicle refers to the chassis body, so it lets go before that body is freed.
    for (VehicleNative* v : impl_->vehicles)
        if (v->boundTo == b)
            impl_->vehicleBinder.unbind(*v);
    // These are placed again only after the erase below: the component may still be on their
    // object, but findBody() then gives null for it.
    std::vector<ColliderNative*> moved;
    for (auto& [collider, c] : impl_->colliders)
        if (c->body == b) {
            impl_->placement.unplace(*c);
            moved.push_back(c.get());
        }
    impl_->placement.removeBodyFromWorld(*b);
    rb.setNative(nullptr);
    impl_->bodies.erase(&rb);
    for (ColliderNative* c : moved)
        impl_->placement.place(*c);
}

void BulletPhysicsWorld::bodyChanged(RigidBody& rb) {
    BodyNative* b = impl_->findBody(&rb);
    if (!b)
        return;
    const bool wasInWorld = b->inWorld;
    impl_->placement.removeBodyFromWorld(*b);
    impl_->placement.applyBodySettings(*b);
    b->body->setWorldTransform(impl_->bodyPose(*b));
    b->body->setInterpolationWorldTransform(b->body->getWorldTransform());
    // Forgets the last written pose, so the next write-back is not skipped as unchanged.
    b->hasWritten = false;
    // A body that was out of the world stays out.
    if (wasInWorld)
        impl_->placement.addBodyToWorld(*b);
}

} // namespace pb
