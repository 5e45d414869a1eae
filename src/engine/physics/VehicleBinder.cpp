/*
 * Creates and drops Bullet's vehicles as their chassis bodies come and go, and copies control
 * values into them. bind() compares the body now in the world with the one last bound and rebuilds
 * only on a difference; applyControls() then skips vehicles that have no binding.
 */
#include "engine/physics/VehicleBinder.h"

#include "engine/core/Time.h"
#include "engine/physics/BulletNative.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SolidOnlyRaycaster.h"

namespace pb {

void VehicleBinder::unbind(VehicleNative& v) {
    // The world keeps a raw pointer to the action, so it is removed before the vehicle is
    // destroyed. The vehicle in turn points at the raycaster and goes first.
    if (v.vehicle)
        world_.world.removeAction(v.vehicle.get());
    v.vehicle.reset();
    v.raycaster.reset();
    v.boundTo = nullptr;
}

void VehicleBinder::bind() {
    for (VehicleNative* v : world_.vehicles) {
        BodyNative* b = world_.findBody(v->chassis.get());
        // A body that exists but is out of the world counts as none, which unbinds the vehicle.
        if (b && !b->inWorld)
            b = nullptr;
        if (b == v->boundTo)
            continue;
        unbind(*v);
        if (!b)
            continue;
        v->raycaster = std::make_unique<SolidOnlyRaycaster>(world_.world, *b->body);
        v->vehicle =
            std::make_unique<btRaycastVehicle>(v->tuning, b->body.get(), v->raycaster.get());
        v->vehicle->setCoordinateSystem(0, 1, 2);
        // Bullet's body origin is the centre of mass, so wheel positions are shifted to it: a
        // connection at height 0.3 with the centre at -0.2 becomes 0.5.
        const glm::vec3 com = v->chassis->centerOfMass;
        for (const auto& w : v->wheels) {
            // Bullet drives a wheel along up x axle: with a -X axle, positive force is +Z.
            btWheelInfo& info = v->vehicle->addWheel(toBt(w.connection - com), btVector3(0, -1, 0),
                                                     btVector3(-1, 0, 0), w.suspensionRestLength,
                                                     w.radius, v->tuning, false);
            // Copied only while binding; later changes to v->suspension do not reach these wheels
            // until the next rebind.
            info.m_suspensionStiffness = v->suspension.stiffness;
            info.m_wheelsDampingCompression = v->suspension.compressionDamping;
            info.m_wheelsDampingRelaxation = v->suspension.relaxationDamping;
            // Metres to centimetres: 0.3 becomes 30.
            info.m_maxSuspensionTravelCm = v->suspension.maxTravel * 100.0f;
            info.m_frictionSlip = v->suspension.frictionSlip;
            info.m_rollInfluence = v->suspension.rollInfluence;
            info.m_maxSuspensionForce = v->suspension.maxForce;
        }
        world_.world.addAction(v->vehicle.get());
        v->boundTo = b;
    }
}

void VehicleBinder::applyControls() {
    // Impulse is force times time: a brake force of 600 over a substep of 0.01 s would give 6.
    const float substep = Time::kFixedDelta / BulletPhysicsWorld::kSubsteps;
    for (VehicleNative* v : world_.vehicles) {
        if (!v->vehicle)
            continue;
        for (int i = 0; i < v->vehicle->getNumWheels(); ++i) {
            v->vehicle->applyEngineForce(v->engineForce[i], i);
            // Bullet's brake is the largest rolling-friction impulse of one substep.
            v->vehicle->setBrake(v->brakeForce[i] * substep, i);
            v->vehicle->setSteeringValue(v->steering[i], i);
        }
    }
}

} // namespace pb
