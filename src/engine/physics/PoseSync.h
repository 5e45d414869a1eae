// PoseSync: carries poses between the engine's transforms and Bullet. Before a step, bodies
// and colliders whose transforms were set from outside are moved in Bullet (a dynamic body
// keeps its velocity, a kinematic one follows); after it, the dynamic bodies' poses are
// written back to their transforms and the triggers that ride on a body follow it. Part of
// BulletPhysicsWorld's Bullet state (BulletNative.h).
#pragma once

#include "engine/physics/BulletPhysicsWorld.h"

namespace pb {

class PoseSync {
  public:
    explicit PoseSync(BulletPhysicsWorld::Impl& world) : world_(world) {}

    // Moves in Bullet what was moved through its transform since the last sync.
    void fromTransforms();
    // The own collision objects that moved; after a step only those that ride on a body.
    void ownObjects(bool afterStep);
    void writeBack();
    // A step leaves Bullet's broadphase boxes spanning the motion it predicted before solving
    // the contacts, and the body sensors' boxes where they were: queries refresh them first.
    void markBoundsStale() { boundsStale_ = true; }
    void refreshBounds();

  private:
    BulletPhysicsWorld::Impl& world_;
    bool boundsStale_ = false;
};

} // namespace pb
