// Collider: base of the shapes that take part in physics. A solid collider under a rigid body
// (on its object or a descendant) becomes part of that body's shape; a solid collider without
// one is static geometry. A trigger collider never pushes anything: it reports other colliders
// overlapping it (trigger enter / stay / exit) as long as one side has a rigid body. Switching a
// collider off, or deactivating its object, takes it out of the world without an exit event.
// Added by content builders and the vehicle package; registers itself with the engine's world.
#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <glm/vec3.hpp>

namespace pb {

class RigidBody;

class Collider : public Component {
  public:
    ~Collider() override;

    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);
    // Surface friction and bounciness for static geometry (bodies use their RigidBody's values).
    float friction = 0.8f;
    float restitution = 0.0f;

    // The box in the object's own space (before its scale) that holds the collider's shape:
    // what planners and checks that think in boxes see of a round or bevelled one. Empty (size
    // 0) for shapes that have no such box of their own (meshes).
    struct Bounds {
        glm::vec3 center{0.0f};
        glm::vec3 size{0.0f};
    };
    virtual Bounds localBounds() const { return {}; }

    // The rigid body this collider moves with: on its object or the nearest parent, or null.
    RigidBody* attachedRigidBody() const;
    // Creation order of colliders; callbacks within a physics step follow it.
    std::uint64_t order() const { return order_; }
    // Re-registers the collider after its shape values changed (pairs restart with an enter).
    void refresh();

    void onEnabled() override;
    void onDisabled() override;

  protected:
    Collider();

  private:
    std::uint64_t order_;
    bool trigger_ = false;
    bool registered_ = false;
};

} // namespace pb
