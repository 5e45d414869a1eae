/*
 * Casts one ray through the Bullet world and reports the closest hit that a wheel may rest on. The
 * filter works on each candidate during the cast, so a skipped object never hides the road behind
 * it.
 */
#include "engine/physics/SolidOnlyRaycaster.h"

#include "engine/physics/BulletNative.h"

namespace pb {

void* SolidOnlyRaycaster::castRay(const btVector3& from, const btVector3& to,
                                  btVehicleRaycasterResult& result) {
    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        Callback(const btVector3& a, const btVector3& b, const btCollisionObject& s)
            : ClosestRayResultCallback(a, b), self(s) {}
        const btCollisionObject& self;
        // Replaces Bullet's own group and mask test, so these three conditions alone decide.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return o != &self && o->hasContactResponse() &&
                   !(proxy->m_collisionFilterGroup & kTriggerGroup);
        }
    } cb(from, to, self_);
    world_.rayTest(from, to, cb);
    if (!cb.hasHit())
        return nullptr;
    result.m_hitPointInWorld = cb.m_hitPointWorld;
    result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
    // A fraction of the ray, not a length: a hit 0.5 m along a 2 m ray gives 0.25.
    result.m_distFraction = cb.m_closestHitFraction;
    return const_cast<btCollisionObject*>(cb.m_collisionObject);
}

} // namespace pb
