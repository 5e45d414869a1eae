#include "content/models/GarageCarBuilder.h"

#include "content/models/CarMeshes.h"
#include "content/models/CarTemplateBuilder.h"
#include "content/models/GarageCarMeshes.h"
#include "content/models/GarageRimSet.h"
#include "engine/core/Engine.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <array>

namespace pb {
namespace {

const glm::vec4 kTyreColour{0.07f, 0.07f, 0.07f, 1.0f};
constexpr float kStageLength = 5.0f; // metres: the longest car shown at full size

// Where wheel w rests with the car standing still (front left, front right, rear left, rear
// right), as the driving car carries it.
glm::vec3 wheelAt(const CarSettings& s, int w) {
    return s.wheelConnection(w) - glm::vec3(0, s.suspensionRestLength, 0);
}

} // namespace

GameObject& GarageCarBuilder::build(Engine& engine, GameObject& parent, const CarData& car) {
    const CarSettings& s = car.handling;
    GameObject& model = CarTemplateBuilder::buildModel(engine, parent, car, nullptr, false);
    model.name = car.name;
    // The turntable and the camera are made for a family car; longer ones (the bus) stand on it
    // as a scale model so the whole car stays in view.
    model.transform().setLocalScale(glm::vec3(std::min(1.0f, kStageLength / car.look.length)));

    GameObject& rims = engine.createObject("Rims", &model);
    for (int r = 0; r < CarMeshes::kRimVariants; ++r) {
        GameObject& set = engine.createObject("RimSet" + std::to_string(r), &rims);
        for (int w = 0; w < 4; ++w) {
            GameObject& rim = engine.createObject("Rim", &set);
            rim.transform().setLocalPosition(wheelAt(s, w));
            Material m(CarMeshes::rimColor(r));
            m.metallic = 0.8f;
            rim.addComponent<MeshRenderer>(nullptr, m);
        }
        // The meshes come when the set is first shown (set 0 with its car, the others when
        // chosen): hidden first, so that adding the component does not make them now.
        set.setActive(r == 0);
        set.addComponent<GarageRimSet>(r, s.wheelRadius, s.wheelWidth);
    }

    GameObject& tyres = engine.createObject("Tyres", &model);
    for (int w = 0; w < 4; ++w) {
        GameObject& o = engine.createObject("Tyre", &tyres);
        o.transform().setLocalPosition(wheelAt(s, w));
        o.addComponent<MeshRenderer>(nullptr, Material(kTyreColour));
    }

    // Head and tail lamps glow on the stage; their beams stay off so the stage lights alone
    // light the car.
    const CarLamps lamps = CarTemplateBuilder::buildLights(engine, model, car);
    for (GameObject* lamp : {lamps.head[0], lamps.head[1], lamps.tail[0], lamps.tail[1]}) {
        lamp->setActive(true);
        if (auto* beam = lamp->getComponent<Light>())
            beam->setEnabled(false);
    }
    // The body, glass, chassis, trim and tyres get their meshes when the car is first shown: a
    // car hidden before the engine's build ends keeps none until then.
    model.addComponent<GarageCarMeshes>(car);
    return model;
}

} // namespace pb
