#include "platform/vehicle/HoldButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <glm/common.hpp>

namespace pb {

void HoldButton::showHeld(bool held) {
    // A held button lights up, so a finger on a translucent pedal can see it is pressing.
    auto* image = gameObject().getComponent<UiImage>();
    if (!image)
        return;
    if (held) {
        restColor_ = image->color;
        image->color = glm::vec4(glm::min(glm::vec3(restColor_) * 1.8f + 0.12f, glm::vec3(1.0f)),
                                 std::max(restColor_.a, 0.75f));
    } else {
        image->color = restColor_;
    }
}

void HoldButton::setHeld(bool held) {
    if (held_ == held)
        return;
    held_ = held;
    showHeld(held);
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
