// RaycastHit: what a ray cast through the physics world struck: the collider, the point, the
// surface normal there and the distance from the ray's origin. Returned by PhysicsWorld::raycast.
#pragma once

#include <glm/vec3.hpp>

namespace pb {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;
};

} // namespace pb
