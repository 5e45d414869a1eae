/*
 * Turns the object by a fixed step per frame, ignoring frame time.
 */
#include "effects/RotateThis.h"

#include "engine/core/Transform.h"

namespace pb {

void RotateThis::onFrame() {
    transform().rotateLocal({0.0f, 1.0f, 0.0f}, speed);
}

} // namespace pb
