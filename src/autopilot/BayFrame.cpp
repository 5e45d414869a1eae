/*
 * Reduces a bay object to a frame on the ground plane (world x and z) and measures car footprints
 * against it. The constructor reads the bay once, so later movement of the object is not seen; the
 * queries convert points through local().
 */
#include "autopilot/BayFrame.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>

namespace pb {
namespace {

std::array<glm::vec2, 4> corners(glm::vec2 position, glm::vec2 forward, glm::vec2 halfSize) {
    const glm::vec2 right{forward.y, -forward.x};
    std::array<glm::vec2, 4> out;
    int k = 0;
    for (int sx = -1; sx <= 1; sx += 2)
        for (int sz = -1; sz <= 1; sz += 2)
            out[k++] = position + right * (static_cast<float>(sx) * halfSize.x) +
                       forward * (static_cast<float>(sz) * halfSize.y);
    return out;
}

} // namespace

BayFrame::BayFrame(const GameObject& bay) {
    const Transform& t = bay.transform();
    const glm::vec3 p = t.position();
    const glm::vec3 f = t.forward();
    centre_ = {p.x, p.z};
    const glm::vec2 f2{f.x, f.z};
    // A forward pointing straight up or down leaves almost nothing to normalize, so +z stands in.
    axis_ = glm::length(f2) > 1e-5f ? glm::normalize(f2) : glm::vec2(0, 1);
    if (auto* box = bay.getComponent<BoxCollider>()) {
        const glm::vec3 s = t.lossyScale();
        half_ = {std::abs(box->size.x * s.x) * 0.5f, std::abs(box->size.z * s.z) * 0.5f};
        centre_ += across() * box->center.x + axis_ * box->center.z;
    }
}

glm::vec2 BayFrame::local(glm::vec2 p) const {
    const glm::vec2 d = p - centre_;
    return {glm::dot(d, across()), glm::dot(d, axis_)};
}

// Each axis keeps its own maximum, so the two results may come from different corners. With
// half_.x 1.2 and corners spanning -1.0 to 0.7 across, x is -0.2.
glm::vec2 BayFrame::overhang(glm::vec2 position, glm::vec2 forward, glm::vec2 halfSize) const {
    glm::vec2 worst(-1e9f);
    for (glm::vec2 c : corners(position, forward, halfSize)) {
        const glm::vec2 l = local(c);
        worst.x = std::max(worst.x, std::abs(l.x) - half_.x);
        worst.y = std::max(worst.y, std::abs(l.y) - half_.y);
    }
    return worst;
}

float BayFrame::overhangAlong(glm::vec2 position, glm::vec2 forward, glm::vec2 halfSize) const {
    float lo = 1e9f, hi = -1e9f;
    for (glm::vec2 c : corners(position, forward, halfSize)) {
        const float z = local(c).y;
        lo = std::min(lo, z);
        hi = std::max(hi, z);
    }
    // The closed end wins when both ends stick out. With half_.y 2.5, hi 2.8 gives 0.3, while hi
    // 2.0 and lo -2.9 give -0.4.
    if (hi > half_.y)
        return hi - half_.y;
    if (lo < -half_.y)
        return lo + half_.y;
    return 0.0f;
}

} // namespace pb
