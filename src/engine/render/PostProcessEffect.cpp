/*
 * Gates the full-screen finish, reading enabled state and layer afresh on each call.
 */
#include "engine/render/PostProcessEffect.h"

#include "engine/core/GameObject.h"

namespace pb {

bool PostProcessEffect::applies() const {
    return isActiveAndEnabled() && gameObject().layer == kLayer;
}

} // namespace pb
