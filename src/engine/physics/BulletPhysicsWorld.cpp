#include "engine/physics/BulletPhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletNative.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/HullCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"

#include <BulletCollision/CollisionShapes/btTriangleMesh.h>
#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace pb {
namespace {

// A pair key orders its colliders by creation, so iterating a pair map is creation order.
BulletPhysicsWorld::Impl::PairKey keyOf(Collider* a, Collider* b) {
    return a->order() < b->order() ? std::make_pair(a->order(), b->order())
                                   : std::make_pair(b->order(), a->order());
}

BulletPhysicsWorld::Impl::Pair ordered(Collider* a, Collider* b) {
    return a->order() < b->order() ? BulletPhysicsWorld::Impl::Pair{a, b}
                                   : BulletPhysicsWorld::Impl::Pair{b, a};
}

using PairSet = BulletPhysicsWorld::Impl::PairSet;

bool keyLess(const PairSet::value_type& x, const PairSet::value_type& y) {
    return x.first < y.first;
}

// Sorts a set's entries by key and drops repeats (the first of equal keys stays).
void settle(PairSet& set) {
    std::stable_sort(set.begin(), set.end(), keyLess);
    set.erase(std::unique(set.begin(), set.end(),
                          [](const auto& x, const auto& y) { return x.first == y.first; }),
              set.end());
}

bool contains(const PairSet& set, const BulletPhysicsWorld::Impl::PairKey& key) {
    auto it = std::lower_bound(set.begin(), set.end(), PairSet::value_type{key, {}}, keyLess);
    return it != set.end() && it->first == key;
}

btTransform poseOf(const Transform& t) {
    return btTransform(toBt(t.rotation()), toBt(t.position()));
}

// Collects what a trigger overlaps among the moving objects it is tested against.
struct TriggerContacts : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self = nullptr;
    std::vector<std::pair<const btCollisionObject*, int>> hits;

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        if (cp.getDistance() >= 0.0f)
            return 0.0f;
        if (w0->getCollisionObject() == self)
            hits.emplace_back(w1->getCollisionObject(), i1 >= 0 ? i1 : w1->m_index);
        else
            hits.emplace_back(w0->getCollisionObject(), i0 >= 0 ? i0 : w0->m_index);
        return 0.0f;
    }
};

struct ClosestHit : btCollisionWorld::ClosestRayResultCallback {
    ClosestHit(const btVector3& from, const btVector3& to, bool triggers)
        : ClosestRayResultCallback(from, to), hitTriggers(triggers) {}
    bool hitTriggers;
    int childIndex = -1;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (proxy->m_collisionFilterGroup & kTriggerGroup)
            return hitTriggers;
        return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        const btScalar f = ClosestRayResultCallback::addSingleResult(r, normalInWorld);
        childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return f;
    }
};

} // namespace

// --- Impl: bookkeeping ---

BulletPhysicsWorld::Impl::Impl(Engine& e) : engine(e) {
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Static objects are re-synced by hand when they move; no need to refresh them every step.
    world.setForceUpdateAllAabbs(false);
}

