// Camera: a view into the scene from its object's transform (looking along +Z). Enabled cameras
// render in ascending depth into their viewport; switching one off stops it rendering. A camera
// is perspective unless `orthographic` is set (the minimap's top-down view). Added by content
// builders, the vehicle package and the minimap; read by the renderer backend.
#pragma once

#include "engine/core/Component.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace pb {

class Camera : public Component {
  public:
    float fieldOfView = 60.0f; // vertical, degrees
    // When above 0, the least horizontal angle (degrees) kept on screens too narrow for it,
    // so a portrait phone still sees the whole of what a landscape screen shows across.
    float minHorizontalFieldOfView = 0.0f;
    float nearPlane = 0.1f;
    float farPlane = 500.0f;
    int depth = 0;
    glm::vec4 clearColor{0.45f, 0.62f, 0.85f, 1.0f};
    bool clearToSky = true; // draw the sky gradient instead of the flat clear colour
    bool nightLook = false; // darker ambient and sky

    // Part of the window this camera draws into, as fractions of the window: x, y from the
    // top-left corner, then width and height. The whole window by default.
    glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};
    bool orthographic = false;
    float orthographicSize = 20.0f; // half the visible height in world units, when orthographic
    // Clears only depth before drawing, so the scene drawn by a lower-depth camera stays behind
    // (a corner view on top of the main view still clears its own viewport).
    bool clearDepthOnly = false;
    // Draw the view afresh every this many frames and show the last picture in between (a
    // corner view such as the minimap need not be redrawn at the full rate). 1 for every frame.
    int redrawEvery = 1;
    // Shade every lit surface matte and without the sun's shadow: a small map seen from above
    // reads the same without them, for a fraction of the shading.
    bool plainShading = false;

    // World-to-eye matrix in OpenGL's right-handed eye space (looking down -Z).
    glm::mat4 viewMatrix() const;
    // Eye-to-clip matrix for a viewport of this aspect ratio (width / height).
    glm::mat4 projectionMatrix(float aspect) const;
};

} // namespace pb
