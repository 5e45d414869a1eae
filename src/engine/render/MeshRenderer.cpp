#include "engine/render/MeshRenderer.h"

namespace pb {

Material& MeshRenderer::material() {
    if (materials.empty())
        materials.emplace_back();
    return materials.front();
}

} // namespace pb