BulletPhysicsWorld::Impl::~Impl() {
    for (VehicleNative* v : vehicles)
        unbindVehicle(*v);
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

btTransform BulletPhysicsWorld::Impl::colliderPose(const ColliderNative& c) const {
    return poseOf(c.owner->transform()) * c.offset;
}

btTransform BulletPhysicsWorld::Impl::bodyPose(const BodyNative& b) const {
    return poseOf(b.owner->transform()) *
           btTransform(btQuaternion::getIdentity(), toBt(b.owner->centerOfMass));
}

void BulletPhysicsWorld::Impl::place(ColliderNative& c) {
    BodyNative* body = findBody(c.owner->attachedRigidBody());
    const bool isMesh = dynamic_cast<MeshCollider*>(c.owner) != nullptr;
    if (isMesh && body) {
        engine.log("physics: mesh collider on '" + c.owner->gameObject().name +
                   "' moves with a rigid body; mesh colliders are static only, so it is ignored");
        return;
    }
    c.body = body;
    c.placed = true;
    c.seenPose = c.owner->transform().poseVersion();
    c.lastPosition = c.owner->transform().position();
    c.lastRotation = c.owner->transform().rotation();
    if (body && !c.owner->isTrigger()) {
        auto at = std::find_if(body->solids.begin(), body->solids.end(),
                               [&](ColliderNative* s) { return s->order > c.order; });
        body->solids.insert(at, &c);
        rebuildShape(*body);
        return;
    }
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(c.shape.get());
    c.object->setWorldTransform(colliderPose(c));
    c.object->setUserIndex(kColliderObject);
    c.object->setUserPointer(&c);
    c.object->setFriction(c.owner->friction);
    c.object->setRestitution(c.owner->restitution);
    if (c.owner->isTrigger()) {
        c.object->setCollisionFlags(c.object->getCollisionFlags() |
                                    btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world.addCollisionObject(c.object.get(), kTriggerGroup, 0);
    } else {
        c.object->setCollisionFlags(c.object->getCollisionFlags() |
                                    btCollisionObject::CF_STATIC_OBJECT);
        world.addCollisionObject(c.object.get(), kStaticGroup, kDynamicGroup);
    }
    // An own object never moves by itself: asleep, Bullet skips refreshing its bounds each
    // step, and the layer refreshes them whenever it moves the object.
    c.object->setActivationState(ISLAND_SLEEPING);
    ownObjects.push_back(&c);
    if (c.owner->isTrigger()) {
        triggers.push_back(&c);
        if (c.body)
            bodySensors.push_back(&c);
    }
}

void BulletPhysicsWorld::Impl::unplace(ColliderNative& c) {
    if (!c.placed)
        return;
    c.placed = false;
    if (c.object) {
        world.removeCollisionObject(c.object.get());
        c.object.reset();
        for (auto* list : {&ownObjects, &triggers, &bodySensors})
            std::erase(*list, &c);
    } else if (c.body) {
        std::erase(c.body->solids, &c);
        rebuildShape(*c.body);
    }
    c.body = nullptr;
}

void BulletPhysicsWorld::Impl::rebuildShape(BodyNative& b) {
    const bool wasInWorld = b.inWorld;
    if (wasInWorld)
        removeBodyFromWorld(b);
    auto shape = std::make_unique<btCompoundShape>(false, static_cast<int>(b.solids.size()));
    const btTransform frameInv = bodyPose(b).inverse();
    for (ColliderNative* s : b.solids)
        shape->addChildShape(frameInv * colliderPose(*s), s->shape.get());
    b.body->setCollisionShape(shape.get());
    b.shape = std::move(shape);
    applyBodySettings(b);
    if (wasInWorld)
        addBodyToWorld(b);
}

void BulletPhysicsWorld::Impl::applyBodySettings(BodyNative& b) {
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
        const float mass = std::max(rb.mass(), 1e-3f);
        btVector3 inertia(mass * 0.4f, mass * 0.4f, mass * 0.4f);
        if (b.shape && b.shape->getNumChildShapes() > 0)
            b.shape->calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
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

void BulletPhysicsWorld::Impl::addBodyToWorld(BodyNative& b) {
    if (b.inWorld)
        return;
    if (b.owner->isKinematic())
        world.addRigidBody(b.body.get(), kKinematicGroup, kDynamicGroup);
    else
        world.addRigidBody(b.body.get(), kDynamicGroup,
                           kDynamicGroup | kStaticGroup | kKinematicGroup);
    if (!b.owner->useGravity)
        b.body->setGravity(btVector3(0, 0, 0));
    b.inWorld = true;
}

void BulletPhysicsWorld::Impl::removeBodyFromWorld(BodyNative& b) {
    if (!b.inWorld)
        return;
    world.removeRigidBody(b.body.get());
    b.inWorld = false;
}

void BulletPhysicsWorld::Impl::dropPairsOf(const Collider& c) {
    for (auto* pairs : {&triggerPairs, &contactPairs, &nextTriggers, &nextContacts})
        std::erase_if(*pairs,
                      [&](const auto& kv) { return kv.second.a == &c || kv.second.b == &c; });
}

// --- Impl: transforms ---

void BulletPhysicsWorld::Impl::syncOwnObjects(bool afterStep) {
    // After the step only the bodies' transforms were written, so only the triggers that move
    // with a body can have moved (the solids among them are part of the body's shape).
    for (ColliderNative* c : afterStep ? bodySensors : ownObjects) {
        const Transform& t = c->owner->transform();
        if (t.poseVersion() == c->seenPose)
            continue;
        c->seenPose = t.poseVersion();
        const glm::vec3 p = t.position();
        const glm::quat q = t.rotation();
        if (p == c->lastPosition && q == c->lastRotation)
            continue;
        c->lastPosition = p;
        c->lastRotation = q;
        c->object->setWorldTransform(btTransform(toBt(q), toBt(p)) * c->offset);
        world.updateSingleAabb(c->object.get());
    }
}

void BulletPhysicsWorld::Impl::syncFromTransforms() {
    for (auto& [rb, b] : bodies) {
        if (!b->inWorld)
            continue;
        const Transform& t = rb->transform();
        if (t.poseVersion() == b->seenPose)
            continue;
        b->seenPose = t.poseVersion();
        b->hasWritten = false; // the transform was set from outside: write the next step back
        const glm::vec3 p = t.position();
        const glm::quat q = t.rotation();
        if (rb->isKinematic()) {
            b->body->setWorldTransform(bodyPose(*b));
        } else if (p != b->lastPosition || q != b->lastRotation) {
            // Moved through its transform: teleport, keeping its velocity.
            const btTransform pose = bodyPose(*b);
            b->body->setWorldTransform(pose);
            b->body->setInterpolationWorldTransform(pose);
            b->body->activate(true);
            world.updateSingleAabb(b->body.get());
            for (VehicleNative* v : vehicles)
                v->wheelPosesStale |= v->boundTo == b.get();
        }
        b->lastPosition = p;
        b->lastRotation = q;
    }
    syncOwnObjects(false);
}

void BulletPhysicsWorld::Impl::refreshBounds() {
    if (!boundsStale)
        return;
    boundsStale = false;
    for (auto& [rb, b] : bodies)
        if (b->inWorld && b->body->isActive())
            world.updateSingleAabb(b->body.get());
}

void BulletPhysicsWorld::Impl::writeBack() {
    for (auto& [rb, b] : bodies) {
        if (!b->inWorld || rb->isKinematic() || !b->body->isActive())
            continue;
        const btTransform& pose = b->body->getWorldTransform();
        Transform& t = rb->transform();
        // Unmoved since the last write, and nobody has moved the transform since: the same
        // values would be written again, and every child told it moved for nothing.
        if (b->hasWritten && t.poseVersion() == b->seenPose && pose == b->written &&
            rb->centerOfMass == b->writtenCentre)
            continue;
        b->written = pose;
        b->writtenCentre = rb->centerOfMass;
        b->hasWritten = true;
        const glm::quat q = toGlm(pose.getRotation());
        const glm::vec3 p = toGlm(pose.getOrigin()) - q * rb->centerOfMass;
        t.setPositionAndRotation(p, q);
        b->lastPosition = t.position();
        b->lastRotation = t.rotation();
        b->seenPose = t.poseVersion();
    }
    // The wheels' poses are worked out again when something next asks for one.
    for (VehicleNative* v : vehicles)
        v->wheelPosesStale = true;
}

// --- Impl: vehicles ---

namespace {

// Casts the suspension rays against solid geometry only: triggers and the car's own chassis
// are skipped (btDefaultVehicleRaycaster takes the closest hit, which may be a trigger).
class SolidOnlyRaycaster : public btVehicleRaycaster {
  public:
    SolidOnlyRaycaster(btDynamicsWorld& world, const btCollisionObject& self)
        : world_(world), self_(self) {}

    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override {
        struct Callback : btCollisionWorld::ClosestRayResultCallback {
            Callback(const btVector3& a, const btVector3& b, const btCollisionObject& s)
                : ClosestRayResultCallback(a, b), self(s) {}
            const btCollisionObject& self;
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                return o != &self && o->hasContactResponse() &&
                       !(proxy->m_collisionFilterGroup & kTriggerGroup);
            }
        } cb(from, to, self_);
        world_.rayTest(from, to, cb);
        if (!cb.hasHit())
            return nullptr;
        result.m_hitPointInWorld = cb.m_hitPointWorld;
        result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
        result.m_distFraction = cb.m_closestHitFraction;
        return const_cast<btCollisionObject*>(cb.m_collisionObject);
    }

  private:
    btDynamicsWorld& world_;
    const btCollisionObject& self_;
};

} // namespace

void BulletPhysicsWorld::Impl::unbindVehicle(VehicleNative& v) {
    if (v.vehicle)
        world.removeAction(v.vehicle.get());
    v.vehicle.reset();
    v.raycaster.reset();
    v.boundTo = nullptr;
}

void BulletPhysicsWorld::Impl::bindVehicles() {
    for (VehicleNative* v : vehicles) {
        BodyNative* b = findBody(v->chassis.get());
        if (b && !b->inWorld)
            b = nullptr;
        if (b == v->boundTo)
            continue;
        unbindVehicle(*v);
        if (!b)
            continue;
        v->raycaster = std::make_unique<SolidOnlyRaycaster>(world, *b->body);
        v->vehicle =
            std::make_unique<btRaycastVehicle>(v->tuning, b->body.get(), v->raycaster.get());
        v->vehicle->setCoordinateSystem(0, 1, 2);
        const glm::vec3 com = v->chassis->centerOfMass;
        for (const auto& w : v->wheels) {
            // Bullet drives a wheel along up x axle: with a -X axle, positive force is +Z.
            btWheelInfo& info = v->vehicle->addWheel(toBt(w.connection - com), btVector3(0, -1, 0),
                                                     btVector3(-1, 0, 0), w.suspensionRestLength,
                                                     w.radius, v->tuning, false);
            info.m_suspensionStiffness = v->suspension.stiffness;
            info.m_wheelsDampingCompression = v->suspension.compressionDamping;
            info.m_wheelsDampingRelaxation = v->suspension.relaxationDamping;
            info.m_maxSuspensionTravelCm = v->suspension.maxTravel * 100.0f;
            info.m_frictionSlip = v->suspension.frictionSlip;
            info.m_rollInfluence = v->suspension.rollInfluence;
            info.m_maxSuspensionForce = v->suspension.maxForce;
        }
        world.addAction(v->vehicle.get());
        v->boundTo = b;
    }
}

void BulletPhysicsWorld::Impl::applyVehicleControls() {
    const float substep = Time::kFixedDelta / kSubsteps;
    for (VehicleNative* v : vehicles) {
        if (!v->vehicle)
            continue;
        for (int i = 0; i < v->vehicle->getNumWheels(); ++i) {
            v->vehicle->applyEngineForce(v->engineForce[i], i);
            // Bullet's brake is the largest rolling-friction impulse of one substep.
            v->vehicle->setBrake(v->brakeForce[i] * substep, i);
            v->vehicle->setSteeringValue(v->steering[i], i);
        }
    }
}

// --- Impl: events ---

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

void BulletPhysicsWorld::Impl::findTriggerPairs(PairSet& out) {
    // A trigger pairs only with what moves with a body, and those are few: each trigger is
    // tested against the moving objects whose boxes overlap its own, not against the world.
    // The boxes are worked out from the poses the step left, which the broadphase has not
    // caught up with yet.
    using Moving = MovingObject;
    std::vector<Moving>& moving = movingScratch;
    moving.clear();
    auto addMoving = [&](btCollisionObject* o, const BodyNative* b) {
        Moving m{o, b, {}, {}};
        o->getCollisionShape()->getAabb(o->getWorldTransform(), m.lo, m.hi);
        moving.push_back(m);
    };
    for (auto& [rb, b] : bodies)
        if (b->inWorld && b->body->getBroadphaseHandle())
            addMoving(b->body.get(), b.get());
    for (ColliderNative* c : bodySensors)
        if (c->object->getBroadphaseHandle())
            addMoving(c->object.get(), c->body);
    out.clear();
    if (moving.empty())
        return;
    TriggerContacts cb;
    for (ColliderNative* c : triggers) {
        btVector3 lo, hi;
        c->object->getCollisionShape()->getAabb(c->object->getWorldTransform(), lo, hi);
        cb.self = c->object.get();
        cb.hits.clear();
        for (const Moving& m : moving) {
            if (m.object == c->object.get() || (c->body && m.body == c->body))
                continue; // itself, or its own body and that body's sensors
            if (TestAabbAgainstAabb2(lo, hi, m.lo, m.hi))
                world.contactPairTest(c->object.get(), m.object, cb);
        }
        for (auto& [object, index] : cb.hits) {
            ColliderNative* other = resolve(object, index);
            if (!other || other == c)
                continue;
            if (!c->body && !other->body)
                continue; // trigger events need a rigid body on one side
            if (c->body && c->body == other->body)
                continue; // a body's own sensors do not sense it
            out.emplace_back(keyOf(c->owner, other->owner), ordered(c->owner, other->owner));
        }
    }
    settle(out);
}

void BulletPhysicsWorld::Impl::findContactPairs(PairSet& out) {
    out.clear();
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            ColliderNative* a = resolve(m->getBody0(), pt.m_index0);
            ColliderNative* b = resolve(m->getBody1(), pt.m_index1);
            if (!a || !b || a == b || a->owner->isTrigger() || b->owner->isTrigger())
                continue;
            const PairKey key = keyOf(a->owner, b->owner);
            // A new contact needs real touch; a known one lasts while Bullet keeps any point.
            if (pt.getDistance() < 0.001f || contains(contactPairs, key))
                out.emplace_back(key, ordered(a->owner, b->owner));
        }
    }
    settle(out);
}

