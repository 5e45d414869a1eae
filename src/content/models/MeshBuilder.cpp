/*
 * Gathers shapes into one mesh: box and cylinderX turn their sizes into a matrix and hand a
 * built-in shape to add, which bakes it into the vertices. Calls chain, and build copies what is
 * gathered so far.
 */
#include "content/models/MeshBuilder.h"

#include "engine/render/MeshFactory.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

namespace pb {

MeshBuilder& MeshBuilder::add(const Mesh& shape, const glm::mat4& transform) {
    // Taken before the positions grow: with 24 already stored, the shape's index 0 becomes 24.
    const auto base = static_cast<std::uint32_t>(mesh_.positions.size());
    // Needs an invertible transform, so no size may be zero.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (const glm::vec3& p : shape.positions)
        mesh_.positions.push_back(glm::vec3(transform * glm::vec4(p, 1.0f)));
    for (const glm::vec3& n : shape.normals)
        mesh_.normals.push_back(glm::normalize(normalMatrix * n));
    for (const glm::vec2& uv : shape.uvs)
        mesh_.uvs.push_back(uv);
    for (std::uint32_t i : shape.indices)
        mesh_.indices.push_back(base + i);
    return *this;
}

MeshBuilder& MeshBuilder::box(glm::vec3 center, glm::vec3 size, float yawDegrees) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), center);
    m = glm::rotate(m, glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    return add(*MeshFactory::box(), glm::scale(m, size));
}

MeshBuilder& MeshBuilder::cylinderX(glm::vec3 center, float radius, float width, int segments) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), center);
    m = glm::rotate(m, glm::radians(90.0f), glm::vec3(0, 0, 1));
    // The scale acts before the turn, while the axis is still Y, so width goes on Y.
    return add(*MeshFactory::cylinder(segments),
               glm::scale(m, {radius * 2.0f, width, radius * 2.0f}));
}

} // namespace pb
