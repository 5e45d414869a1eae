// SwipeMenu: makes a scroll list look like a carousel. Every frame it finds the child whose
// place along the list matches the list's scrollbar and lets it grow while the others shrink;
// it only reads the scrollbar and never moves it. While the first or second item is selected it
// also pulls the second item up, so the first two items stand out together. Added by the menu
// scene's builder on the object whose children are the list's items, with the scrollbar set
// (checked when it starts).
#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace pb {

class SwipeMenu : public Component {
  public:
    // The object carrying the list's UiScrollbar: 0 shows the first item, 1 the last.
    GameObject* scrollbar = nullptr;
    // The scrollbar value read this frame.
    float scroll_pos = 0.0f;
    // The scrollbar value at which each item is centred, recomputed every frame.
    std::vector<float> pos;

    void onStart() override;
    void onFrame() override;
};

} // namespace pb
