/*
 * Builds triangle meshes from a few shape operations, each ending in one routine that drops
 * degenerate triangles and fixes the winding. The operations return the kit so that calls can be
 * chained, and each call appends to the same mesh, so one kit can hold many solids. Triangles
 * share no vertices, which keeps flat faces crisp. An outward hint or the given normals decide
 * which way a face looks; the order of a quad's corners only has to follow its outline.
 */
#include "content/models/CarShapeKit.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace pb {
namespace {

constexpr float kTwoPi = 6.28318531f;

// An empty ring gives (0, 0), because the divisor is kept at 1 or more.
glm::vec2 centroid(const std::vector<glm::vec2>& ring) {
    glm::vec2 c(0.0f);
    for (const glm::vec2& p : ring)
        c += p;
    return c / static_cast<float>(std::max<std::size_t>(ring.size(), 1));
}

glm::vec3 safeNormal(glm::vec3 v, glm::vec3 fallback) {
    const float len = glm::length(v);
    return len > 1e-7f ? v / len : fallback;
}

} // namespace

void CarShapeKit::triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 na, glm::vec3 nb,
                           glm::vec3 nc) {
    // The length is twice the triangle's area and the direction follows the order a, b, c, so this
    // one value serves both the sliver test and the winding test.
    const glm::vec3 face = glm::cross(b - a, c - a);
    if (glm::dot(face, face) < 1e-14f)
        return; // a sliver adds nothing but a bad normal
    // Swapping two corners reverses the winding; their normals must move with them or they would
    // shade the wrong corners.
    if (glm::dot(face, na + nb + nc) < 0.0f) {
        std::swap(b, c);
        std::swap(nb, nc);
    }
    // Read before the corners are appended: with 6 vertices stored, the new triangle uses indices
    // 6, 7 and 8.
    const auto base = static_cast<std::uint32_t>(mesh_.positions.size());
    mesh_.positions.insert(mesh_.positions.end(), {a, b, c});
    mesh_.normals.insert(mesh_.normals.end(), {na, nb, nc});
    mesh_.uvs.insert(mesh_.uvs.end(), {{0, 0}, {1, 0}, {1, 1}});
    mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2});
}

CarShapeKit& CarShapeKit::quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 out) {
    // The diagonals still give a direction when one edge has shrunk to a point. The edges at a are
    // tried next, and `out` itself is the last resort.
    glm::vec3 n = glm::cross(c - a, d - b);
    if (glm::dot(n, n) < 1e-14f)
        n = glm::cross(b - a, d - a);
    n = safeNormal(n, out);
    if (glm::dot(n, out) < 0.0f)
        n = -n;
    // Both halves get the same normal, so a slightly bent quad still shades as one flat face.
    triangle(a, b, c, n, n, n);
    triangle(a, c, d, n, n, n);
    return *this;
}

CarShapeKit& CarShapeKit::loft(const std::vector<Section>& sections) {
    if (sections.size() < 2)
        return *this;
    for (std::size_t s = 0; s + 1 < sections.size(); ++s) {
        const Section& s0 = sections[s];
        const Section& s1 = sections[s + 1];
        const glm::vec2 c0 = centroid(s0.ring), c1 = centroid(s1.ring);
        const std::size_t n = std::min(s0.ring.size(), s1.ring.size());
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t j = (i + 1) % n;
            const glm::vec3 a(s0.ring[i], s0.z), b(s0.ring[j], s0.z);
            const glm::vec3 c(s1.ring[j], s1.z), d(s1.ring[i], s1.z);
            // Outward means away from the average of the two centroids, which is why the rings
            // must be star-shaped. The hint needs no z part, as only its side counts; the quad's
            // own normal still tilts along z where the section widens.
            const glm::vec2 mid = (s0.ring[i] + s0.ring[j] + s1.ring[i] + s1.ring[j]) * 0.25f;
            quad(a, b, c, d, glm::vec3(mid - (c0 + c1) * 0.5f, 0.0f));
        }
    }
    for (int end = 0; end < 2; ++end) {
        const Section& s = end == 0 ? sections.front() : sections.back();
        // The first cap faces -z and the last +z whatever the sections hold, so sections in
        // decreasing z would get inward-facing ends.
        const glm::vec3 n(0, 0, end == 0 ? -1.0f : 1.0f);
        const glm::vec3 c(centroid(s.ring), s.z);
        for (std::size_t i = 0; i < s.ring.size(); ++i) {
            const glm::vec2 p = s.ring[i], q = s.ring[(i + 1) % s.ring.size()];
            triangle(c, glm::vec3(p, s.z), glm::vec3(q, s.z), n, n, n);
        }
    }
    return *this;
}

