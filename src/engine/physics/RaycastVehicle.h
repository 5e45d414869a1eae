// RaycastVehicle: a car's wheels on a chassis rigid body, as a btRaycastVehicle with a ray per
// wheel for the suspension. Rays ignore triggers and the chassis itself, so a trigger volume
// lying on the road never lifts the wheels off it. Engine force, brake force and steering are
// set per wheel and hold until changed. Created by the vehicle package's car controller with the
// chassis body; it registers with the body's physics world and follows it in and out of it.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace pb {

class Engine;
class RigidBody;
struct VehicleNative;

class RaycastVehicle {
  public:
    struct Wheel {
        glm::vec3 connection{0.0f}; // top of the suspension, in the chassis object's space
        float radius = 0.35f;
        float suspensionRestLength = 0.3f;
    };
    struct Suspension {
        float stiffness = 30.0f;         // spring per unit of chassis mass (1/s^2)
        float compressionDamping = 2.5f; // per unit of chassis mass (1/s)
        float relaxationDamping = 4.0f;
        float maxTravel = 0.25f;    // metres
        float frictionSlip = 1.2f;  // tyre grip, about the friction coefficient
        float rollInfluence = 0.1f; // 0 keeps side forces at the centre of mass (no roll)
        float maxForce = 20000.0f;  // newtons per wheel
    };

    RaycastVehicle(RigidBody& chassis, const Suspension& suspension, std::vector<Wheel> wheels);
    ~RaycastVehicle();
    RaycastVehicle(const RaycastVehicle&) = delete;
    RaycastVehicle& operator=(const RaycastVehicle&) = delete;

    int wheelCount() const;
    void setEngineForce(int wheel, float newtons);
    void setBrakeForce(int wheel, float newtons);
    void setSteering(int wheel, float radians); // positive turns towards +X (right)
    float steering(int wheel) const;

    // True once the btRaycastVehicle exists (the chassis is in a physics world).
    bool active() const;
    bool wheelInContact(int wheel) const;
    // World pose of the wheel's centre, with its steering and spin.
    glm::vec3 wheelPosition(int wheel) const;
    glm::quat wheelRotation(int wheel) const;
    // Chassis speed along its forward axis, m/s (negative when reversing).
    float forwardSpeed() const;

  private:
    std::unique_ptr<VehicleNative> native_;
    Engine& engine_;
};

} // namespace pb
