// Footprint: a rectangle on the ground plane (centre, half extents across and along, heading in
// degrees as the level data counts it), with the overlap tests the content check needs. Made by
// ContentCheck from bays, obstacles, verges and fail volumes.
#pragma once

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>

namespace pb {

struct Footprint {
    glm::vec2 centre{0.0f};
    glm::vec2 half{0.0f}; // across, along
    float heading = 0.0f;

    // The unit vectors of the rectangle's sides: along faces `heading`, across is its right.
    glm::vec2 along() const {
        const float h = glm::radians(heading);
        return {std::sin(h), std::cos(h)};
    }
    glm::vec2 across() const {
        const float h = glm::radians(heading);
        return {std::cos(h), -std::sin(h)};
    }
    Footprint grown(float by) const { return {centre, half + glm::vec2(by), heading}; }

    bool contains(glm::vec2 p) const {
        const glm::vec2 d = p - centre;
        return std::abs(glm::dot(d, across())) <= half.x &&
               std::abs(glm::dot(d, along())) <= half.y;
    }
    // Half the rectangle's extent along the unit vector `axis`.
    float reach(glm::vec2 axis) const {
        return half.x * std::abs(glm::dot(across(), axis)) +
               half.y * std::abs(glm::dot(along(), axis));
    }
    // True when the two rectangles share more than a sliver (`slack` metres) of ground.
    bool overlaps(const Footprint& o, float slack = 0.02f) const {
        const glm::vec2 d = o.centre - centre;
        for (glm::vec2 axis : {across(), along(), o.across(), o.along()})
            if (std::abs(glm::dot(d, axis)) >= reach(axis) + o.reach(axis) - slack)
                return false;
        return true;
    }
    // The corners, for bounds.
    void corners(glm::vec2 out[4]) const {
        const glm::vec2 a = across() * half.x, l = along() * half.y;
        out[0] = centre - a - l;
        out[1] = centre + a - l;
        out[2] = centre + a + l;
        out[3] = centre - a + l;
    }
    bool within(float lotHalf) const {
        glm::vec2 c[4];
        corners(c);
        return std::all_of(c, c + 4, [&](glm::vec2 p) {
            return std::abs(p.x) <= lotHalf + 1e-3f && std::abs(p.y) <= lotHalf + 1e-3f;
        });
    }
};

} // namespace pb
