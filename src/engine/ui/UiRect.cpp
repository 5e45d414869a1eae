/*
 * Sets up the landscape and portrait layouts and picks the one in force.
 */
#include "engine/ui/UiRect.h"

namespace pb {

UiRect& UiRect::stretch(float inset) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    anchoredPosition = {0.0f, 0.0f};
    // An inset of 10 gives -20, 10 for each of two opposite sides.
    sizeDelta = {-2.0f * inset, -2.0f * inset};
    return *this;
}

UiRect& UiRect::portraitAt(glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
    // The pivot is copied now; changing it later does not reach the portrait layout.
    portrait = UiPlacement{anchor, anchor, pivot, offset, size};
    return *this;
}

UiPlacement UiRect::placement(bool tall) const {
    if (tall && portrait)
        return *portrait;
    return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta};
}

} // namespace pb
