// ColliderPlacement: puts colliders and rigid bodies into Bullet and takes them out. A solid
// collider under a body becomes a part of the body's compound shape (rebuilt in collider order,
// its mass and inertia worked out again); any other collider, a trigger or a static solid, is a
// collision object of its own, asleep so that Bullet never refreshes its bounds by itself. A
// body's kinematic flag, mass, damping and gravity are applied on the way in. Part of
// BulletPhysicsWorld's Bullet state (BulletNative.h).
#pragma once

#include "engine/physics/BulletPhysicsWorld.h"

namespace pb {

struct BodyNative;
struct ColliderNative;

class ColliderPlacement {
  public:
    explicit ColliderPlacement(BulletPhysicsWorld::Impl& world) : world_(world) {}

    // Into its body's compound shape, or as its own collision object; and out again.
    void place(ColliderNative& c);
    void unplace(ColliderNative& c);
    void rebuildShape(BodyNative& b);
    void applyBodySettings(BodyNative& b);
    void addBodyToWorld(BodyNative& b);
    void removeBodyFromWorld(BodyNative& b);

  private:
    BulletPhysicsWorld::Impl& world_;
};

} // namespace pb
