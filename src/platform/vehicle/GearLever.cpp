#include "platform/vehicle/GearLever.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/WiringCheck.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScrollbar.h"
#include "engine/ui/UiText.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace pb {

bool GearLever::reverse() const {
    return lever && lever->value() < 0.5f;
}

void GearLever::onCreated() {
    if (!lever)
        lever = gameObject().getComponentInChildren<UiScrollbar>();
    showSelection();
}

void GearLever::onStart() {
    WiringCheck(engine(), "GearLever").require("lever", lever);
}

void GearLever::onFrame() {
    showSelection();
}

void GearLever::showSelection() {
    // The label and the knob tell the gear the car is in: R also while the brake held at rest
    // backs it up. Looked up once: a scene-wide search every frame would cost more than the
    // lever itself.
    if (!vehicles_)
        vehicles_.reset(engine().findComponent<VehicleSceneManager>());
    const VehicleSceneManager* vehicles = vehicles_.get();
    const CarController* car = vehicles ? vehicles->activePlayerVehicle() : nullptr;
    const bool backing = reverse() || (car && car->gear() < 0);
    placeKnob(backing);
    lightMarks(backing);
    if (!label)
        return;
    label->text.assign(1, backing ? 'R' : 'D');
    label->color = backing ? reverseColour : driveColour;
}

void GearLever::lightMarks(bool backing) {
    if (reverseMark)
        reverseMark->color = backing ? reverseColour : idleMarkColour;
    if (driveMark)
        driveMark->color = backing ? idleMarkColour : driveColour;
}

void GearLever::placeKnob(bool backing) {
    // Under the finger the knob follows the lever's value; let go, it sits in its gear's detent.
    knobPosition_ = lever && lever->held() ? lever->value() : (backing ? 0.0f : 1.0f);
    if (!knob || !lever)
        return;
    lever->drawsHandle = false;
    auto* rect = knob->getComponent<UiRect>();
    if (!rect)
        return;
    // The knob's centre travels between half a knob from either end of the lever.
    const float size = lever->size;
    const float along = size * 0.5f + (1.0f - size) * knobPosition_;
    rect->anchorMin = rect->anchorMax =
        lever->horizontal ? glm::vec2(along, 0.5f) : glm::vec2(0.5f, along);
    rect->anchoredPosition = glm::vec2(0.0f);
}

} // namespace pb
