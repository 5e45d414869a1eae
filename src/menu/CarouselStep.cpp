#include "menu/CarouselStep.h"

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
    const glm::vec3 s = item.transform().localScale();
    item.transform().setLocalScale({s.x + (size - s.x) * 0.1f, s.y + (size - s.y) * 0.1f, 0.0f});
}

} // namespace

void CarouselStep::run(Engine& engine, GameObject& list, GameObject* scrollbar, float& scrollPos,
                       std::vector<float>& pos, bool pullSecondItem) {
    // The items are read every frame, so the list may change while it is shown. With a single
    // item the spacing is infinite and its centre NaN, so nothing is ever selected.
    const std::size_t n = list.childCount();
    const float d =
        n == 1 ? std::numeric_limits<float>::infinity() : 1.0f / (static_cast<float>(n) - 1.0f);
    pos.assign(n, 0.0f);
    for (std::size_t i = 0; i < n; ++i)
        pos[i] = d * static_cast<float>(i);

    // The carousels check their scrollbar when their scene starts.
    scrollPos = scrollbar->getComponent<UiScrollbar>()->value();

    for (std::size_t i = 0; i < n; ++i) {
        // Strict bounds: a value exactly halfway between two items selects neither.
        if (!(scrollPos < pos[i] + d / 2.0f && scrollPos > pos[i] - d / 2.0f))
            continue;
        engine.log("Current Selected Level" + std::to_string(i));
        scaleToward(*list.child(i), 1.2f);
        for (std::size_t j = 0; j < n; ++j) {
            if (j != i)
                scaleToward(*list.child(j), 0.8f);
            if (pullSecondItem && (i == 0 || i == 1))
                scaleToward(*list.child(1), 1.2f);
        }
    }
}

} // namespace pb
