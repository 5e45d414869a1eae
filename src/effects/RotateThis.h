// RotateThis: spins its object about its own Y axis by `speed` degrees every rendered frame
// (turntables, spinning pickups). Added by the scene builders, which set `speed`.
#pragma once

#include "engine/core/Component.h"

namespace pb {

class RotateThis : public Component {
  public:
    float speed = 0.0f; // degrees per frame; negative turns the other way

    void onFrame() override;
};

} // namespace pb
