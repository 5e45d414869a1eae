// Private to engine/physics: the Bullet state behind BulletPhysicsWorld, RigidBody and
// RaycastVehicle. Only the physics .cpp files include this header.
#pragma once

#include "engine/core/LiveRef.h"
#include "engine/physics/BulletPhysicsWorld.h"
#include "engine/physics/ColliderPlacement.h"
#include "engine/physics/ContactEvents.h"
#include "engine/physics/PoseSync.h"
#include "engine/physics/RaycastVehicle.h"
#include "engine/physics/VehicleBinder.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace pb {

class Collider;
class RigidBody;
struct BodyNative;

inline btVector3 toBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion toBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::vec3 toGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline glm::quat toGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

// What a btCollisionObject's user index says it is.
enum NativeKind : int { kColliderObject = 1, kBodyObject = 2 };

// Collision filter groups. Triggers take part in no broadphase pair at all (mask 0): their
// overlaps are found by contact tests each step, so Bullet never runs narrowphase on them twice.
enum FilterGroup : int {
    kDynamicGroup = 1,
    kStaticGroup = 2,
    kKinematicGroup = 4,
    kTriggerGroup = 32,
};

struct ColliderNative {
    Collider* owner = nullptr;
    std::uint64_t seenPose = 0; // the transform's pose version when it was last placed
    std::uint64_t order = 0;
    std::unique_ptr<btTriangleMesh> triangles;
    std::unique_ptr<btCollisionShape> shape;
    // Own collision object: triggers and static solids. Null while part of a body's shape.
    std::unique_ptr<btCollisionObject> object;
    btTransform offset = btTransform::getIdentity(); // the box centre, in the object's space
    BodyNative* body = nullptr;                      // the body it moves with, if any
    bool placed = false;
    glm::vec3 lastPosition{0.0f};
    glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct BodyNative {
    RigidBody* owner = nullptr;
    std::unique_ptr<btCompoundShape> shape;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderNative*> solids; // compound children, in collider order
    bool inWorld = false;
    std::uint64_t seenPose = 0; // the transform's pose version when last synced either way
    glm::vec3 lastPosition{0.0f};
    glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // The body's pose and centre of mass when last written to the transform: a step that leaves
    // them so (a body awake but at rest) has nothing to write.
    btTransform written = btTransform::getIdentity();
    glm::vec3 writtenCentre{0.0f};
    bool hasWritten = false;
};

// A raycast vehicle's state: its settings and controls survive the chassis leaving the world;
// the btRaycastVehicle itself exists while the chassis body is in it.
struct VehicleNative {
    LiveRef<RigidBody> chassis;
    RaycastVehicle::Suspension suspension;
    std::vector<RaycastVehicle::Wheel> wheels;
    std::vector<float> engineForce, brakeForce, steering;
    std::unique_ptr<btVehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    btRaycastVehicle::btVehicleTuning tuning;
    BodyNative* boundTo = nullptr;
    bool wheelPosesStale = false; // the chassis moved since the wheel poses were worked out

    // Works the wheel poses out for the chassis' pose now, if it moved since last time.
    void refreshWheelPoses() {
        if (!vehicle || !wheelPosesStale)
            return;
        wheelPosesStale = false;
        // Refreshing a pose clears Bullet's contact flag, which the step set: keep it.
        for (int i = 0; i < vehicle->getNumWheels(); ++i) {
            btWheelInfo& info = vehicle->getWheelInfo(i);
            const bool contact = info.m_raycastInfo.m_isInContact;
            vehicle->updateWheelTransform(i, false);
            info.m_raycastInfo.m_isInContact = contact;
        }
    }
};

struct BulletPhysicsWorld::Impl {
    explicit Impl(Engine& e);
    ~Impl();

    // Bullet's default pools hold 4096 contact manifolds and collision algorithms up front
    // (about 4 MB); a parking lot needs a few dozen, and a full pool grows from the heap.
    static btDefaultCollisionConstructionInfo smallPools() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 256;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
        return info;
    }

    Engine& engine;
    btDefaultCollisionConfiguration configuration{smallPools()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    std::unordered_map<Collider*, std::unique_ptr<ColliderNative>> colliders;
    // The placed colliders with an object of their own, for the per-step loops: all of them,
    // the triggers among them, and the triggers among those that move with a body.
    std::vector<ColliderNative*> ownObjects, triggers, bodySensors;
    std::unordered_map<RigidBody*, std::unique_ptr<BodyNative>> bodies;
    std::vector<VehicleNative*> vehicles;
    // Where colliders and bodies go in Bullet, and the jobs of a step, each on the state above.
    ColliderPlacement placement{*this};
    PoseSync poseSync{*this};
    VehicleBinder vehicleBinder{*this};
    ContactEvents events{*this};

    BodyNative* findBody(RigidBody* body);
    ColliderNative* findCollider(Collider* collider);

    // Pose of a collider's own object, or of a body, from the transforms.
    btTransform colliderPose(const ColliderNative& c) const;
    btTransform bodyPose(const BodyNative& b) const;

    // The collider a collision object (and, in a body, its part `childIndex`) stands for.
    ColliderNative* resolve(const btCollisionObject* object, int childIndex);
};

} // namespace pb
