#include "menu/SwipeMenu.h"

#include "menu/CarouselStep.h"

namespace pb {

void SwipeMenu::onFrame() {
    CarouselStep::run(engine(), gameObject(), scrollbar, scroll_pos, pos, true);
}

} // namespace pb
