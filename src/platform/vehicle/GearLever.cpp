#include "platform/vehicle/GearLever.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/WiringCheck.h"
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
    if (!label)
        return;
    // The label tells the gear the car is in: R also while the brake held at rest backs it up.
    // Looked up once: a scene-wide search every frame would cost more than the lever itself.
    if (!vehicles_)
        vehicles_.reset(engine().findComponent<VehicleSceneManager>());
    const VehicleSceneManager* vehicles = vehicles_.get();
    const CarController* car = vehicles ? vehicles->activePlayerVehicle() : nullptr;
    const bool backing = reverse() || (car && car->gear() < 0);
    label->text.assign(1, backing ? 'R' : 'D');
    label->color = backing ? reverseColour : driveColour;
}

} // namespace pb
