#include "gameplay/KeyboardShortcuts.h"

#include "engine/core/Engine.h"
#include "gameplay/CameraViewSwitch.h"
#include "gameplay/GamePlayManager.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace pb {

void KeyboardShortcuts::onStart() {
    if (auto* vehicles = engine().findComponent<VehicleSceneManager>())
        vehicles->keyboardBoost = false;
}

void KeyboardShortcuts::onFrame() {
    if (!manager)
        return;
    const Input& in = engine().input();
    if (in.keyDown(Key::LeftShift))
        manager->nosButtonPressed();
    if (in.keyUp(Key::LeftShift))
        manager->nosButtonReleased();
    if (in.keyDown(Key::Down) || in.keyDown(Key::S))
        manager->brakeLightsOn();
    if ((in.keyUp(Key::Down) || in.keyUp(Key::S)) && !in.keyHeld(Key::Down) && !in.keyHeld(Key::S))
        manager->brakeLightsOff();
    // The reset and camera keys, like their buttons, only while the run is being driven: typed
    // under the pause panel or over a finished run's panel they would move the car or the view.
    const bool driving = engine().time().timeScale == 1.0f;
    if (in.keyDown(Key::R) && driving)
        manager->resetTheCar();
    if (in.keyDown(Key::C) && driving)
        if (auto* views = engine().findComponent<CameraViewSwitch>())
            views->cycle();
    if (in.keyDown(Key::Escape)) {
        // Resume from the pause panel; pause only a run that is being driven (no other panel).
        if (manager->pausePanel && manager->pausePanel->activeSelf())
            manager->resumeButtonClicked();
        else if (engine().time().timeScale == 1.0f)
            manager->pauseButtonClicked();
    }
}

} // namespace pb
