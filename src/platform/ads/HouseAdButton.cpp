/*
 * Puts the `refuses` test ahead of UiButton's press; unset, it refuses nobody.
 */
#include "platform/ads/HouseAdButton.h"

#include "engine/core/Component.h"

namespace pb {

bool HouseAdButton::onPointerDown(const PointerEvent& e) {
    if (refuses && refuses(e.pointerId))
        return true;
    return UiButton::onPointerDown(e);
}

} // namespace pb
