// BulletShapes: makes the Bullet collision shape of a collider at its object's scale (a box, a
// cylinder, a convex hull or a static triangle mesh) and the offset of a shape that is not
// centred on its object. Used by BulletPhysicsWorld when a collider registers.
#pragma once

namespace pb {

class Collider;
struct ColliderNative;

class BulletShapes {
  public:
    // False when the collider gives no usable shape (no triangles, a flat hull).
    static bool make(const Collider& collider, ColliderNative& out);
};

} // namespace pb
