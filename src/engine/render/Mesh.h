// Mesh: triangle geometry in an object's local space (positions, normals, texture coordinates,
// indices). Built-in shapes come from MeshFactory; content may build its own. Shared by mesh
// renderers and static mesh colliders through std::shared_ptr<const Mesh>. Front faces wind
// clockwise when seen from outside (the renderer culls the other side).
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace pb {

struct Mesh {
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;

    // Appends another mesh, moved by `offset`.
    void append(const Mesh& other, const glm::vec3& offset = glm::vec3(0.0f));
    glm::vec3 boundsMin() const;
    glm::vec3 boundsMax() const;
};

} // namespace pb
