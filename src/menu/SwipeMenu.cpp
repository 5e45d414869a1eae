/*
 * Checks the scrollbar once at start, then hands this list's scroll state to the shared
 * CarouselStep every frame, with true as the last argument.
 */
#include "menu/SwipeMenu.h"

#include "menu/CarouselStep.h"

#include "engine/core/GameObject.h"
#include "engine/core/WiringCheck.h"
#include "engine/ui/UiScrollbar.h"

namespace pb {

void SwipeMenu::onStart() {
    WiringCheck(engine(), "SwipeMenu")
        .requireThat("scrollbar", scrollbar && scrollbar->getComponent<UiScrollbar>());
}

void SwipeMenu::onFrame() {
    CarouselStep::run(engine(), gameObject(), scrollbar, scroll_pos, pos, true);
}

} // namespace pb
