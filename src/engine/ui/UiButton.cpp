#include "engine/ui/UiButton.h"

#include "engine/core/GameObject.h"

namespace pb {

void UiButton::click() {
    // Copy first: a handler may rebind the button or load a scene.
    auto handlers = handlers_;
    for (auto& h : handlers)
        h();
}

bool UiButton::onPointerDown(const PointerEvent&) {
    pressed_ = interactable;
    return true;
}

bool UiButton::onPointerUp(const PointerEvent& e) {
    const bool wasPressed = pressed_;
    pressed_ = false;
    if (!wasPressed || !interactable || e.gestureTakenByDrag)
        return true;
    if (e.hit && (e.hit == &gameObject() || e.hit->isDescendantOf(gameObject())))
        click();
    return true;
}

} // namespace pb
