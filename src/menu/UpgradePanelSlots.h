// UpgradePanelSlots: the swatches of the garage's upgrade panel that the main menu changes,
// named: the padlock and price tag of every rim swatch, and per car the group of its paint
// swatches with the padlock and price tag of each. GarageUiBuilder fills them while it builds the
// panel; MainMenuManager shows one car's paint group, and the padlocks and prices of the items the
// shown car does not own.
#pragma once

#include <vector>

namespace pb {

class GameObject;
class UiText;

struct UpgradePanelSlots {
    // A swatch's price: a coin and the figure, shown while the shown car does not own the item.
    struct PriceTag {
        GameObject* tag = nullptr;
        UiText* figure = nullptr;
    };
    std::vector<GameObject*> rimPadlocks; // index = rim
    std::vector<PriceTag> rimPrices;      // index = rim; may be empty
    struct PaintGroup {
        GameObject* group = nullptr;       // shown while its car is on the turntable
        std::vector<GameObject*> padlocks; // index = paint
        std::vector<PriceTag> prices;      // index = paint; may be empty
    };
    std::vector<PaintGroup> paintGroups; // index = car
};

} // namespace pb
