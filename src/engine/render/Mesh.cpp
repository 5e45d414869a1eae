/*
 * Joins meshes and finds their corners by scanning the positions on each call.
 */
#include "engine/render/Mesh.h"

#include <glm/common.hpp>
#include <limits>

namespace pb {

void Mesh::append(const Mesh& other, const glm::vec3& offset) {
    // Taken before the positions grow: with 4 vertices already here, the other mesh's index 0
    // becomes 4.
    const auto base = static_cast<std::uint32_t>(positions.size());
    for (const auto& p : other.positions)
        positions.push_back(p + offset);
    normals.insert(normals.end(), other.normals.begin(), other.normals.end());
    uvs.insert(uvs.end(), other.uvs.begin(), other.uvs.end());
    for (auto i : other.indices)
        indices.push_back(base + i);
}

glm::vec3 Mesh::boundsMin() const {
    if (positions.empty())
        return glm::vec3(0.0f);
    glm::vec3 m(std::numeric_limits<float>::max());
    for (const auto& p : positions)
        m = glm::min(m, p);
    return m;
}

glm::vec3 Mesh::boundsMax() const {
    if (positions.empty())
        return glm::vec3(0.0f);
    // Starts from lowest(), since min() is the smallest positive float and would hide a negative
    // maximum.
    glm::vec3 m(std::numeric_limits<float>::lowest());
    for (const auto& p : positions)
        m = glm::max(m, p);
    return m;
}

} // namespace pb
