/*
 * Drives its own list through the same per-frame CarouselStep as SwipeMenu, after the same
 * scrollbar check, but passes false as the last argument.
 */
#include "menu/SwipeMenuFreeShop.h"

#include "menu/CarouselStep.h"

#include "engine/core/GameObject.h"
#include "engine/core/WiringCheck.h"
#include "engine/ui/UiScrollbar.h"

namespace pb {

void SwipeMenuFreeShop::onStart() {
    WiringCheck(engine(), "SwipeMenuFreeShop")
        .requireThat("scrollbar", scrollbar && scrollbar->getComponent<UiScrollbar>());
}

void SwipeMenuFreeShop::onFrame() {
    CarouselStep::run(engine(), gameObject(), scrollbar, scroll_pos, pos, false);
}

} // namespace pb
