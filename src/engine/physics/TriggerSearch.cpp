/*
 * Finds the pairs of triggers and moving colliders that overlap after a step. The moving objects
 * are listed once with their bounding boxes, then each trigger goes through that list: a box check
 * first, then the exact box tests, then Bullet's contact test for what is left undecided. Both
 * exact routes write to the same hit list, which is finally resolved to colliders and filtered by
 * body.
 */
#include "engine/physics/TriggerSearch.h"

#include "engine/physics/BoxOverlapTest.h"
#include "engine/physics/BulletNative.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderPairs.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

namespace pb {
namespace {

// Collects what a trigger overlaps among the moving objects it is tested against.
struct TriggerContacts : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self = nullptr;
    std::vector<std::pair<const btCollisionObject*, int>>* hits = nullptr;

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        // Bullet also reports points where the shapes are merely close. Only a negative distance
        // is penetration, so shapes that exactly touch do not count.
        if (cp.getDistance() >= 0.0f)
            return 0.0f;
        // Bullet may pass the trigger as either side, so the other side is found by comparing with
        // self. The part index is the callback's own when it is not negative, else the one in the
        // wrapper.
        if (w0->getCollisionObject() == self)
            hits->emplace_back(w1->getCollisionObject(), i1 >= 0 ? i1 : w1->m_index);
        else
            hits->emplace_back(w0->getCollisionObject(), i0 >= 0 ? i0 : w0->m_index);
        return 0.0f;
    }
};

BoxOverlapTest::Answer boxAgainst(const btBoxShape& box, const btTransform& boxPose,
                                  const btCollisionShape& shape, const btTransform& pose) {
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE)
        return BoxOverlapTest::boxes(box, boxPose, static_cast<const btBoxShape&>(shape), pose);
    if (shape.getShapeType() == CONVEX_HULL_SHAPE_PROXYTYPE)
        return BoxOverlapTest::boxAndHull(box, boxPose,
                                          static_cast<const btConvexHullShape&>(shape), pose);
    // Near means undecided, so any other shape, a nested compound included, ends up in Bullet's
    // contact test.
    return BoxOverlapTest::Answer::Near;
}

} // namespace

// True means the pair is decided, whether or not a hit was added; false means hits is as it was
// and the caller must run contactPairTest.
bool TriggerSearch::settle(const btCollisionObject& trigger, const btCollisionObject& other,
                           Hits& hits) {
    using Answer = BoxOverlapTest::Answer;
    const btCollisionShape& shape = *trigger.getCollisionShape();
    if (shape.getShapeType() != BOX_SHAPE_PROXYTYPE)
        return false;
    const auto& box = static_cast<const btBoxShape&>(shape);
    const btTransform& boxPose = trigger.getWorldTransform();
    const btCollisionShape& otherShape = *other.getCollisionShape();
    if (otherShape.getShapeType() != COMPOUND_SHAPE_PROXYTYPE) {
        const Answer a = boxAgainst(box, boxPose, otherShape, other.getWorldTransform());
        if (a == Answer::Overlap)
            hits.emplace_back(&other, -1);
        return a != Answer::Near;
    }
    // A body: each of its parts, as Bullet's test goes through them.
    const auto& compound = static_cast<const btCompoundShape&>(otherShape);
    // hits may already hold other objects' entries, so a rollback returns to this size instead of
    // clearing the list.
    const std::size_t before = hits.size();
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        const Answer a = boxAgainst(box, boxPose, *compound.getChildShape(i),
                                    other.getWorldTransform() * compound.getChildTransform(i));
        if (a == Answer::Near) {
            // Bullet will test the whole pair again. If part 0 overlapped and part 1 is Near,
            // keeping part 0's hit would report it twice.
            hits.resize(before);
            return false;
        }
        if (a == Answer::Overlap)
            hits.emplace_back(&other, i);
    }
    return true;
}

void TriggerSearch::collectMoving(BulletPhysicsWorld::Impl& world) {
    // The boxes are worked out from the poses the step left, which the broadphase has not
    // caught up with yet.
    moving_.clear();
    auto add = [&](const btCollisionObject* o, const BodyNative* b) {
        Moving m{o, b, {}, {}};
        o->getCollisionShape()->getAabb(o->getWorldTransform(), m.lo, m.hi);
        moving_.push_back(m);
    };
    // An object without a broadphase handle is not in the collision world, so it is left out.
    for (auto& [rb, b] : world.bodies)
        if (b->inWorld && b->body->getBroadphaseHandle())
            add(b->body.get(), b.get());
    // Sensors that belong to a body are objects of their own, but they carry that body so find()
    // can tell a body's own parts from others.
    for (ColliderNative* c : world.bodySensors)
        if (c->object->getBroadphaseHandle())
            add(c->object.get(), c->body);
}

void TriggerSearch::find(BulletPhysicsWorld::Impl& world, ColliderPairs& out) {
    collectMoving(world);
    // Cleared before the early return, so a step with nothing moving does not leave the last
    // step's pairs behind.
    out.clear();
    if (moving_.empty())
        return;
    TriggerContacts cb;
    cb.hits = &hits_;
    for (ColliderNative* c : world.triggers) {
        btCollisionObject* self = c->object.get();
        btVector3 lo, hi;
        self->getCollisionShape()->getAabb(self->getWorldTransform(), lo, hi);
        cb.self = self;
        hits_.clear();
        for (const Moving& m : moving_) {
            if (m.object == self || (c->body && m.body == c->body))
                continue; // itself, or its own body and that body's sensors
            // The order matters: boxes that miss each other skip settle altogether, and
            // contactPairTest runs only when the boxes meet and settle returned false.
            if (!TestAabbAgainstAabb2(lo, hi, m.lo, m.hi) || settle(*self, *m.object, hits_))
                continue;
            world.world.contactPairTest(self, const_cast<btCollisionObject*>(m.object), cb);
        }
        // One object can appear several times here, once for each contact point or overlapping
        // part.
        for (auto& [object, index] : hits_) {
            // For a compound body the index picks the part, and so the collider, that was hit; a
            // hit with no collider is skipped.
            ColliderNative* other = world.resolve(object, index);
            if (!other || other == c)
                continue;
            if (!c->body && !other->body)
                continue; // trigger events need a rigid body on one side
            if (c->body && c->body == other->body)
                continue; // a body's own sensors do not sense it
            out.add(*c->owner, *other->owner);
        }
    }
    out.settle();
}

} // namespace pb
