// PassengerBuilder: makes the blocky passenger figures of pick-and-drop levels: legs, body, arms
// and head on pivots, an Animator whose "Walk" parameter starts the walk, a PassengerHandler
// that turns and walks the figure, and a WalkCycle that swings its limbs. The figure's origin is
// at its feet; it faces +Z. Used by BayBuilder.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace pb {

class Engine;
class GameObject;

class PassengerBuilder {
  public:
    struct Look {
        glm::vec4 shirt{0.2f, 0.45f, 0.85f, 1.0f};
        glm::vec4 trousers{0.18f, 0.2f, 0.26f, 1.0f};
        glm::vec4 skin{0.93f, 0.76f, 0.62f, 1.0f};
    };

    static GameObject& figure(Engine& engine, GameObject& parent, glm::vec3 at, const Look& look,
                              float speed);
};

} // namespace pb
