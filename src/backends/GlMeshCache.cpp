/*
 * Keeps GPU copies of meshes, keyed by the mesh's address, with a weak reference that tells
 * whether the mesh still lives without keeping it alive. get() uploads a mesh it has not seen and
 * afterwards returns the stored entry without reading the data again, so later changes to a living
 * mesh do not reach the GPU. collect() frees the entries whose mesh is gone.
 */
#include "backends/GlMeshCache.h"

#include <vector>

namespace pb {

GlMeshCache::~GlMeshCache() {
    for (auto& [key, e] : entries_)
        release(e);
}

void GlMeshCache::release(Entry& e) {
    glDeleteVertexArrays(1, &e.vao);
    glDeleteBuffers(1, &e.vbo);
    glDeleteBuffers(1, &e.ibo);
}

const GlMeshCache::Entry& GlMeshCache::get(const std::shared_ptr<const Mesh>& mesh) {
    auto it = entries_.find(mesh.get());
    if (it != entries_.end()) {
        if (!it->second.mesh.expired())
            return it->second;
        release(it->second); // a new mesh at the address of a freed one
        entries_.erase(it);
    }
    // Interleaved position, normal, uv; missing normals or uvs read as zero.
    const Mesh& m = *mesh;
    std::vector<float> data;
    data.reserve(m.positions.size() * 8);
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
        const glm::vec3 p = m.positions[i];
        // A vertex without a normal gets one that points along +y.
        const glm::vec3 n = i < m.normals.size() ? m.normals[i] : glm::vec3(0, 1, 0);
        const glm::vec2 t = i < m.uvs.size() ? m.uvs[i] : glm::vec2(0.0f);
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y});
    }
    std::vector<std::uint32_t> indices;
    indices.reserve(m.indices.size());
    for (std::uint32_t idx : m.indices)
        if (idx < m.positions.size())
            indices.push_back(idx);
    // The loop has dropped indices beyond the last vertex, so a draw cannot read past the vertex
    // buffer. The count is then cut to a multiple of three: 8 become 6.
    indices.resize(indices.size() - indices.size() % 3);

    Entry e;
    e.mesh = mesh;
    glGenVertexArrays(1, &e.vao);
    glGenBuffers(1, &e.vbo);
    glGenBuffers(1, &e.ibo);
    glBindVertexArray(e.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    // The vertex array records this binding, so the array must already be bound here.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    e.indexCount = static_cast<GLsizei>(indices.size());
    // std::map does not move its elements, so the returned reference holds until this entry is
    // erased.
    return entries_[mesh.get()] = e;
}

void GlMeshCache::collect() {
    for (auto it = entries_.begin(); it != entries_.end();)
        if (it->second.mesh.expired()) {
            release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
}

} // namespace pb
