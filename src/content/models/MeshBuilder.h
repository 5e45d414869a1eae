// MeshBuilder: composes one mesh out of built-in shapes, each placed by its own matrix, so a car
// body or a rim is a single renderer. Used by CarMeshes.
#pragma once

#include "engine/render/Mesh.h"

#include <glm/mat4x4.hpp>
#include <memory>

namespace pb {

class MeshBuilder {
  public:
    explicit MeshBuilder(std::string name) { mesh_.name = std::move(name); }

    // Appends `shape` moved by `transform` (normals follow its inverse transpose).
    MeshBuilder& add(const Mesh& shape, const glm::mat4& transform);
    // Appends a unit box scaled to `size`, turned by `yawDegrees` about Y, centred on `center`.
    MeshBuilder& box(glm::vec3 center, glm::vec3 size, float yawDegrees = 0.0f);
    // Appends a cylinder whose axis lies along X: `radius`, `width` long, centred on `center`.
    MeshBuilder& cylinderX(glm::vec3 center, float radius, float width, int segments = 20);

    std::shared_ptr<const Mesh> build() const { return std::make_shared<Mesh>(mesh_); }

  private:
    Mesh mesh_;
};

} // namespace pb
