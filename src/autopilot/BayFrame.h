// BayFrame: a parking bay seen from the autopilot: its centre, the axis from the open end towards
// the closed end, its trigger volume's half extents and the questions asked of it while parking
// (where a point lies across and along the bay, whether a car's footprint lies inside the
// volume, where the open end is). Read off a bay object (its transform and BoxCollider) by the
// Autopilot.
#pragma once

#include <glm/vec2.hpp>

namespace pb {

class GameObject;

class BayFrame {
  public:
    BayFrame() = default;
    explicit BayFrame(const GameObject& bay);

    glm::vec2 centre() const { return centre_; }
    glm::vec2 axis() const { return axis_; } // unit, towards the closed end
    glm::vec2 across() const { return {axis_.y, -axis_.x}; }
    glm::vec2 volumeHalf() const { return half_; }
    // (across, along) of `p` in the bay, from its centre.
    glm::vec2 local(glm::vec2 p) const;
    // The point `along` metres from the centre on the bay's axis (negative towards the open end).
    glm::vec2 onAxis(float along) const { return centre_ + axis_ * along; }
    // How far a car's corner sticks out of the volume: the worst of its four corners, across and
    // along the bay (<= 0 when inside), for a car of `halfSize` (half width, half length)
    // standing at `position` facing `forward`.
    glm::vec2 overhang(glm::vec2 position, glm::vec2 forward, glm::vec2 halfSize) const;
    // The signed overhang along the bay: positive past the closed end, negative short of the
    // open end; 0 when the car lies inside lengthwise.
    float overhangAlong(glm::vec2 position, glm::vec2 forward, glm::vec2 halfSize) const;

  private:
    glm::vec2 centre_{0.0f};
    glm::vec2 axis_{0.0f, 1.0f};
    glm::vec2 half_{1.0f};
};

} // namespace pb
