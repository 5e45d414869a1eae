// ContactEvents: the trigger and collision events of a step. It keeps the pairs touching as of
// the last step, finds this step's (the trigger pairs through TriggerSearch, the solid contacts
// from Bullet's manifolds), and delivers enter, stay and exit to both sides of each trigger pair
// and enter to both sides of each new contact, in creation order, to the components of each
// collider's object and of its rigid body's object. Part of BulletPhysicsWorld's Bullet state
// (BulletNative.h).
#pragma once

#include "engine/physics/BulletPhysicsWorld.h"
#include "engine/physics/ColliderPairs.h"
#include "engine/physics/TriggerSearch.h"

namespace pb {

class Collider;

class ContactEvents {
  public:
    explicit ContactEvents(BulletPhysicsWorld::Impl& world) : world_(world) {}

    void findTriggers() { triggers_.find(world_, nextTriggers_); }
    void findContacts();
    // Delivers the enter, stay and exit events of this step's pairs and makes them current.
    void dispatch();
    // The collider is going: no event names it any more.
    void dropPairsOf(const Collider& c);

  private:
    // Registered, and its object not about to be destroyed.
    bool live(Collider* c) const;
    void deliver(Collider& self, Collider& other, int kind);

    BulletPhysicsWorld::Impl& world_;
    TriggerSearch triggers_;
    // Pairs touching as of the last step, and this step's, settled.
    ColliderPairs triggerPairs_, contactPairs_;
    ColliderPairs nextTriggers_, nextContacts_;
};

} // namespace pb
