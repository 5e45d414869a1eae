// BayApproachAim: where the driving scene's direction arrow aims while a parking bay is its
// target. From afar it aims at a point a few metres out in front of the bay's entrance, so the
// arrow leads the car round to the open end instead of straight at the bay's side or back; once
// the car is near (within twice the bay's length of the entrance) or already lined up in front
// of the entrance it aims at the bay's middle. Coming near switches it over, and it goes back to
// the lead point only once the car has moved a little further off again, so the arrow does not
// flick between the two at the edge. Made and kept by GamePlayManager, one per run.
#pragma once

#include <glm/vec3.hpp>

namespace pb {

class GameObject;

class BayApproachAim {
  public:
    static constexpr float kLead = 4.0f;        // metres out in front of the entrance
    static constexpr float kNearLengths = 2.0f; // near: this many bay lengths from the entrance
    static constexpr float kLetGo = 3.0f;       // metres past that before the lead point returns
    static constexpr float kInLineSide = 1.0f;  // metres either side of the bay's width

    // The point to aim at for a car at `car` with `bay` (its transform, and its box volume for
    // the size and the open end; a bay without one is aimed at plainly).
    glm::vec3 aimFor(const GameObject& bay, glm::vec3 car);
    bool near() const { return near_; }

  private:
    bool near_ = false;
};

} // namespace pb
