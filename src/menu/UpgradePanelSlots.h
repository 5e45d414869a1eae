// UpgradePanelSlots: the swatches of the garage's upgrade panel that the main menu changes,
// named: the padlock of every rim swatch, and per car the group of its paint swatches with the
// padlock of each. GarageUiBuilder fills them while it builds the panel; MainMenuManager shows
// one car's paint group and the padlocks of the items the shown car does not own.
#pragma once

#include <vector>

namespace pb {

class GameObject;

struct UpgradePanelSlots {
    std::vector<GameObject*> rimPadlocks; // index = rim
    struct PaintGroup {
        GameObject* group = nullptr;       // shown while its car is on the turntable
        std::vector<GameObject*> padlocks; // index = paint
    };
    std::vector<PaintGroup> paintGroups; // index = car
};

} // namespace pb
