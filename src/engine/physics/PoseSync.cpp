#include "engine/physics/PoseSync.h"

#include "engine/core/Transform.h"
#include "engine/physics/BulletNative.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace pb {

void PoseSync::ownObjects(bool afterStep) {
    // After the step only the bodies' transforms were written, so only the triggers that move
    // with a body can have moved (the solids among them are part of the body's shape).
    for (ColliderNative* c : afterStep ? world_.bodySensors : world_.ownObjects) {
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
        // A body's sensors pair with nothing in the broadphase (the trigger search works their
        // boxes out itself), so their broadphase boxes wait until a query needs them.
        if (!afterStep)
            world_.world.updateSingleAabb(c->object.get());
    }
}

void PoseSync::fromTransforms() {
    for (auto& [rb, b] : world_.bodies) {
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
            b->body->setWorldTransform(world_.bodyPose(*b));
        } else if (p != b->lastPosition || q != b->lastRotation) {
            // Moved through its transform: teleport, keeping its velocity.
            const btTransform pose = world_.bodyPose(*b);
            b->body->setWorldTransform(pose);
            b->body->setInterpolationWorldTransform(pose);
            b->body->activate(true);
            world_.world.updateSingleAabb(b->body.get());
            for (VehicleNative* v : world_.vehicles)
                v->wheelPosesStale |= v->boundTo == b.get();
        }
        b->lastPosition = p;
        b->lastRotation = q;
    }
    ownObjects(false);
}

void PoseSync::refreshBounds() {
    if (!boundsStale_)
        return;
    boundsStale_ = false;
    for (auto& [rb, b] : world_.bodies)
        if (b->inWorld && b->body->isActive())
            world_.world.updateSingleAabb(b->body.get());
    for (ColliderNative* c : world_.bodySensors)
        world_.world.updateSingleAabb(c->object.get());
}

void PoseSync::writeBack() {
    for (auto& [rb, b] : world_.bodies) {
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
    for (VehicleNative* v : world_.vehicles)
        v->wheelPosesStale = true;
}

} // namespace pb
