/*
 * Turns pointer positions on the bar into a value in 0..1. A press and each drag go through
 * setFromPointer to setValue, which tells the listener only when the clamped value differs.
 */
#include "engine/ui/UiScrollbar.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace pb {

void UiScrollbar::setValue(float v) {
    if (std::isnan(v))
        return;
    v = std::clamp(v, 0.0f, 1.0f);
    if (v == value_)
        return;
    value_ = v;
    if (onValueChanged)
        onValueChanged(value_);
}

void UiScrollbar::setFromPointer(const PointerEvent& e) {
    const Rect r = engine().ui().worldRect(gameObject());
    const float length = horizontal ? r.size().x : r.size().y;
    const float travel = length * (1.0f - size);
    if (travel <= 0.0f)
        return;
    const float along = horizontal ? e.position.x - r.min.x : e.position.y - r.min.y;
    // The handle's centre follows the pointer: on a bar 100 long with size 0.2, travel is 80, so a
    // pointer 50 along gives (50 - 10) / 80 = 0.5.
    setValue((along - length * size * 0.5f) / travel);
}

bool UiScrollbar::onPointerDown(const PointerEvent& e) {
    held_ = true;
    setFromPointer(e);
    return true;
}

bool UiScrollbar::onPointerDrag(const PointerEvent& e) {
    setFromPointer(e);
    return true;
}

bool UiScrollbar::onPointerUp(const PointerEvent&) {
    held_ = false;
    return true;
}

} // namespace pb