CarShapeKit& CarShapeKit::lathe(const std::vector<glm::vec2>& profile, int segments,
                                float xOffset) {
    segments = std::max(segments, 3);
    for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
        const glm::vec2 p = profile[k], q = profile[k + 1];
        const glm::vec2 t = q - p;
        // Repeated profile points have no direction, and normalizing a zero vector would put NaNs
        // in the normals.
        if (glm::dot(t, t) < 1e-12f)
            continue;
        // Walking from one side over the top, the outside lies to the left of the walk.
        const glm::vec2 n2 = glm::normalize(glm::vec2(-t.y, t.x));
        for (int i = 0; i < segments; ++i) {
            const float a0 = kTwoPi * static_cast<float>(i) / static_cast<float>(segments),
                        a1 = kTwoPi * static_cast<float>(i + 1) / static_cast<float>(segments);
            auto at = [&](glm::vec2 v, float a) {
                return glm::vec3(v.x + xOffset, v.y * std::cos(a), v.y * std::sin(a));
            };
            auto normal = [&](float a) {
                return glm::vec3(n2.x, n2.y * std::cos(a), n2.y * std::sin(a));
            };
            // For a profile point on the axis the two turned points coincide: triangle() drops one
            // of the triangles as a sliver and the other becomes part of a fan.
            const glm::vec3 pa = at(p, a0), pb = at(p, a1), qa = at(q, a0), qb = at(q, a1);
            triangle(pa, pb, qb, normal(a0), normal(a1), normal(a1));
            triangle(pa, qb, qa, normal(a0), normal(a1), normal(a0));
        }
    }
    return *this;
}

CarShapeKit& CarShapeKit::beam(glm::vec3 from, glm::vec3 to, float width, float depth,
                               glm::vec3 out) {
    const glm::vec3 along = to - from;
    const float length = glm::length(along);
    if (length < 1e-5f)
        return *this;
    const glm::vec3 a = along / length;
    // Removes the part of `out` that runs along the beam, so the box stays square: a beam along +x
    // with out (0.5, 1, 0) gets o = (0, 1, 0).
    const glm::vec3 o = safeNormal(out - a * glm::dot(out, a), glm::vec3(0, 1, 0));
    const glm::vec3 w = glm::cross(o, a);
    const glm::vec3 c = (from + to) * 0.5f;
    const glm::vec3 hl = a * (length * 0.5f), hw = w * (width * 0.5f), hd = o * (depth * 0.5f);
    auto corner = [&](float sl, float sw, float sd) { return c + hl * sl + hw * sw + hd * sd; };
    // Each face by its four corners and its outward direction.
    quad(corner(-1, -1, 1), corner(-1, 1, 1), corner(1, 1, 1), corner(1, -1, 1), o);
    quad(corner(-1, -1, -1), corner(-1, 1, -1), corner(1, 1, -1), corner(1, -1, -1), -o);
    quad(corner(-1, 1, -1), corner(-1, 1, 1), corner(1, 1, 1), corner(1, 1, -1), w);
    quad(corner(-1, -1, -1), corner(-1, -1, 1), corner(1, -1, 1), corner(1, -1, -1), -w);
    quad(corner(1, -1, -1), corner(1, 1, -1), corner(1, 1, 1), corner(1, -1, 1), a);
    quad(corner(-1, -1, -1), corner(-1, 1, -1), corner(-1, 1, 1), corner(-1, -1, 1), -a);
    return *this;
}

std::vector<glm::vec2> CarShapeKit::bevelledRect(glm::vec2 lo, glm::vec2 hi, float bevel) {
    // At 45% of the shorter side some straight edge is always left: a 0.2 by 0.1 rectangle asked
    // for 0.06 gets 0.045. `hi` must not lie below `lo`.
    bevel = std::clamp(bevel, 0.0f, std::min(hi.x - lo.x, hi.y - lo.y) * 0.45f);
    return {{lo.x + bevel, lo.y}, {hi.x - bevel, lo.y}, {hi.x, lo.y + bevel}, {hi.x, hi.y - bevel},
            {hi.x - bevel, hi.y}, {lo.x + bevel, hi.y}, {lo.x, hi.y - bevel}, {lo.x, lo.y + bevel}};
}

CarShapeKit& CarShapeKit::roundedBox(glm::vec3 center, glm::vec3 size, float bevel) {
    const glm::vec3 h = size * 0.5f;
    // Limiting the bevel by all three sizes also keeps the four sections below in order of z.
    bevel = std::clamp(bevel, 0.0f, std::min({size.x, size.y, size.z}) * 0.45f);
    const auto full =
        bevelledRect({center.x - h.x, center.y - h.y}, {center.x + h.x, center.y + h.y}, bevel);
    const auto inset = bevelledRect({center.x - h.x + bevel, center.y - h.y + bevel},
                                    {center.x + h.x - bevel, center.y + h.y - bevel}, bevel * 0.5f);
    return loft({{center.z - h.z, inset},
                 {center.z - h.z + bevel, full},
                 {center.z + h.z - bevel, full},
                 {center.z + h.z, inset}});
}

} // namespace pb
