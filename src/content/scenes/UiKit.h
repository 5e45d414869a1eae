// UiKit: the small building blocks the scene builders make their panels from: a node with a
// rectangle anchored in its parent, a node stretched over its parent, and a rounded image. Used
// by the driving HUD and the level selection builders.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace pb {

class Engine;
class GameObject;
class UiImage;

class UiKit {
  public:
    // A child of `parent` with a rectangle of `size` at `offset` from `anchor` (0..1 of the
    // parent).
    static GameObject& node(Engine& e, const std::string& name, GameObject& parent,
                            glm::vec2 anchor, glm::vec2 offset, glm::vec2 size);
    // A band `height` tall across the whole width of `parent`, along its top edge.
    static GameObject& topBand(Engine& e, const std::string& name, GameObject& parent,
                               float height);
    // A child of `parent` stretched over the whole of it.
    static GameObject& full(Engine& e, const std::string& name, GameObject& parent);
    // A rounded image of `color` on `o`, corners of `radius` canvas units.
    static UiImage& rounded(GameObject& o, glm::vec4 color, float radius);
};

} // namespace pb
