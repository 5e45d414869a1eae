/*
 * Supplies a renderer's first material and its bounding sphere.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace pb {

Material& MeshRenderer::material() {
    if (materials.empty())
        materials.emplace_back();
    return materials.front();
}

MeshRenderer::Bounds MeshRenderer::worldBounds(const glm::mat4& model) const {
    const glm::vec3 lo = mesh->boundsMin(), hi = mesh->boundsMax();
    // The longest basis column is the largest axis scale, so a stretched mesh stays covered: a
    // unit cube scaled (1, 3, 2) gets radius 0.87 * 3, about 2.6.
    const float scale =
        std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                  glm::length(glm::vec3(model[2]))});
    return {glm::vec3(model * glm::vec4((lo + hi) * 0.5f, 1.0f)),
            0.5f * glm::length(hi - lo) * scale};
}

} // namespace pb
