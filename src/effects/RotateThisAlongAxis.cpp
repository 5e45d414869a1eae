#include "effects/RotateThisAlongAxis.h"

#include "engine/core/Transform.h"

namespace pb {

void RotateThisAlongAxis::onFrame() {
    // Only one axis turns, even when several flags are set.
    if (x)
        transform().rotateLocal({1.0f, 0.0f, 0.0f}, speed);
    else if (y)
        transform().rotateLocal({0.0f, 1.0f, 0.0f}, speed);
    else if (z)
        transform().rotateLocal({0.0f, 0.0f, 1.0f}, speed);
}

} // namespace pb