bool BulletPhysicsWorld::Impl::live(Collider* c) const {
    return colliders.count(c) != 0 && !c->gameObject().pendingDestroy();
}

void BulletPhysicsWorld::Impl::deliver(Collider& self, Collider& other, int kind) {
    // Recipients: the collider's object and its rigid body's object, each given the other.
    auto hook = [&](Component& comp) {
        switch (kind) {
        case 0:
            comp.onTriggerEnter(other);
            break;
        case 1:
            comp.onTriggerStay(other);
            break;
        case 2:
            comp.onTriggerExit(other);
            break;
        default:
            comp.onCollisionEnter(other);
            break;
        }
    };
    GameObject& object = self.gameObject();
    engine.forEachComponent(object, hook);
    if (RigidBody* rb = self.attachedRigidBody(); rb && &rb->gameObject() != &object)
        engine.forEachComponent(rb->gameObject(), hook);
}

void BulletPhysicsWorld::Impl::dispatch() {
    struct Event {
        Collider* a;
        Collider* b;
        int kind;
    };
    std::vector<Event> events;
    for (const auto& [key, p] : nextTriggers)
        if (!contains(triggerPairs, key))
            events.push_back({p.a, p.b, 0});
    for (const auto& [key, p] : nextTriggers)
        if (contains(triggerPairs, key))
            events.push_back({p.a, p.b, 1});
    for (const auto& [key, p] : triggerPairs)
        if (!contains(nextTriggers, key))
            events.push_back({p.a, p.b, 2});
    for (const auto& [key, p] : nextContacts)
        if (!contains(contactPairs, key))
            events.push_back({p.a, p.b, 3});
    std::swap(triggerPairs, nextTriggers);
    std::swap(contactPairs, nextContacts);
    if (events.empty())
        return;

    for (const Event& e : events) {
        // A callback may switch colliders off or deactivate objects: pairs that lost a collider
        // are skipped (an event already begun still reaches both sides).
        if (!live(e.a) || !live(e.b))
            continue;
        // Both sides in creation order of their objects.
        Collider* first = e.a;
        Collider* second = e.b;
        if (second->gameObject().serial() < first->gameObject().serial())
            std::swap(first, second);
        deliver(*first, *second, e.kind);
        deliver(*second, *first, e.kind);
    }
}

