/*
 * Thin setters that dereference their arguments untested, so callers must pass valid pointers;
 * only slotAt answers a bad request, with nullptr.
 */
#include "menu/MenuWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace pb {

void MenuWidgets::show(GameObject* object, bool visible) {
    object->setActive(visible);
}

void MenuWidgets::setTaps(GameObject* object, bool accept) {
    object->getComponent<UiButton>()->interactable = accept;
}

void MenuWidgets::setText(UiText* text, const std::string& value) {
    text->text = value;
}

void MenuWidgets::setFill(UiImage* bar, float fraction) {
    bar->setFillAmount(fraction);
}

GameObject* MenuWidgets::slotAt(const std::vector<GameObject*>& slots, int i) {
    // With 3 slots, 0 to 2 return the entry, while -1 and 3 return nullptr.
    return i >= 0 && i < static_cast<int>(slots.size()) ? slots[static_cast<std::size_t>(i)]
                                                        : nullptr;
}

} // namespace pb
