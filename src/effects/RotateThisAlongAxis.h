// RotateThisAlongAxis: spins its object about one of its own axes by `speed` degrees every
// rendered frame. The first flag set, in the order x, y, z, picks the axis; with none set the
// object stays still. Added by the scene builders, which set the speed and the flags.
#pragma once

#include "engine/core/Component.h"

namespace pb {

class RotateThisAlongAxis : public Component {
  public:
    float speed = 0.0f; // degrees per frame; negative turns the other way
    bool x = false;
    bool y = false;
    bool z = false;

    void onFrame() override;
};

} // namespace pb