namespace {

// Static hulls keep a thin margin: Bullet's usual 4 cm would stand a low kerb 4 cm taller.
constexpr float kHullMargin = 0.01f;

bool makeMeshShape(const MeshCollider& mesh, const glm::vec3& scale, ColliderNative& out) {
    out.triangles = std::make_unique<btTriangleMesh>();
    static const Mesh kEmpty;
    const Mesh& source = mesh.mesh ? *mesh.mesh : kEmpty;
    const auto& pos = source.positions;
    const auto& idx = source.indices;
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3)
        if (idx[i] < pos.size() && idx[i + 1] < pos.size() && idx[i + 2] < pos.size())
            out.triangles->addTriangle(toBt(pos[idx[i]] * scale), toBt(pos[idx[i + 1]] * scale),
                                       toBt(pos[idx[i + 2]] * scale));
    if (out.triangles->getNumTriangles() == 0)
        return false;
    out.shape = std::make_unique<btBvhTriangleMeshShape>(out.triangles.get(), true);
    return true;
}

bool makeHullShape(const HullCollider& hull, const glm::vec3& scale, ColliderNative& out) {
    if (hull.points.size() < 4)
        return false;
    auto shape = std::make_unique<btConvexHullShape>();
    for (const glm::vec3& p : hull.points)
        shape->addPoint(toBt(p * scale), false);
    shape->recalcLocalAabb();
    shape->setMargin(kHullMargin);
    const Collider::Bounds b = hull.localBounds();
    const glm::vec3 extent = b.size * scale;
    // Points in one plane (or one line) make no solid.
    if (std::min({extent.x, extent.y, extent.z}) < 1e-4f)
        return false;
    out.shape = std::move(shape);
    return true;
}

