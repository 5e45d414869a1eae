// GlMeshCache: vertex arrays of the meshes renderers use, uploaded on first sight and freed when
// the mesh itself is gone. Owned by SceneRenderer; needs a current GL context.
#pragma once

#include "engine/render/Mesh.h"

#include "backends/GlApi.h"
#include <map>
#include <memory>

namespace pb {

class GlMeshCache {
  public:
    struct Entry {
        std::weak_ptr<const Mesh> mesh;
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // Binds nothing; returns the arrays to draw with GL_TRIANGLES and GL_UNSIGNED_INT.
    const Entry& get(const std::shared_ptr<const Mesh>& mesh);
    // Frees the arrays of meshes that no longer exist.
    void collect();

  private:
    static void release(Entry& e);
    std::map<const Mesh*, Entry> entries_;
};

} // namespace pb
