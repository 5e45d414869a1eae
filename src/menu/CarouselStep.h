// CarouselStep: one frame of a carousel scroll list, shared by SwipeMenu and SwipeMenuFreeShop:
// places the items along the scrollbar's travel, reads its value, and grows the item it selects
// while the others shrink (logging the selection). The garage's list also pulls its second item
// up while the first or second is selected; the free shop's does not.
#pragma once

#include <vector>

namespace pb {

class Engine;
class GameObject;

class CarouselStep {
  public:
    static void run(Engine& engine, GameObject& list, GameObject* scrollbar, float& scrollPos,
                    std::vector<float>& pos, bool pullSecondItem);
};

} // namespace pb
