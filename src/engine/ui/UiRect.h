// UiRect: the layout of a UI object inside its parent's rectangle, in canvas units (a 1920x1080
// reference, origin top-left, y down). Anchors are fractions of the parent rectangle, the pivot a
// fraction of this one; the object's local scale scales it about its pivot. Added by scene
// builders to every UI object; UiSystem computes where it ends up on the canvas.
#pragma once

#include "engine/core/Component.h"

#include <glm/vec2.hpp>

namespace pb {

struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y;
    }
};

class UiRect : public Component {
  public:
    UiRect() = default;
    // Fixed-size rectangle anchored at `anchor` of the parent, centred on that point plus `offset`.
    UiRect(glm::vec2 anchor, glm::vec2 offset, glm::vec2 size)
        : anchorMin(anchor), anchorMax(anchor), anchoredPosition(offset), sizeDelta(size) {}

    // Makes the rectangle stretch over the whole parent, inset by `inset` on every side.
    UiRect& stretch(float inset = 0.0f);

    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};
    // Children are hidden and unreachable outside this rectangle (scroll view viewports).
    bool clipsChildren = false;
};

} // namespace pb
