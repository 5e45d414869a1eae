// UiRect: the layout of a UI object inside its parent's rectangle, in canvas units (a 1920x1080
// reference, origin top-left, y down). Anchors are fractions of the parent rectangle, the pivot a
// fraction of this one; the object's local scale scales it about its pivot. Added by scene
// builders to every UI object; UiSystem computes where it ends up on the canvas.
#pragma once

#include "engine/core/Component.h"

#include <glm/vec2.hpp>
#include <optional>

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

// Where a rectangle goes in a window taller than wide, for the panels that lay out differently
// there (stacked instead of side by side); the same fields as UiRect's own.
struct UiPlacement {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};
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
    // Replaces the five fields above while the window is taller than wide; unset, the rectangle
    // re-flows from the same anchors.
    std::optional<UiPlacement> portrait;
    // Sets `portrait` to a fixed-size rectangle, as the anchored constructor does.
    UiRect& portraitAt(glm::vec2 anchor, glm::vec2 offset, glm::vec2 size);
    // The fields in force for the window's shape.
    UiPlacement placement(bool tall) const;

    // When larger than its parent (a wide card in a window held upright), shrinks evenly about
    // its pivot, children and all, until it fits inside the parent less this margin each side.
    // Negative: never shrinks.
    float fitMargin = -1.0f;

    // Children are hidden and unreachable outside this rectangle (scroll view viewports).
    bool clipsChildren = false;
};

} // namespace pb
