#include "menu/SwipeMenu.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiScrollbar.h"

#include <limits>
#include <string>

namespace pb {
namespace {

// A tenth of the way toward `size` in x and y per call; the depth scale is dropped to 0.
void scaleToward(GameObject& item, float size) {
    glm::vec3& s = item.transform().localScale;
    s = {s.x + (size - s.x) * 0.1f, s.y + (size - s.y) * 0.1f, 0.0f};
}

} // namespace

void SwipeMenu::onFrame() {
    // The items are read every frame, so the list may change while it is shown. With a single
    // item the spacing is infinite and its centre NaN, so nothing is ever selected.
    const std::size_t n = gameObject().childCount();
    const float d =
        n == 1 ? std::numeric_limits<float>::infinity() : 1.0f / (static_cast<float>(n) - 1.0f);
    pos.assign(n, 0.0f);
    for (std::size_t i = 0; i < n; ++i)
        pos[i] = d * static_cast<float>(i);

    const UiScrollbar* bar = scrollbar ? scrollbar->getComponent<UiScrollbar>() : nullptr;
    if (!bar)
        return;
    scroll_pos = bar->value();

    for (std::size_t i = 0; i < n; ++i) {
        // Strict bounds: a value exactly halfway between two items selects neither.
        if (!(scroll_pos < pos[i] + d / 2.0f && scroll_pos > pos[i] - d / 2.0f))
            continue;
        engine().log("Current Selected Level" + std::to_string(i));
        scaleToward(*gameObject().child(i), 1.2f);
        for (std::size_t j = 0; j < n; ++j) {
            if (j != i)
                scaleToward(*gameObject().child(j), 0.8f);
            if (i == 0 || i == 1)
                scaleToward(*gameObject().child(1), 1.2f);
        }
    }
}

} // namespace pb
