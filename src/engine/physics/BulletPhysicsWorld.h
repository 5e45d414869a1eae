// BulletPhysicsWorld: the engine's physics on Bullet. Keeps every registered rigid body,
// collider and raycast vehicle in a btDiscreteDynamicsWorld; each 0.02 s step it moves bodies
// that were moved through their transforms, lets kinematic bodies follow theirs, steps Bullet
// (two substeps, for the cars), writes dynamic poses back, then computes trigger overlaps and
// new solid contacts and delivers them in collider creation order. Created by the app (or a
// test) as engine.setPhysics(std::make_unique<BulletPhysicsWorld>(engine)). No Bullet type
// appears here: the Bullet state lives in Impl (BulletNative.h), and each job of a step is a
// class of its own on it: ColliderPlacement, PoseSync, VehicleBinder and ContactEvents (with
// TriggerSearch); BulletShapes makes the colliders' shapes.
#pragma once

#include "engine/physics/PhysicsWorld.h"

#include <cstddef>
#include <glm/vec3.hpp>
#include <memory>

namespace pb {

class Collider;
class Engine;
class RigidBody;

class BulletPhysicsWorld : public PhysicsWorld {
  public:
    explicit BulletPhysicsWorld(Engine& engine);
    ~BulletPhysicsWorld() override;
    BulletPhysicsWorld(const BulletPhysicsWorld&) = delete;
    BulletPhysicsWorld& operator=(const BulletPhysicsWorld&) = delete;

    static constexpr int kSubsteps = 2;

    void step(float seconds) override;
    void objectDestroyed(GameObject& object) override;
    std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance, bool hitTriggers = false) override;

    void setGravity(const glm::vec3& gravity);
    std::size_t bodyCount() const;
    std::size_t colliderCount() const;
    // Steps Bullet alone, without transform sync, triggers or callbacks (benchmarks compare the
    // two on the same world).
    void stepSimulationOnly(float seconds);

    // --- used by colliders, rigid bodies and vehicles ---
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void addBody(RigidBody& body);
    void removeBody(RigidBody& body);
    // The body's kinematic flag or mass changed: takes it out of Bullet and puts it back.
    void bodyChanged(RigidBody& body);

    struct Impl;
    Impl& impl() { return *impl_; }

  private:
    std::unique_ptr<Impl> impl_;
};

} // namespace pb
