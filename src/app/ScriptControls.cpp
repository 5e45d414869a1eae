/*
 * Turns control names from a script into key events and a reverse flag on the player's car.
 * press() and release() send a key event only when it changes whether the key is held, so
 * repeating a command adds nothing. Reverse is remembered in reverse_ and copied to the car by
 * apply(), so it carries over to another car at the next apply().
 */
#include "app/ScriptControls.h"

#include "engine/core/Engine.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace pb {
namespace {

Key keyOf(const std::string& control) {
    if (control == "throttle")
        return Key::Up;
    if (control == "brake")
        return Key::Down;
    if (control == "left")
        return Key::Left;
    if (control == "right")
        return Key::Right;
    if (control == "handbrake")
        return Key::Space;
    if (control == "boost")
        return Key::LeftShift;
    return Key::Unknown;
}

} // namespace

void ScriptControls::press(const std::string& control) {
    if (control == "reverse") {
        reverse_ = true;
        apply();
    } else if (const Key key = keyOf(control);
               key != Key::Unknown && !engine_.input().keyHeld(key)) {
        engine_.input().pressKey(key);
    }
}

void ScriptControls::release(const std::string& control) {
    if (control == "reverse") {
        reverse_ = false;
        apply();
    } else if (const Key key = keyOf(control);
               key != Key::Unknown && engine_.input().keyHeld(key)) {
        engine_.input().releaseKey(key);
    }
}

void ScriptControls::apply() {
    auto* vehicles = engine_.findComponent<VehicleSceneManager>();
    // With no manager or no active car nothing is written, and reverse_ waits for a later call.
    if (CarController* car = vehicles ? vehicles->activePlayerVehicle() : nullptr)
        car->input.reverse = reverse_;
}

} // namespace pb
