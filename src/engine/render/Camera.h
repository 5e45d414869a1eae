// Camera: a view into the scene from its object's transform (looking along +Z). Enabled cameras
// render in ascending depth; switching one off stops it rendering. Added by content builders and
// the vehicle package; read by the renderer backend.
#pragma once

#include "engine/core/Component.h"

#include <glm/vec4.hpp>

namespace pb {

class Camera : public Component {
public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearPlane = 0.1f;
    float farPlane = 500.0f;
    int depth = 0;
    glm::vec4 clearColor{0.45f, 0.62f, 0.85f, 1.0f};
    bool clearToSky = true;   // draw the sky gradient instead of the flat clear colour
    bool nightLook = false;   // darker ambient and sky
};

} // namespace pb
