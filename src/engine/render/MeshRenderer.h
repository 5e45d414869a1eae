// MeshRenderer: draws a mesh at its object's transform with its own material instances (one per
// sub-mesh; most meshes have one). Switching it off hides the object without deactivating it.
// Added by content builders; read by the renderer backend.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace pb {

class MeshRenderer : public Component {
  public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> m, Material material)
        : mesh(std::move(m)), materials{std::move(material)} {}

    std::shared_ptr<const Mesh> mesh;
    std::vector<Material> materials{Material{}};
    bool castShadows = true;

    // The first material (created when the list is empty).
    Material& material();

    // A sphere round the mesh in world units, placed by `model` (its object's world matrix):
    // what the renderers cull and sort by. The mesh must be set.
    struct Bounds {
        glm::vec3 centre;
        float radius;
    };
    Bounds worldBounds(const glm::mat4& model) const;
};

} // namespace pb
