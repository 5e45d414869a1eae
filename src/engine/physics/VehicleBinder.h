// VehicleBinder: keeps each raycast vehicle's btRaycastVehicle in step with its chassis: made
// (with its wheels, suspension and a SolidOnlyRaycaster) when the chassis body enters the world,
// dropped when it leaves, and handed the vehicle's engine, brake and steering values before
// each step. Part of BulletPhysicsWorld's Bullet state (BulletNative.h).
#pragma once

#include "engine/physics/BulletPhysicsWorld.h"

namespace pb {

struct VehicleNative;

class VehicleBinder {
  public:
    explicit VehicleBinder(BulletPhysicsWorld::Impl& world) : world_(world) {}

    // Binds every vehicle to its chassis' body in the world, or unbinds it.
    void bind();
    void unbind(VehicleNative& v);
    void applyControls();

  private:
    BulletPhysicsWorld::Impl& world_;
};

} // namespace pb
