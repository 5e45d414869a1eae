// Light: a directional, point or spot light at its object's transform (spots and directional
// lights shine along +Z). Added by content builders and car templates (headlights).
#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace pb {

class Light : public Component {
  public:
    enum class Type { Directional, Point, Spot };

    Type type = Type::Directional;
    glm::vec3 color{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 40.0f; // full cone angle, degrees
    bool castShadows = false;
};

} // namespace pb
