/*
 * Turns sets of touching pairs into callbacks by comparing this step's sets with the last step's.
 * The two searches fill the next sets; dispatch() then lists the events, makes the new sets
 * current and only after that calls any component. Callbacks can therefore drop colliders from the
 * sets without disturbing the walk over the events, and each event checks its colliders again
 * before it is delivered.
 */
#include "engine/physics/ContactEvents.h"

#include "engine/core/Engine.h"
#include "engine/physics/BulletNative.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace pb {

void ContactEvents::findContacts() {
    ColliderPairs& out = nextContacts_;
    out.clear();
    const int n = world_.dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = world_.dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            ColliderNative* a = world_.resolve(m->getBody0(), pt.m_index0);
            ColliderNative* b = world_.resolve(m->getBody1(), pt.m_index1);
            if (!a || !b || a == b || a->owner->isTrigger() || b->owner->isTrigger())
                continue;
            // A new contact needs real touch; a known one lasts while Bullet keeps any point.
            if (pt.getDistance() < 0.001f ||
                contactPairs_.contains(ColliderPairs::keyOf(*a->owner, *b->owner)))
                out.add(*a->owner, *b->owner);
        }
    }
    // A pair with several contact points was added once for each; settling leaves one entry and
    // the order that contains() needs.
    out.settle();
}

bool ContactEvents::live(Collider* c) const {
    // The lookup uses only the pointer's value and comes first, so a collider that is no longer
    // registered is never dereferenced.
    return world_.colliders.count(c) != 0 && !c->gameObject().pendingDestroy();
}

void ContactEvents::deliver(Collider& self, Collider& other, int kind) {
    // Recipients: the collider's object and its rigid body's object, each given the other.
    auto hook = [&](Component& comp) {
        switch (kind) {
        case 0:
            comp.onTriggerEnter(other);
            break;
        case 1:
            comp.onTriggerStay(other);
            break;
        case 2:
            comp.onTriggerExit(other);
            break;
        default:
            comp.onCollisionEnter(other);
            break;
        }
    };
    GameObject& object = self.gameObject();
    world_.engine.forEachComponent(object, hook);
    // A body on the collider's own object is skipped, or its components would be called twice.
    if (RigidBody* rb = self.attachedRigidBody(); rb && &rb->gameObject() != &object)
        world_.engine.forEachComponent(rb->gameObject(), hook);
}

void ContactEvents::dispatch() {
    struct Event {
        Collider* a;
        Collider* b;
        int kind;
    };
    // If pair A touched last step and A and B touch now, the list is enter B, then stay A; exits
    // and new contacts follow.
    std::vector<Event> events;
    for (const auto& [key, p] : nextTriggers_)
        if (!triggerPairs_.contains(key))
            events.push_back({p.a, p.b, 0});
    for (const auto& [key, p] : nextTriggers_)
        if (triggerPairs_.contains(key))
            events.push_back({p.a, p.b, 1});
    for (const auto& [key, p] : triggerPairs_)
        if (!nextTriggers_.contains(key))
            events.push_back({p.a, p.b, 2});
    for (const auto& [key, p] : nextContacts_)
        if (!contactPairs_.contains(key))
            events.push_back({p.a, p.b, 3});
    // Comes before the early return because a contact that ends makes no event: without the swap
    // its pair would still count as known, and touching again would give no enter.
    triggerPairs_.swap(nextTriggers_);
    contactPairs_.swap(nextContacts_);
    if (events.empty())
        return;

    for (const Event& e : events) {
        // A callback may switch colliders off or deactivate objects: pairs that lost a collider
        // are skipped (an event already begun still reaches both sides).
        if (!live(e.a) || !live(e.b))
            continue;
        // Both sides in creation order of their objects.
        Collider* first = e.a;
        Collider* second = e.b;
        // Pairs are ordered by collider, which can differ from object order: collider 4 on object
        // 9 and collider 6 on object 2 are swapped here.
        if (second->gameObject().serial() < first->gameObject().serial())
            std::swap(first, second);
        deliver(*first, *second, e.kind);
        deliver(*second, *first, e.kind);
    }
}

void ContactEvents::dropPairsOf(const Collider& c) {
    for (auto* pairs : {&triggerPairs_, &contactPairs_, &nextTriggers_, &nextContacts_})
        pairs->dropPairsOf(c);
}

} // namespace pb
