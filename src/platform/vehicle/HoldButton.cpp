#include "platform/vehicle/HoldButton.h"

namespace pb {

void HoldButton::setHeld(bool held) {
    if (held_ == held)
        return;
    held_ = held;
    if (held && onPress)
        onPress();
    else if (!held && onRelease)
        onRelease();
}

bool HoldButton::onPointerDown(const PointerEvent&) {
    setHeld(true);
    return true;
}

bool HoldButton::onPointerUp(const PointerEvent&) {
    setHeld(false);
    return true;
}

} // namespace pb
