#include "parking/BayCameraFocus.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace pb {

ChaseCamera* BayCameraFocus::camera() {
    // Looked up once: a scene-wide search every frame would cost more than the rest of the bay.
    if (!vehicles_)
        vehicles_.reset(engine().findComponent<VehicleSceneManager>());
    VehicleSceneManager* vehicles = vehicles_.get();
    return vehicles ? vehicles->activePlayerCamera() : nullptr;
}

void BayCameraFocus::onLateFrame() {
    const auto* volume = gameObject().getComponent<BoxCollider>();
    if (volume && !volume->enabled()) {
        release();
        return;
    }
    if (ChaseCamera* chase = camera()) {
        chase->setFocus(transform().position());
        holding_ = true;
    }
}

void BayCameraFocus::onDisabled() {
    release();
}

void BayCameraFocus::release() {
    if (!holding_)
        return;
    holding_ = false;
    ChaseCamera* chase = camera();
    // Another bay may have taken the camera meanwhile; only this bay's own focus is cleared.
    if (chase && chase->focus() && *chase->focus() == transform().position())
        chase->setFocus(std::nullopt);
}

} // namespace pb
