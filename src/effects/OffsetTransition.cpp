#include "effects/OffsetTransition.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace pb {

void OffsetTransition::onStart() {
    if (auto* renderer = gameObject().getComponent<MeshRenderer>())
        startMaterial = &renderer->material();
}

void OffsetTransition::onFrame() {
    if (!startMaterial)
        return; // nothing to scroll on an object without a renderer
    // Show the current offset first, then move on, so the first frame shows the starting value.
    startMaterial->setTextureOffset("_MainTex", {offset, 0.0f});
    offset += kStep;
}

} // namespace pb
