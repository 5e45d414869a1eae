#include "platform/vehicle/GearLever.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiScrollbar.h"
#include "engine/ui/UiText.h"

namespace pb {

bool GearLever::reverse() const {
    return lever && lever->value() < 0.5f;
}

void GearLever::onCreated() {
    if (!lever)
        lever = gameObject().getComponentInChildren<UiScrollbar>();
    showSelection();
}

void GearLever::onFrame() {
    showSelection();
}

void GearLever::showSelection() {
    if (!label)
        return;
    label->text = selected();
    label->color = reverse() ? reverseColour : driveColour;
}

} // namespace pb
