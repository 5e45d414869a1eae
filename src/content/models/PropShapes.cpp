/*
 * Computes simple prop solids in two forms: bare corner points, and triangle meshes built face by
 * face through quad and triangle. Both helpers append fresh vertices for each face, so
 * neighbouring faces share no normals and edges stay hard. The ramp mesh takes its corners from
 * rampWedge by position, while extrudedMesh works from the profile itself and must keep to the
 * same z range as extruded.
 */
#include "content/models/PropShapes.h"

#include "engine/render/Mesh.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <tuple>

namespace pb {
namespace {

using glm::vec2;
using glm::vec3;

// Appends the quad a-b-c-d (a convex polygon in order) so that it faces `outward`.
void quad(Mesh& m, vec3 a, vec3 b, vec3 c, vec3 d, vec3 outward, vec2 uvSize) {
    // `outward` may have any length except zero. It also settles the winding: if a-b-c turns the
    // other way, swapping b and d reverses the order but keeps a as the first corner.
    const vec3 n = glm::normalize(outward);
    if (glm::dot(glm::cross(b - a, c - a), n) < 0.0f)
        std::swap(b, d);
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    m.positions.insert(m.positions.end(), {a, b, c, d});
    m.normals.insert(m.normals.end(), {n, n, n, n});
    m.uvs.insert(m.uvs.end(), {{0, 0}, {uvSize.x, 0}, {uvSize.x, uvSize.y}, {0, uvSize.y}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Unlike quad, this stores `outward` as the normal unchanged, so callers must pass a unit vector.
void triangle(Mesh& m, vec3 a, vec3 b, vec3 c, vec3 outward) {
    if (glm::dot(glm::cross(b - a, c - a), outward) < 0.0f)
        std::swap(b, c);
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    m.positions.insert(m.positions.end(), {a, b, c});
    m.normals.insert(m.normals.end(), {outward, outward, outward});
    m.uvs.insert(m.uvs.end(), {{a.x, a.y}, {b.x, b.y}, {c.x, c.y}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

} // namespace

std::vector<vec2> PropShapes::kerbProfile(float width, float height) {
    const float half = width * 0.5f;
    // The top keeps a fifth of the width; the rest slopes down to the feet on both sides.
    const float top = std::max(width * 0.1f, 0.01f);
    // A width of 0.5 puts the feet at -0.25 and 0.25 and the top edge from -0.05 to 0.05. Both
    // ends lie on the ground, which extrudedMesh relies on.
    return {{-half, 0.0f}, {-top, height}, {top, height}, {half, 0.0f}};
}

std::vector<vec3> PropShapes::rampWedge(vec2 size, float height, float bevel) {
    const float w = size.x * 0.5f, l = size.y * 0.5f;
    // The order matters to rampWedgeMesh: low edge, high edge, then the right and left feet.
    return {{-w, 0.0f, -l},  {w, 0.0f, -l},        {w, height, l},
            {-w, height, l}, {w + bevel, 0.0f, l}, {-w - bevel, 0.0f, l}};
}

std::shared_ptr<const Mesh> PropShapes::rampWedgeMesh(vec2 size, float height, float bevel) {
    const std::vector<vec3> p = rampWedge(size, height, bevel);
    const vec3 a = p[0], b = p[1], c = p[2], d = p[3], e = p[4], f = p[5];
    auto m = std::make_shared<Mesh>();
    m->name = "ramp";
    const vec3 deckUp = glm::cross(b - a, d - a);
    // The deck's texture length is measured along the slope: a run of 4 rising 3 gives 5.
    quad(*m, a, b, c, d, deckUp.y > 0.0f ? deckUp : -deckUp, {size.x, glm::length(d - a)});
    // Each side faces out and up; the drop at the high end faces along +z.
    for (const auto& [foot, top, low] : {std::tuple{e, c, b}, std::tuple{f, d, a}}) {
        vec3 n = glm::normalize(glm::cross(top - low, foot - low));
        if (glm::dot(n, foot - top) < 0.0f)
            n = -n;
        triangle(*m, low, top, foot, n);
    }
    quad(*m, f, e, c, d, {0, 0, 1}, {glm::length(e - f), height});
    return m;
}

std::vector<vec3> PropShapes::extruded(const std::vector<vec2>& profile, float length) {
    std::vector<vec3> out;
    for (float z : {-length * 0.5f, length * 0.5f})
        for (const vec2& p : profile)
            out.push_back({p.x, p.y, z});
    return out;
}

std::shared_ptr<const Mesh> PropShapes::extrudedMesh(const std::vector<vec2>& profile,
                                                     float length) {
    auto m = std::make_shared<Mesh>();
    m->name = "extruded";
    const float z0 = -length * 0.5f, z1 = length * 0.5f;
    // The mean of the points lies inside a convex profile, so it tells outward from inward below.
    vec2 centre(0.0f);
    for (const vec2& p : profile)
        centre += p / static_cast<float>(profile.size());
    // The faces along the length: one per edge of the profile that does not lie on the ground.
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        const vec2 a = profile[i], b = profile[i + 1];
        const vec2 edge = b - a;
        // A perpendicular of the edge, turned away from the centre. For a kerb 0.5 wide and 0.2
        // tall, the first edge (0.2, 0.2) gives (0.2, -0.2), which is flipped to (-0.2, 0.2), left
        // and up.
        vec2 n(edge.y, -edge.x);
        if (glm::dot(n, (a + b) * 0.5f - centre) < 0.0f)
            n = -n;
        quad(*m, {a.x, a.y, z0}, {b.x, b.y, z0}, {b.x, b.y, z1}, {a.x, a.y, z1}, {n.x, n.y, 0},
             {glm::length(edge), length});
    }
    // The two ends, as a fan of triangles from the first point (the profile is convex).
    for (float z : {z0, z1}) {
        const vec3 out(0, 0, z < 0.0f ? -1.0f : 1.0f);
        for (std::size_t i = 1; i + 1 < profile.size(); ++i) {
            const vec2 a = profile[0], b = profile[i], c = profile[i + 1];
            triangle(*m, {a.x, a.y, z}, {b.x, b.y, z}, {c.x, c.y, z}, out);
        }
    }
    return m;
}

std::vector<vec3> PropShapes::cutCornerBlock(vec2 size, float cut, float bottom, float top) {
    const float x = size.x * 0.5f, z = size.y * 0.5f;
    // The limit stops opposite cuts from crossing: a 2 by 0.6 block with a cut of 0.5 gets 0.3, so
    // each short end closes to a point.
    const float c = std::clamp(cut, 0.0f, std::min(x, z));
    const vec2 outline[] = {{-x + c, -z}, {x - c, -z}, {x, -z + c}, {x, z - c},
                            {x - c, z},   {-x + c, z}, {-x, z - c}, {-x, -z + c}};
    std::vector<vec3> out;
    for (float y : {bottom, top})
        for (const vec2& p : outline)
            out.push_back({p.x, y, p.y});
    return out;
}

} // namespace pb
