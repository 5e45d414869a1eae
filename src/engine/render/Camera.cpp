#include "engine/render/Camera.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace pb {

glm::mat4 Camera::viewMatrix() const {
    // The world is left-handed (+Z forward); mirroring Z turns it into GL's right-handed eye
    // space, where the camera looks down -Z.
    const glm::mat4 flipZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    const Transform& t = transform();
    const glm::mat4 world =
        glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return flipZ * glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    aspect = std::max(aspect, 1e-4f);
    const float nearZ = std::max(nearPlane, 1e-4f);
    const float farZ = std::max(farPlane, nearZ + 1e-3f);
    if (orthographic) {
        const float h = std::max(orthographicSize, 1e-4f);
        return glm::ortho(-h * aspect, h * aspect, -h, h, nearZ, farZ);
    }
    float fov = glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f));
    if (minHorizontalFieldOfView > 0.0f) {
        // On a tall screen, widen the vertical angle until the horizontal one is reached.
        const float minH = glm::radians(std::clamp(minHorizontalFieldOfView, 1.0f, 179.0f));
        const float needed = 2.0f * std::atan(std::tan(minH * 0.5f) / aspect);
        fov = std::clamp(std::max(fov, needed), glm::radians(1.0f), glm::radians(179.0f));
    }
    return glm::perspective(fov, aspect, nearZ, farZ);
}

} // namespace pb