// Works out the Bullet shape of a collider at its object's scale, and the offset of a shape
// that is not centred on its object.
bool makeShape(const Collider& collider, ColliderNative& out) {
    const glm::vec3 scale = glm::abs(collider.transform().lossyScale());
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        const glm::vec3 half = glm::max(box->size * scale * 0.5f, glm::vec3(0.005f));
        out.shape = std::make_unique<btBoxShape>(toBt(half));
        out.offset.setOrigin(toBt(box->center * scale));
        return true;
    }
    if (const auto* cyl = dynamic_cast<const CylinderCollider*>(&collider)) {
        const float r = std::max(cyl->radius * std::max(scale.x, scale.z), 0.005f);
        const float h = std::max(cyl->height * scale.y * 0.5f, 0.005f);
        out.shape = std::make_unique<btCylinderShape>(btVector3(r, h, r));
        out.offset.setOrigin(toBt(cyl->center * scale));
        return true;
    }
    if (const auto* hull = dynamic_cast<const HullCollider*>(&collider))
        return makeHullShape(*hull, scale, out);
    if (const auto* mesh = dynamic_cast<const MeshCollider*>(&collider))
        return makeMeshShape(*mesh, scale, out);
    return false;
}

} // namespace

// --- BulletPhysicsWorld ---

