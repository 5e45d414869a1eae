/*
 * Hands the whole model to CarTemplateBuilder first, then makes one tyre from the car's handling
 * sizes and points each renderer under "Tyres" at it.
 */
#include "content/models/GarageCarMeshes.h"

#include "content/models/CarMeshes.h"
#include "content/models/CarTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace pb {

void GarageCarMeshes::onCreated() {
    GameObject& model = gameObject();
    CarTemplateBuilder::fitModelMeshes(model, car_);
    GameObject* tyres = model.findChild("Tyres");
    // Without a "Tyres" child the fitting above still stands; only the tyre is skipped.
    if (!tyres)
        return;
    // The four wheels share one tyre.
    const auto tyre = CarMeshes::tyre(car_.handling.wheelRadius, car_.handling.wheelWidth);
    for (std::size_t w = 0; w < tyres->childCount(); ++w)
        if (auto* renderer = tyres->child(w)->getComponent<MeshRenderer>())
            renderer->mesh = tyre;
}

} // namespace pb
