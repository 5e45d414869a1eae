/*
 * Keeps the wheel inputs and settings in a VehicleNative that outlasts the Bullet vehicle, which
 * may or may not exist at a given moment. The constructor lists it with the chassis's world, and
 * the destructor unbinds it and takes it off that list. Setters only store values in the per-wheel
 * arrays, so they work without a Bullet vehicle; the wheel getters read Bullet's wheel state when
 * there is one and otherwise fall back on the chassis or a fixed answer.
 */
#include "engine/physics/RaycastVehicle.h"

#include "engine/core/Engine.h"
#include "engine/physics/BulletNative.h"
#include "engine/physics/RigidBody.h"

#include <algorithm>

namespace pb {
namespace {

BulletPhysicsWorld* worldOf(RigidBody& body) {
    // Null when the engine has no physics or a different kind of world; the constructor then
    // registers nothing.
    return dynamic_cast<BulletPhysicsWorld*>(body.engine().physics());
}

} // namespace

RaycastVehicle::RaycastVehicle(RigidBody& chassis, const Suspension& suspension,
                               std::vector<Wheel> wheels)
    : native_(std::make_unique<VehicleNative>()), engine_(chassis.engine()) {
    native_->chassis.reset(&chassis);
    native_->suspension = suspension;
    native_->wheels = std::move(wheels);
    const std::size_t n = native_->wheels.size();
    // One slot per wheel in each array, so a single check against wheelCount() covers them all.
    native_->engineForce.assign(n, 0.0f);
    native_->brakeForce.assign(n, 0.0f);
    native_->steering.assign(n, 0.0f);
    native_->tuning.m_suspensionStiffness = suspension.stiffness;
    native_->tuning.m_suspensionCompression = suspension.compressionDamping;
    native_->tuning.m_suspensionDamping = suspension.relaxationDamping;
    // Bullet wants this one in centimetres: 0.25 m becomes 25.
    native_->tuning.m_maxSuspensionTravelCm = suspension.maxTravel * 100.0f;
    native_->tuning.m_frictionSlip = suspension.frictionSlip;
    native_->tuning.m_maxSuspensionForce = suspension.maxForce;
    if (auto* world = worldOf(chassis))
        world->impl().vehicles.push_back(native_.get());
}

RaycastVehicle::~RaycastVehicle() {
    // The chassis may already be gone; the world is found through the engine it lived in.
    if (auto* world = dynamic_cast<BulletPhysicsWorld*>(engine_.physics())) {
        // Both steps come before native_ is freed, since the world's list holds a plain pointer to
        // it.
        world->impl().vehicleBinder.unbind(*native_);
        std::erase(world->impl().vehicles, native_.get());
    }
}

int RaycastVehicle::wheelCount() const {
    return static_cast<int>(native_->wheels.size());
}

void RaycastVehicle::setEngineForce(int wheel, float newtons) {
    if (wheel >= 0 && wheel < wheelCount())
        native_->engineForce[wheel] = newtons;
}

void RaycastVehicle::setBrakeForce(int wheel, float newtons) {
    // A negative force is stored as zero, so -50 means no braking.
    if (wheel >= 0 && wheel < wheelCount())
        native_->brakeForce[wheel] = std::max(0.0f, newtons);
}

void RaycastVehicle::setSteering(int wheel, float radians) {
    if (wheel >= 0 && wheel < wheelCount())
        native_->steering[wheel] = radians;
}

float RaycastVehicle::steering(int wheel) const {
    return wheel >= 0 && wheel < wheelCount() ? native_->steering[wheel] : 0.0f;
}

bool RaycastVehicle::active() const {
    return native_->vehicle != nullptr;
}

bool RaycastVehicle::wheelInContact(int wheel) const {
    if (!native_->vehicle || wheel < 0 || wheel >= wheelCount())
        return false;
    return native_->vehicle->getWheelInfo(wheel).m_raycastInfo.m_isInContact;
}

glm::vec3 RaycastVehicle::wheelPosition(int wheel) const {
    RigidBody* chassis = native_->chassis.get();
    if (!chassis || wheel < 0 || wheel >= wheelCount())
        return glm::vec3(0.0f);
    // Without a Bullet vehicle the wheel hangs at rest length: a connection at y = 0.2 with a rest
    // length of 0.3 puts it at y = -0.1 in chassis space.
    if (!native_->vehicle) {
        const auto& w = native_->wheels[wheel];
        return chassis->transform().transformPoint(w.connection -
                                                   glm::vec3(0, w.suspensionRestLength, 0));
    }
    // PoseSync marks the wheel poses stale after each write-back, so they are brought up to date
    // before being read.
    native_->refreshWheelPoses();
    return toGlm(native_->vehicle->getWheelInfo(wheel).m_worldTransform.getOrigin());
}

glm::quat RaycastVehicle::wheelRotation(int wheel) const {
    RigidBody* body = native_->chassis.get();
    const glm::quat chassis = body ? body->transform().rotation() : glm::quat(1, 0, 0, 0);
    if (!native_->vehicle || wheel < 0 || wheel >= wheelCount())
        return chassis;
    const btWheelInfo& info = native_->vehicle->getWheelInfo(wheel);
    // Applied right to left: spin about the axle, then steering about the upright axis, then the
    // chassis's rotation. Another order would tilt the axle as the wheel spins.
    return chassis * glm::angleAxis(info.m_steering, glm::vec3(0, 1, 0)) *
           glm::angleAxis(info.m_rotation, glm::vec3(1, 0, 0));
}

float RaycastVehicle::forwardSpeed() const {
    RigidBody* body = native_->chassis.get();
    // Sideways motion drops out: facing (0, 0, 1) with velocity (3, 0, -4) gives -4.
    return body ? glm::dot(body->velocity(), body->transform().forward()) : 0.0f;
}

} // namespace pb
