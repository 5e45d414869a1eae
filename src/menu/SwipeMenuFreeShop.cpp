#include "menu/SwipeMenuFreeShop.h"

#include "menu/CarouselStep.h"

namespace pb {

void SwipeMenuFreeShop::onFrame() {
    CarouselStep::run(engine(), gameObject(), scrollbar, scroll_pos, pos, false);
}

} // namespace pb
