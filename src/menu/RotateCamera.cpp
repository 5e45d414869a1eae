#include "menu/RotateCamera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/WiringCheck.h"

#include <algorithm>

namespace pb {
namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

} // namespace

void RotateCamera::onStart() {
    WiringCheck(engine(), "RotateCamera").require("cameraPivot", cameraPivot);
}

bool RotateCamera::onPointerDown(const PointerEvent&) {
    isDragFinished = false;
    return true;
}

bool RotateCamera::onPointerDrag(const PointerEvent&) {
    const std::uint64_t frame = engine().time().frameCount();
    if (draggedThisFrame_ && dragFrame_ == frame)
        return true;
    draggedThisFrame_ = true;
    dragFrame_ = frame;
    cameraPivot->transform().rotateLocal(kUp, engine().input().axis("Mouse X"));
    return true;
}

bool RotateCamera::onPointerUp(const PointerEvent&) {
    isDragFinished = true;
    return true;
}

void RotateCamera::onFrame() {
    if (!isDragFinished)
        return;
    // After a release the pivot keeps turning by the vertical component of its own world
    // orientation, in degrees, until that component is exactly 0 or the next press.
    const float y = cameraPivot->transform().rotation().y;
    if (y == 0.0f)
        return;
    const float factor = std::clamp(
        engine().time().deltaTime() * static_cast<float>(rotateSpeed) * 10.0f, 0.0f, 1.0f);
    cameraPivot->transform().rotateLocal(kUp, y * factor);
}

} // namespace pb
