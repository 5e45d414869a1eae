/*
 * Builds unit-sized shapes whose triangles all wind clockwise seen from outside in the left-handed
 * world. Flat sides go through one quad helper, which gives each its own four vertices so that
 * edges stay sharp. The box and plane are built on first use and kept, cylinders are kept per
 * segment count, and the sphere is built anew on each call.
 */
#include "engine/render/MeshFactory.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <map>
#include <mutex>

namespace pb {
namespace {

// The corners must run so that cross(b - a, c - a) points along n. The normal is stored as given,
// so a reversed order would get the face culled however right its normal is.
void quad(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    m.positions.insert(m.positions.end(), {a, b, c, d});
    m.normals.insert(m.normals.end(), {n, n, n, n});
    m.uvs.insert(m.uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

} // namespace

std::shared_ptr<const Mesh> MeshFactory::box() {
    // A static local's initialiser runs once even when threads race, so no lock is needed.
    static const auto mesh = [] {
        auto m = std::make_shared<Mesh>();
        m->name = "box";
        const float h = 0.5f;
        quad(*m, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
        quad(*m, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
        quad(*m, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});
        quad(*m, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
        quad(*m, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});
        quad(*m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
        return m;
    }();
    return mesh;
}

std::shared_ptr<const Mesh> MeshFactory::plane() {
    static const auto mesh = [] {
        auto m = std::make_shared<Mesh>();
        m->name = "plane";
        quad(*m, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f}, {0, 1, 0});
        return m;
    }();
    return mesh;
}

std::shared_ptr<const Mesh> MeshFactory::cylinder(int segments) {
    // One cache for the process, while scenes are built on more than one thread (the first one
    // on a worker, each engine on its owner's): it is shared under a lock.
    static std::mutex mutex;
    static std::map<int, std::shared_ptr<const Mesh>> cache;
    // Clamped before the lookup, so 1, 2 and 3 share one entry.
    segments = segments < 3 ? 3 : segments;
    // Held while building too, so threads asking for the same count get one mesh.
    std::lock_guard<std::mutex> lock(mutex);
    if (auto it = cache.find(segments); it != cache.end())
        return it->second;
    auto m = std::make_shared<Mesh>();
    m->name = "cylinder";
    const float r = 0.5f, h = 0.5f;
    for (int i = 0; i < segments; ++i) {
        const float a0 =
            glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 =
            glm::two_pi<float>() * static_cast<float>(i + 1) / static_cast<float>(segments);
        const glm::vec3 p0{r * std::cos(a0), 0, r * std::sin(a0)};
        const glm::vec3 p1{r * std::cos(a1), 0, r * std::sin(a1)};
        // Taken at the middle angle, so each side is shaded flat: with 4 segments the first faces
        // 45 degrees.
        const glm::vec3 n =
            glm::normalize(glm::vec3(std::cos((a0 + a1) / 2), 0, std::sin((a0 + a1) / 2)));
        quad(*m, p1 + glm::vec3(0, -h, 0), p0 + glm::vec3(0, -h, 0), p0 + glm::vec3(0, h, 0),
             p1 + glm::vec3(0, h, 0), n);
        // Each segment adds one triangle to both caps; the top swaps its last two indices to face
        // outwards.
        for (int cap = 0; cap < 2; ++cap) {
            const float y = cap ? h : -h;
            const auto base = static_cast<std::uint32_t>(m->positions.size());
            const glm::vec3 cn{0, cap ? 1.0f : -1.0f, 0};
            m->positions.insert(m->positions.end(),
                                {{0, y, 0}, p0 + glm::vec3(0, y, 0), p1 + glm::vec3(0, y, 0)});
            m->normals.insert(m->normals.end(), {cn, cn, cn});
            m->uvs.insert(m->uvs.end(), {{0.5f, 0.5f}, {0, 0}, {1, 0}});
            if (cap)
                m->indices.insert(m->indices.end(), {base, base + 2, base + 1});
            else
                m->indices.insert(m->indices.end(), {base, base + 1, base + 2});
        }
    }
    cache[segments] = m;
    return m;
}

std::shared_ptr<const Mesh> MeshFactory::sphere(int rings, int segments) {
    auto m = std::make_shared<Mesh>();
    m->name = "sphere";
    // The last column repeats the first one's positions with u = 1 instead of 0, so the texture
    // does not run backwards across the seam. Both counts are divisors, so neither may be zero.
    for (int y = 0; y <= rings; ++y)
        for (int x = 0; x <= segments; ++x) {
            const float v = static_cast<float>(y) / static_cast<float>(rings),
                        u = static_cast<float>(x) / static_cast<float>(segments);
            const float th = v * glm::pi<float>(), ph = u * glm::two_pi<float>();
            const glm::vec3 n{std::sin(th) * std::cos(ph), std::cos(th),
                              std::sin(th) * std::sin(ph)};
            m->positions.push_back(n * 0.5f);
            m->normals.push_back(n);
            m->uvs.push_back({u, v});
        }
    for (int y = 0; y < rings; ++y)
        for (int x = 0; x < segments; ++x) {
            // A row holds segments + 1 vertices: with 24 segments, y = 1 and x = 2 give a = 27 and
            // b = 52, one ring down.
            const auto a = static_cast<std::uint32_t>(y * (segments + 1) + x);
            const auto b = static_cast<std::uint32_t>(a + segments + 1);
            m->indices.insert(m->indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    return m;
}

} // namespace pb
