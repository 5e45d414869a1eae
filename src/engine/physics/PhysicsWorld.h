// PhysicsWorld: the seam through which the engine steps rigid-body physics. The engine calls
// step() once per fixed 0.02 s step, after the components' physics-step hooks; the world moves
// bodies and delivers trigger and collision callbacks through the Engine. Created by whoever
// sets up the engine (the app or a test) and handed to Engine::setPhysics. BulletPhysicsWorld
// is the implementation; rigid bodies and colliders register with it themselves.
#pragma once

#include "engine/physics/RaycastHit.h"

#include <optional>

namespace pb {

class GameObject;

class PhysicsWorld {
  public:
    virtual ~PhysicsWorld() = default;
    virtual void step(float seconds) = 0;
    // The object is about to be destroyed: drop every body and collider that belongs to it.
    virtual void objectDestroyed(GameObject&) {}
    // The nearest solid collider hit by the ray within `maxDistance` (triggers too if asked).
    virtual std::optional<RaycastHit> raycast(const glm::vec3& /*origin*/,
                                              const glm::vec3& /*direction*/, float /*maxDistance*/,
                                              bool /*hitTriggers*/ = false) {
        return std::nullopt;
    }
};

} // namespace pb
