/*
 * Steps the player's chase camera through its views and keeps the caption and the stored
 * preference in line with it. At the start the stored view is applied to the camera. Each cycle
 * goes on from the view the camera has, or from the stored one when there is no camera, so the
 * button still works without it.
 */
#include "gameplay/CameraViewSwitch.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/UiText.h"
#include "platform/vehicle/VehicleSceneManager.h"
#include "profile/GameConstants.h"

namespace pb {

ChaseCamera::View CameraViewSwitch::storedView(const PreferenceStore& prefs) {
    const int stored = prefs.getInt(GameConstants::cameraView);
    // Checked before the cast, so a stored number outside the views never becomes an enum value.
    if (stored < 0 || stored >= ChaseCamera::kViewCount)
        return ChaseCamera::View::Chase;
    return static_cast<ChaseCamera::View>(stored);
}

std::string CameraViewSwitch::nameOf(ChaseCamera::View view) {
    switch (view) {
    case ChaseCamera::View::Overhead:
        return "TOP";
    case ChaseCamera::View::CloseRear:
        return "CLOSE";
    case ChaseCamera::View::Chase:
        break;
    }
    return "CHASE";
}

// Looked up on first use and kept in `chase`; a lookup that finds none is tried again on the next
// call.
ChaseCamera* CameraViewSwitch::camera() {
    if (!chase)
        if (auto* vehicles = engine().findComponent<VehicleSceneManager>())
            chase = vehicles->activePlayerCamera();
    return chase;
}

void CameraViewSwitch::show(ChaseCamera::View view) {
    if (caption)
        caption->text = nameOf(view);
}

void CameraViewSwitch::onStart() {
    const ChaseCamera::View view = storedView(engine().prefs());
    show(view);
    if (ChaseCamera* c = camera()) {
        c->setView(view);
        c->snap(); // the run starts in the stored view rather than easing into it
    }
}

void CameraViewSwitch::cycle() {
    ChaseCamera* c = camera();
    const ChaseCamera::View now = c ? c->view() : storedView(engine().prefs());
    // Wraps from the last view to the first: with three views, 2 becomes (2 + 1) % 3 = 0.
    const auto next =
        static_cast<ChaseCamera::View>((static_cast<int>(now) + 1) % ChaseCamera::kViewCount);
    if (c)
        c->setView(next);
    show(next);
    engine().prefs().setInt(GameConstants::cameraView, static_cast<int>(next));
}

} // namespace pb
