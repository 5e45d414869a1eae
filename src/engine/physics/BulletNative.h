// Private to engine/physics: the Bullet state behind BulletPhysicsWorld, RigidBody and
// RaycastVehicle. Only the physics .cpp files include this header.
#pragma once

#include "engine/core/LiveRef.h"
#include "engine/physics/BulletPhysicsWorld.h"
#include "engine/physics/RaycastVehicle.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <set>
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

// The local values of every transform from an object up to its root, as last seen: while none
// of them changed, the object's world pose cannot have changed either, and comparing them costs
// far less than working the pose out again.
class TransformChain {
  public:
    // True when the chain is as last seen; otherwise remembers it as it is now.
    bool unchanged(const Transform& t);

  private:
    struct Link {
        const Transform* transform;
        const Transform* parent;
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    std::vector<Link> links_;
};

struct ColliderNative {
    Collider* owner = nullptr;
    TransformChain chain; // of the collider's transform, for the step's pose sync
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
    glm::vec3 lastPosition{0.0f};
    glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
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

    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    struct Pair {
        Collider* a = nullptr;
        Collider* b = nullptr;
    };

    Engine& engine;
    btDefaultCollisionConfiguration configuration{smallPools()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    std::unordered_map<Collider*, std::unique_ptr<ColliderNative>> colliders;
    std::unordered_map<RigidBody*, std::unique_ptr<BodyNative>> bodies;
    std::vector<VehicleNative*> vehicles;
    std::map<PairKey, Pair> triggerPairs;
    std::map<PairKey, Pair> contactPairs;

    BodyNative* findBody(RigidBody* body);
    ColliderNative* findCollider(Collider* collider);

    // Collider placement: into its body's compound shape, or as its own collision object.
    void place(ColliderNative& c);
    void unplace(ColliderNative& c);
    void rebuildShape(BodyNative& b);
    void applyBodySettings(BodyNative& b);
    void addBodyToWorld(BodyNative& b);
    void removeBodyFromWorld(BodyNative& b);
    void dropPairsOf(const Collider& c);

    // Pose of a collider's own object, or of a body, from the transforms.
    btTransform colliderPose(const ColliderNative& c) const;
    btTransform bodyPose(const BodyNative& b) const;

    void syncFromTransforms();
    void syncOwnObjects(bool afterStep);
    void writeBack();
    void bindVehicles();
    void unbindVehicle(VehicleNative& v);
    void applyVehicleControls();

    ColliderNative* resolve(const btCollisionObject* object, int childIndex);
    void findTriggerPairs(std::map<PairKey, Pair>& out);
    void findContactPairs(std::map<PairKey, Pair>& out);
    void dispatch(const std::map<PairKey, Pair>& newTriggers,
                  const std::map<PairKey, Pair>& newContacts);
    // Registered, and its object not about to be destroyed.
    bool live(Collider* c) const;
    void deliver(Collider& a, Collider& b, int kind);
};

} // namespace pb
