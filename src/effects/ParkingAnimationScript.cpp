#include "effects/ParkingAnimationScript.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace pb {

void ParkingAnimationScript::onStart() {
    if (auto* renderer = gameObject().getComponent<MeshRenderer>())
        mat = &renderer->material();
}

void ParkingAnimationScript::onFrame() {
    if (!mat)
        return; // nothing to scroll on an object without a renderer
    mat->setTextureOffset("_MainTex", {0.0f, i});
    i += kStep;
    if (i >= 1.0f)
        i = 0.0f;
}

} // namespace pb
