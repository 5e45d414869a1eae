// SolidOnlyRaycaster: casts a raycast vehicle's suspension rays against solid geometry only:
// triggers and the car's own chassis are skipped (btDefaultVehicleRaycaster takes the closest
// hit, which may be a trigger lying on the road). Made by VehicleBinder for each vehicle it
// puts in the world.
#pragma once

#include <BulletDynamics/Dynamics/btDynamicsWorld.h>
#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

namespace pb {

class SolidOnlyRaycaster : public btVehicleRaycaster {
  public:
    SolidOnlyRaycaster(btDynamicsWorld& world, const btCollisionObject& self)
        : world_(world), self_(self) {}

    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override;

  private:
    btDynamicsWorld& world_;
    const btCollisionObject& self_;
};

} // namespace pb
