// ParkingAnimationScript: scrolls the main texture of a parking marker upwards by a fixed step
// every rendered frame, starting over at 0 once it reaches a full turn, so the stripes seem to
// flow. Added by the scene builders to parking markers with a MeshRenderer.
#pragma once

#include "engine/core/Component.h"

namespace pb {

class Material;

class ParkingAnimationScript : public Component {
  public:
    // Vertical offset added after each frame's write.
    static constexpr float kStep = 0.01f;

    Material* mat = nullptr; // the first of the object's own materials, taken at start
    float i = 0.0f;          // the vertical offset the next frame shows, in [0, 1)

    void onStart() override;
    void onFrame() override;
};

} // namespace pb
