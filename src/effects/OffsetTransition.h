// OffsetTransition: scrolls its object's main texture sideways by a fixed step every rendered
// frame, without ever wrapping (moving road markings, conveyor-like props). Added by the scene
// builders to props with a MeshRenderer; `offset` may be preset to start part-way along.
#pragma once

#include "engine/core/Component.h"

namespace pb {

class Material;

class OffsetTransition : public Component {
  public:
    // Horizontal offset added after each frame's write.
    static constexpr float kStep = 0.007f;

    Material* startMaterial = nullptr; // the object's own material, taken at start
    float offset = 0.0f;               // the horizontal offset the next frame shows

    void onStart() override;
    void onFrame() override;
};

} // namespace pb
