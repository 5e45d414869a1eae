// Frustum: the six planes of a camera's view volume, taken from its view-projection matrix
// (OpenGL clip space), to skip what lies wholly outside the view. Made by the scene renderer
// for each camera it draws.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace pb {

class Frustum {
  public:
    explicit Frustum(const glm::mat4& viewProj);
    // False only when the sphere lies wholly outside one of the planes.
    bool touches(const glm::vec3& centre, float radius) const;

  private:
    glm::vec4 planes_[6]; // normalised: xyz inward normal, w offset
};

} // namespace pb