BulletPhysicsWorld::BulletPhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}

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
    m.syncFromTransforms();
    m.bindVehicles();
    m.applyVehicleControls();
    m.world.stepSimulation(seconds, kSubsteps, seconds / kSubsteps);
    m.writeBack();
    m.syncOwnObjects(true);
    m.boundsStale = true;
    m.findTriggerPairs(m.nextTriggers);
    m.findContactPairs(m.nextContacts);
    m.dispatch();
}

void BulletPhysicsWorld::stepSimulationOnly(float seconds) {
    impl_->applyVehicleControls();
    impl_->world.stepSimulation(seconds, kSubsteps, seconds / kSubsteps);
}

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
    if (glm::length(direction) < 1e-6f || maxDistance <= 0.0f)
        return std::nullopt;
    impl_->syncFromTransforms();
    impl_->refreshBounds();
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
    hit.distance = cb.m_closestHitFraction * maxDistance;
    return hit;
}

void BulletPhysicsWorld::addCollider(Collider& collider) {
    if (impl_->findCollider(&collider))
        return;
    auto native = std::make_unique<ColliderNative>();
    native->owner = &collider;
    native->order = collider.order();
    if (!makeShape(collider, *native)) {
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
    ColliderNative& c = *native;
    impl_->colliders.emplace(&collider, std::move(native));
    impl_->place(c);
}

void BulletPhysicsWorld::removeCollider(Collider& collider) {
    ColliderNative* c = impl_->findCollider(&collider);
    if (!c)
        return;
    impl_->unplace(*c);
    impl_->dropPairsOf(collider);
    impl_->colliders.erase(&collider);
}

void BulletPhysicsWorld::addBody(RigidBody& rb) {
    if (impl_->findBody(&rb))
        return;
    auto native = std::make_unique<BodyNative>();
    BodyNative& b = *native;
    b.owner = &rb;
    b.shape = std::make_unique<btCompoundShape>(false, 0);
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
    impl_->applyBodySettings(b);
    impl_->addBodyToWorld(b);
    // Colliders already registered below this body now move with it.
    for (auto& [collider, c] : impl_->colliders)
        if (collider->attachedRigidBody() == &rb && c->body != &b) {
            impl_->unplace(*c);
            impl_->place(*c);
        }
}

void BulletPhysicsWorld::removeBody(RigidBody& rb) {
    BodyNative* b = impl_->findBody(&rb);
    if (!b)
        return;
    for (VehicleNative* v : impl_->vehicles)
        if (v->boundTo == b)
            impl_->unbindVehicle(*v);
    std::vector<ColliderNative*> moved;
    for (auto& [collider, c] : impl_->colliders)
        if (c->body == b) {
            impl_->unplace(*c);
            moved.push_back(c.get());
        }
    impl_->removeBodyFromWorld(*b);
    rb.setNative(nullptr);
    impl_->bodies.erase(&rb);
    for (ColliderNative* c : moved)
        impl_->place(*c);
}

void BulletPhysicsWorld::bodyChanged(RigidBody& rb) {
    BodyNative* b = impl_->findBody(&rb);
    if (!b)
        return;
    const bool wasInWorld = b->inWorld;
    impl_->removeBodyFromWorld(*b);
    impl_->applyBodySettings(*b);
    b->body->setWorldTransform(impl_->bodyPose(*b));
    b->body->setInterpolationWorldTransform(b->body->getWorldTransform());
    b->hasWritten = false;
    if (wasInWorld)
        impl_->addBodyToWorld(*b);
}

} // namespace pb
