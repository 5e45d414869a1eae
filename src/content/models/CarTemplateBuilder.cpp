#include "content/models/CarTemplateBuilder.h"

#include "content/models/CarMeshes.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/RepositionCar.h"
#include "platform/vehicle/CarController.h"

#include <array>

namespace pb {
namespace {

const glm::vec4 kChassisColour{0.12f, 0.12f, 0.13f, 1.0f};
const glm::vec4 kGlassColour{0.16f, 0.22f, 0.30f, 1.0f};
const glm::vec4 kTyreColour{0.07f, 0.07f, 0.07f, 1.0f};

GameObject& child(Engine& engine, const std::string& name, GameObject& parent,
                  glm::vec3 at = glm::vec3(0.0f), const std::string& tag = "") {
    GameObject& o = engine.createObject(name, &parent);
    o.transform().setLocalPosition(at);
    if (!tag.empty())
        o.tag = tag;
    return o;
}

MeshRenderer& renderer(GameObject& o, std::shared_ptr<const Mesh> mesh, glm::vec4 colour) {
    Material m(colour);
    return o.addComponent<MeshRenderer>(std::move(mesh), m);
}

Material lampMaterial(glm::vec4 colour, float glow) {
    Material m(colour);
    m.emission = colour * glow;
    m.unlit = true;
    return m;
}

} // namespace

GameObject& CarTemplateBuilder::buildModel(Engine& engine, GameObject& root, const CarData& car) {
    const CarData::Look& look = car.look;
    const CarMeshes::Wheels wheels = CarMeshes::Wheels::of(car.handling);
    GameObject& model = child(engine, "Model", root);
    renderer(child(engine, "Chassis", model), CarMeshes::chassis(look, wheels), kChassisColour);
    auto& glass = renderer(child(engine, "Glass", model), CarMeshes::glass(look), kGlassColour);
    glass.material().smoothness = 0.9f;
    GameObject& paint = child(engine, "Paint", model);
    renderer(child(engine, "Trim", paint), CarMeshes::trim(look, wheels), look.candyColor);
    auto& body = renderer(child(engine, "Body", paint), CarMeshes::body(look, wheels), look.color);
    body.material().setColor("_CandyColor", look.candyColor);
    body.material().metallic = 0.35f;
    body.material().smoothness = 0.7f;
    return model;
}

namespace {

void buildWheels(Engine& engine, GameObject& root, CarController& controller, const CarData& car) {
    const CarSettings& s = car.handling;
    GameObject& wheels = child(engine, "Wheels", root, glm::vec3(0.0f), "Wheels");
    static const std::array<const char*, 4> kNames{"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    const auto tyre = CarMeshes::tyre(s.wheelRadius, s.wheelWidth);
    for (int w = 0; w < 4; ++w) {
        const glm::vec3 rest = s.wheelConnection(w) - glm::vec3(0, s.suspensionRestLength, 0);
        GameObject& wheel = child(engine, kNames[w], wheels, rest);
        renderer(wheel, tyre, kTyreColour);
        const float side = (w % 2 == 0) ? -1.0f : 1.0f;
        for (int r = 0; r < CarMeshes::kRimVariants; ++r) {
            GameObject& rim = child(engine, "Rim" + std::to_string(r), wheel);
            auto& mr = renderer(rim, CarMeshes::rim(r, s.wheelRadius, s.wheelWidth, side),
                                CarMeshes::rimColor(r));
            mr.material().metallic = 0.8f;
            mr.setEnabled(r == 0);
        }
        controller.wheelVisuals.push_back(&wheel);
    }
}

} // namespace

GameObject& CarTemplateBuilder::buildLights(Engine& engine, GameObject& root, const CarData& car) {
    const CarData::Look& l = car.look;
    const float W = l.width, L = l.length, y0 = l.groundClearance, h = l.bodyHeight;
    GameObject& lights = child(engine, "Lights", root, glm::vec3(0.0f), "Lights");
    struct Lamp {
        const char* name;
        glm::vec3 at;
        glm::vec3 size;
        glm::vec4 colour;
        float glow;
    };
    const float frontZ = L * 0.5f + 0.02f, backZ = -L * 0.5f - 0.02f;
    const float headX = W * 0.5f - 0.22f, lampY = y0 + h * 0.7f;
    const std::array<Lamp, 8> lamps{{
        {"HeadlightL", {-headX, lampY, frontZ}, {0.32f, 0.14f, 0.04f}, {1, 0.97f, 0.85f, 1}, 2},
        {"HeadlightR", {headX, lampY, frontZ}, {0.32f, 0.14f, 0.04f}, {1, 0.97f, 0.85f, 1}, 2},
        {"BrakeLightL", {-headX, lampY, backZ}, {0.30f, 0.12f, 0.04f}, {1, 0.05f, 0.05f, 1}, 3},
        {"BrakeLightR", {headX, lampY, backZ}, {0.30f, 0.12f, 0.04f}, {1, 0.05f, 0.05f, 1}, 3},
        {"TailLightL",
         {-headX + 0.05f, lampY - 0.14f, backZ},
         {0.2f, 0.08f, 0.04f},
         {0.7f, 0.05f, 0.05f, 1},
         1},
        {"TailLightR",
         {headX - 0.05f, lampY - 0.14f, backZ},
         {0.2f, 0.08f, 0.04f},
         {0.7f, 0.05f, 0.05f, 1},
         1},
        {"FogLightL",
         {-W * 0.3f, y0 + 0.12f, frontZ + 0.04f},
         {0.14f, 0.08f, 0.03f},
         {1, 0.8f, 0.4f, 1},
         1.5f},
        {"FogLightR",
         {W * 0.3f, y0 + 0.12f, frontZ + 0.04f},
         {0.14f, 0.08f, 0.03f},
         {1, 0.8f, 0.4f, 1},
         1.5f},
    }};
    for (std::size_t i = 0; i < lamps.size(); ++i) {
        const Lamp& lamp = lamps[i];
        GameObject& o = child(engine, lamp.name, lights, lamp.at);
        o.addComponent<MeshRenderer>(CarMeshes::lamp(lamp.size),
                                     lampMaterial(lamp.colour, lamp.glow));
        if (i < 2) { // the headlights shine ahead, slightly down
            o.transform().setLocalRotation(glm::angleAxis(glm::radians(6.0f), glm::vec3(1, 0, 0)));
            auto& light = o.addComponent<Light>();
            light.type = Light::Type::Spot;
            light.color = {1.0f, 0.96f, 0.85f};
        }
        o.setActive(false);
    }
    return lights;
}

namespace {

void buildColliders(Engine& engine, GameObject& root, const CarData& car) {
    const CarData::Look& l = car.look;
    const float top = l.groundClearance + l.bodyHeight + l.cabinHeight;
    GameObject& body = child(engine, "BodyCollider", root, glm::vec3(0.0f), "PlayerCar");
    body.addComponent<BoxCollider>(glm::vec3(l.width, top - l.groundClearance, l.length),
                                   glm::vec3(0, (top + l.groundClearance) * 0.5f, 0));
    // One small sensor inside each corner of the footprint: all four lie inside a convex bay
    // only when the whole footprint does.
    const float s = CarTemplateBuilder::kSensorSize;
    const float x = l.width * 0.5f - s * 0.5f, z = l.length * 0.5f - s * 0.5f;
    const float y = l.groundClearance + l.bodyHeight * 0.5f;
    struct Sensor {
        const char* tag;
        glm::vec3 at;
    };
    const std::array<Sensor, 4> sensors{{
        {"Front", {-x, y, z}}, // front left
        {"Right", {x, y, z}},  // front right
        {"Back", {x, y, -z}},  // rear right
        {"Left", {-x, y, -z}}, // rear left
    }};
    for (const Sensor& sensor : sensors) {
        GameObject& o =
            child(engine, std::string("Sensor") + sensor.tag, root, sensor.at, sensor.tag);
        o.addComponent<BoxCollider>(glm::vec3(s)).setTrigger(true);
    }
}

} // namespace

GameObject& CarTemplateBuilder::build(Engine& engine, const CarData& car) {
    GameObject* rootPtr = nullptr;
    engine.build([&] {
        GameObject& root = engine.createObject(car.name);
        rootPtr = &root;
        auto& rb = root.addComponent<RigidBody>(car.handling.mass);
        CarController::configureBody(rb, car.handling);
        auto& controller = root.addComponent<CarController>(car.handling);
        // Remembers the respawn volumes passed and fails the run on terrain.
        root.addComponent<RepositionCar>();
        auto& sound = root.addComponent<AudioSource>();
        sound.clip = ClipSynth::engineLoop();
        sound.loop = true;
        sound.volume = 0.6f;
        controller.engineSound = &sound;

        buildModel(engine, root, car);
        buildWheels(engine, root, controller, car);
        GameObject& lights = buildLights(engine, root, car);
        for (std::size_t i = 0; i < 2; ++i)
            controller.headlights.push_back(lights.child(i)->getComponent<Light>());
        const CarData::Look& l = car.look;
        child(engine, "BusLookAt", root, {l.width * 0.5f + 0.9f, 0.0f, l.length * 0.15f},
              "BusLookAt");
        GameObject& arrow =
            child(engine, "Arrow", root,
                  {0, l.groundClearance + l.bodyHeight + l.cabinHeight + 0.6f, 0}, "Arrow");
        arrow
            .addComponent<MeshRenderer>(CarMeshes::arrow(),
                                        lampMaterial({0.2f, 0.95f, 0.35f, 1.0f}, 1.0f))
            .castShadows = false;
        buildColliders(engine, root, car);
    });
    return *rootPtr;
}

VehicleTemplate CarTemplateBuilder::make(const CarData& car) {
    VehicleTemplate t;
    t.name = car.name;
    t.settings = car.handling;
    t.build = [car](Engine& engine) -> GameObject& { return build(engine, car); };
    return t;
}

} // namespace pb
