// TriggerSearch: after each physics step, finds what every trigger overlaps. A trigger pairs
// only with what moves with a body, and those are few: each trigger is tested against the moving
// objects whose boxes overlap its own, not against the world. A box trigger against a box or a
// body of boxes and hulls is settled by BoxOverlapTest where the answer is plain; where the
// shapes all but touch, and for every other shape, Bullet's contact test (a contact closer than
// touching) decides, so the pairs found are the ones Bullet's test alone would find. Owned by
// ContactEvents.
#pragma once

#include "engine/physics/BulletPhysicsWorld.h"

#include <LinearMath/btVector3.h>
#include <utility>
#include <vector>

class btCollisionObject;

namespace pb {

class ColliderPairs;
struct BodyNative;

class TriggerSearch {
  public:
    // This step's trigger pairs of `world`, settled, into `out`.
    void find(BulletPhysicsWorld::Impl& world, ColliderPairs& out);

  private:
    struct Moving {
        const btCollisionObject* object;
        const BodyNative* body;
        btVector3 lo, hi;
    };
    // What a trigger overlaps: the object and, in a body, the index of its part.
    using Hits = std::vector<std::pair<const btCollisionObject*, int>>;

    void collectMoving(BulletPhysicsWorld::Impl& world);
    // Adds what the box test makes of the pair to `hits`; false where it leaves it to Bullet.
    static bool settle(const btCollisionObject& trigger, const btCollisionObject& other,
                       Hits& hits);

    std::vector<Moving> moving_; // kept between steps for its capacity
    Hits hits_;
};

} // namespace pb
