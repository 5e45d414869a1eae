// RigidBody: makes its object move under physics. Dynamic bodies are pushed by gravity, forces
// and contacts and write their pose back to the transform after every physics step; kinematic
// bodies follow their transform and push others without being pushed. Moving the transform of
// either kind moves the body. The solid colliders on its object and its descendants make up its
// shape. Added by content builders and car templates; registers itself with the engine's world.
#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace pb {

struct BodyNative;

class RigidBody : public Component {
  public:
    RigidBody() = default;
    explicit RigidBody(float bodyMass) : mass_(bodyMass) {}
    ~RigidBody() override;

    float mass() const { return mass_; }
    void setMass(float mass);
    bool isKinematic() const { return kinematic_; }
    // Switching to kinematic stops the body where it stands; switching back lets it fall and be
    // pushed again, starting at rest.
    void setKinematic(bool kinematic);

    bool useGravity = true;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    float friction = 0.8f;
    float restitution = 0.0f;
    // The centre of mass in the object's own space (cars keep it low so they do not tip).
    glm::vec3 centerOfMass{0.0f};
    // Never lets the body fall asleep (cars, and anything that must keep reporting contacts).
    bool neverSleep = false;

    // World-space velocity in m/s and angular velocity in radians/s.
    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& w);
    // Applies a force (N) at the centre of mass for the next physics step.
    void addForce(const glm::vec3& force);
    // Applies an impulse (N s) at the centre of mass at once.
    void addImpulse(const glm::vec3& impulse);

    // --- used by the physics world ---
    BodyNative* native() const { return native_; }
    void setNative(BodyNative* native) { native_ = native; }

    void onEnabled() override;
    void onDisabled() override;

  private:
    float mass_ = 1.0f;
    bool kinematic_ = false;
    bool registered_ = false;
    BodyNative* native_ = nullptr;
    glm::vec3 velocity_{0.0f};        // kept while the body is out of the world
    glm::vec3 angularVelocity_{0.0f}; // idem
};

} // namespace pb
