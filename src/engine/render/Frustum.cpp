/*
 * Turns a view-projection matrix into six inward-facing planes and tests spheres against them.
 */
#include "engine/render/Frustum.h"

#include <glm/geometric.hpp>

namespace pb {

Frustum::Frustum(const glm::mat4& m) {
    const auto row = [&m](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // Clip space keeps -w <= x <= w, so r3 + r0 and r3 - r0 bound the left and right.
    const glm::vec4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) {
        const float len = glm::length(glm::vec3(raw[i]));
        // Unit normals make plane distances comparable with a radius.
        planes_[i] = len > 0.0f ? raw[i] / len : glm::vec4(0, 0, 0, 1);
    }
}

bool Frustum::touches(const glm::vec3& centre, float radius) const {
    for (const glm::vec4& p : planes_)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius)
            return false;
    return true;
}

} // namespace pb
