#include "content/models/GarageRimSet.h"

#include "content/models/CarMeshes.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace pb {

void GarageRimSet::onCreated() {
    // Wheels 0 and 2 are on the car's left (-1), 1 and 3 on its right (+1).
    const std::shared_ptr<const Mesh> bySide[2] = {CarMeshes::rim(variant_, radius_, width_, -1.0f),
                                                   CarMeshes::rim(variant_, radius_, width_, 1.0f)};
    GameObject& set = gameObject();
    for (std::size_t w = 0; w < set.childCount(); ++w)
        if (auto* renderer = set.child(w)->getComponent<MeshRenderer>())
            renderer->mesh = bySide[w % 2];
}

} // namespace pb
