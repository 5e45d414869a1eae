/*
 * Assembles a complete car under one root object: physics body and controller first, then model,
 * wheels, lamps, markers, colliders and sounds. All sizes and places come from the car's look and
 * handling data, with +z ahead and +x to the right. Pointers to the parts are stored in the
 * controller's slots while they are made, so later code need not search for them. The model and
 * the lamps can also be built alone, and the model can receive its meshes in a later step.
 */
#include "content/models/CarTemplateBuilder.h"

#include "content/models/CarMeshes.h"
#include "content/models/PropShapes.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HullCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/ImpactFeedback.h"
#include "gameplay/RepositionCar.h"
#include "gameplay/SensorCorners.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSlots.h"

#include <algorithm>
#include <array>

namespace pb {
namespace {

const glm::vec4 kChassisColour{0.12f, 0.12f, 0.13f, 1.0f};
const glm::vec4 kGlassColour{0.16f, 0.22f, 0.30f, 1.0f};
const glm::vec4 kTyreColour{0.07f, 0.07f, 0.07f, 1.0f};

GameObject& makeChild(Engine& engine, const std::string& name, GameObject& parent,
                      glm::vec3 at = glm::vec3(0.0f), const std::string& tag = "") {
    GameObject& o = engine.createObject(name, &parent);
    o.transform().setLocalPosition(at);
    if (!tag.empty())
        o.tag = tag;
    return o;
}

// A null mesh is accepted, so that an object can have its material now and its shape later or not
// at all. The reference returned lets the caller go on adjusting the material.
MeshRenderer& renderer(GameObject& o, std::shared_ptr<const Mesh> mesh, glm::vec4 colour) {
    Material m(colour);
    return o.addComponent<MeshRenderer>(std::move(mesh), m);
}

Material lampMaterial(glm::vec4 colour, float glow) {
    Material m(colour);
    // A glow above 1 pushes the emission past the plain colour: the brake lamps' red of 1 with
    // glow 3 gives 3.
    m.emission = colour * glow;
    m.unlit = true;
    return m;
}

} // namespace

// Creates every object and material with an empty renderer first, then leaves the shapes to
// fitModelMeshes(). Having one place that assigns meshes means a model built without them ends up
// the same once it is fitted.
GameObject& CarTemplateBuilder::buildModel(Engine& engine, GameObject& root, const CarData& car,
                                           CarSlots* slots, bool withMeshes) {
    const CarData::Look& look = car.look;
    GameObject& model = makeChild(engine, "Model", root);
    renderer(makeChild(engine, "Chassis", model), nullptr, kChassisColour);
    auto& glass = renderer(makeChild(engine, "Glass", model), nullptr, kGlassColour);
    glass.material().smoothness = 0.9f;
    // Trim and Body sit one level deeper than Chassis and Glass; fitModelMeshes() looks them up
    // along the same path and by the same names, so a rename must be made in both.
    GameObject& paint = makeChild(engine, "Paint", model);
    renderer(makeChild(engine, "Trim", paint), nullptr, look.candyColor);
    auto& body = renderer(makeChild(engine, "Body", paint), nullptr, look.color);
    // The body carries both paint colours: the main one as its base colour and the second as a
    // named material property.
    body.material().setColor("_CandyColor", look.candyColor);
    body.material().metallic = 0.35f;
    body.material().smoothness = 0.7f;
    if (slots)
        slots->body = &body;
    if (withMeshes)
        fitModelMeshes(model, car);
    return model;
}

void CarTemplateBuilder::fitModelMeshes(GameObject& model, const CarData& car) {
    const CarData::Look& look = car.look;
    const CarMeshes::Wheels wheels = CarMeshes::Wheels::of(car.handling);
    // Skips a part that is not found or has no renderer, so a model lacking some of these children
    // is still fitted as far as possible.
    const auto fit = [](GameObject* part, std::shared_ptr<const Mesh> mesh) {
        if (auto* r = part ? part->getComponent<MeshRenderer>() : nullptr)
            r->mesh = std::move(mesh);
    };
    fit(model.findChild("Chassis"), CarMeshes::chassis(look, wheels));
    fit(model.findChild("Glass"), CarMeshes::glass(look));
    if (GameObject* paint = model.findChild("Paint")) {
        fit(paint->findChild("Trim"), CarMeshes::trim(look, wheels));
        fit(paint->findChild("Body"), CarMeshes::body(look, wheels));
    }
}

namespace {

// With nothing drawing (a headless run) the renderers are made without meshes: the physics needs
// the colliders alone, and the wheels' and lamps' objects still carry what the game toggles.
void buildWheels(Engine& engine, GameObject& root, CarController& controller, const CarData& car) {
    const CarSettings& s = car.handling;
    const bool drawn = engine.drawsFrames();
    GameObject& wheels = makeChild(engine, "Wheels", root, glm::vec3(0.0f), "Wheels");
    controller.parts.wheels = &wheels;
    static const std::array<const char*, CarSlots::kWheels> kNames{"WheelFL", "WheelFR", "WheelRL",
                                                                   "WheelRR"};
    // One tyre mesh is shared by all the wheels, while rims are made per wheel because their outer
    // face depends on the side.
    const auto tyre = drawn ? CarMeshes::tyre(s.wheelRadius, s.wheelWidth) : nullptr;
    for (int w = 0; w < CarSlots::kWheels; ++w) {
        // The wheel hangs below its connection point by the spring's rest length: a connection at
        // height 0.5 with a rest length of 0.3 puts the wheel's centre at 0.2.
        const glm::vec3 rest = s.wheelConnection(w) - glm::vec3(0, s.suspensionRestLength, 0);
        GameObject& wheel = makeChild(engine, kNames[w], wheels, rest);
        renderer(wheel, tyre, kTyreColour);
        // Relies on the order of kNames: even indices are left wheels (-1), odd ones right (+1).
        const float side = (w % 2 == 0) ? -1.0f : 1.0f;
        for (int r = 0; r < CarMeshes::kRimVariants; ++r) {
            GameObject& rim = makeChild(engine, "Rim" + std::to_string(r), wheel);
            auto& mr = renderer(
                rim, drawn ? CarMeshes::rim(r, s.wheelRadius, s.wheelWidth, side) : nullptr,
                CarMeshes::rimColor(r));
            mr.material().metallic = 0.8f;
            // Switches the renderer and not the object; all variants exist from the start, so
            // changing rims only means enabling another one.
            mr.setEnabled(r == 0);
            // Pushed in variant order, so rims[w][3] is variant 3 of wheel w.
            controller.parts.rims[static_cast<std::size_t>(w)].push_back(&mr);
        }
        // Kept in the same order as kNames and wheelConnection(), so an index means the same wheel
        // in each.
        controller.wheelVisuals.push_back(&wheel);
    }
}

} // namespace

CarLamps CarTemplateBuilder::buildLights(Engine& engine, GameObject& root, const CarData& car) {
    const CarData::Look& l = car.look;
    const float W = l.width, L = l.length, y0 = l.groundClearance, h = l.bodyHeight;
    GameObject& lights = makeChild(engine, "Lights", root, glm::vec3(0.0f), "Lights");
    CarLamps lamps{&lights};
    // `slot` is the address of a field in `lamps`, so one table row both describes a lamp and says
    // where its object is stored. The table must therefore not be used after `lamps` is returned.
    struct Lamp {
        const char* name;
        GameObject** slot;
        glm::vec3 at;
        glm::vec3 size;
        glm::vec4 colour;
        float glow;
    };
    // Lamps are centred 2 cm beyond the ends of the car, half of the main lamps' 4 cm depth: a car
    // 4.2 long has them at z = 2.12 and -2.12.
    const float frontZ = L * 0.5f + 0.02f, backZ = -L * 0.5f - 0.02f;
    // With width 1.8, clearance 0.2 and body height 0.6 the headlights sit at x = 0.68 either side
    // and y = 0.62.
    const float headX = W * 0.5f - 0.22f, lampY = y0 + h * 0.7f;
    // One lamp a line: name, slot, place, size, colour, glow.
    // clang-format off
    const std::array<Lamp, 8> kLamps{{
        {"HeadlightL",  &lamps.head[0],  {-headX, lampY, frontZ}, {0.32f, 0.14f, 0.04f}, {1, 0.97f, 0.85f, 1}, 2},
        {"HeadlightR",  &lamps.head[1],  {headX, lampY, frontZ},  {0.32f, 0.14f, 0.04f}, {1, 0.97f, 0.85f, 1}, 2},
        {"BrakeLightL", &lamps.brake[0], {-headX, lampY, backZ},  {0.30f, 0.12f, 0.04f}, {1, 0.05f, 0.05f, 1}, 3},
        {"BrakeLightR", &lamps.brake[1], {headX, lampY, backZ},   {0.30f, 0.12f, 0.04f}, {1, 0.05f, 0.05f, 1}, 3},
        {"TailLightL",  &lamps.tail[0],  {-headX + 0.05f, lampY - 0.14f, backZ}, {0.2f, 0.08f, 0.04f}, {0.7f, 0.05f, 0.05f, 1}, 1},
        {"TailLightR",  &lamps.tail[1],  {headX - 0.05f, lampY - 0.14f, backZ},  {0.2f, 0.08f, 0.04f}, {0.7f, 0.05f, 0.05f, 1}, 1},
        {"FogLightL",   &lamps.fog[0],   {-W * 0.3f, y0 + 0.12f, frontZ + 0.04f}, {0.14f, 0.08f, 0.03f}, {1, 0.8f, 0.4f, 1}, 1.5f},
        {"FogLightR",   &lamps.fog[1],   {W * 0.3f, y0 + 0.12f, frontZ + 0.04f},  {0.14f, 0.08f, 0.03f}, {1, 0.8f, 0.4f, 1}, 1.5f},
    }};
    // clang-format on
    for (const Lamp& lamp : kLamps) {
        GameObject& o = makeChild(engine, lamp.name, lights, lamp.at);
        *lamp.slot = &o;
        o.addComponent<MeshRenderer>(engine.drawsFrames() ? CarMeshes::lamp(lamp.size) : nullptr,
                                     lampMaterial(lamp.colour, lamp.glow));
        // The slot's address tells the headlights from the other lamps; only these two get a beam.
        if (lamp.slot == &lamps.head[0] || lamp.slot == &lamps.head[1]) {
            // The headlights shine ahead, slightly down.
            o.transform().setLocalRotation(glm::angleAxis(glm::radians(6.0f), glm::vec3(1, 0, 0)));
            auto& light = o.addComponent<Light>();
            light.type = Light::Type::Spot;
            light.color = {1.0f, 0.96f, 0.85f};
        }
        // Deactivating the object hides the lamp and its beam together, so whoever wants a lamp
        // lit has to activate its object.
        o.setActive(false);
    }
    return lamps;
}

namespace {

void buildColliders(Engine& engine, GameObject& root, const CarData& car) {
    const CarData::Look& l = car.look;
    const float top = l.groundClearance + l.bodyHeight + l.cabinHeight;
    GameObject& body = makeChild(engine, "BodyCollider", root, glm::vec3(0.0f), "PlayerCar");
    // The footprint's box with its four corners cut back, as the drawn body's are rounded: a
    // corner that clips a post or a barrier's end slides off it instead of catching on it. The
    // physics rounds a hull with a skin of about a centimetre, so the underside is lifted by
    // more than that: the heaviest cars sit on their springs with the body closer than that to
    // the ground.
    constexpr float kSkin = 0.025f;
    // A cut of zero means square corners, for which a plain box is enough. The box spans from the
    // ground clearance to the roof, hence its centre halfway between the two; only the hull is
    // lifted by kSkin.
    if (const float cut = CarTemplateBuilder::cornerCut(l); cut > 0.0f)
        body.addComponent<HullCollider>(
            PropShapes::cutCornerBlock({l.width, l.length}, cut, l.groundClearance + kSkin, top));
    else
        body.addComponent<BoxCollider>(glm::vec3(l.width, top - l.groundClearance, l.length),
                                       glm::vec3(0, (top + l.groundClearance) * 0.5f, 0));
    // One small sensor inside each corner of the footprint: all four lie inside a convex bay
    // only when the whole footprint does.
    const float s = CarTemplateBuilder::kSensorSize;
    // Moves each sensor in by half its own size, so its outer faces are flush with the footprint:
    // at width 1.8 the centre is at 0.84 and the outer face at 0.9.
    const float x = l.width * 0.5f - s * 0.5f, z = l.length * 0.5f - s * 0.5f;
    const float y = l.groundClearance + l.bodyHeight * 0.5f;
    // Made going round the car from the front left; the corners come from the shared table.
    for (const char* tag : {"Front", "Right", "Back", "Left"}) {
        // The result is dereferenced unchecked, so each tag in this loop must exist in the shared
        // table.
        const SensorCorner& c = *sensorCorner(tag);
        const glm::vec3 at{c.across * x, y, c.along * z};
        GameObject& o = makeChild(engine, std::string("Sensor") + tag, root, at, tag);
        // As a trigger the sensor reports overlaps without pushing anything away.
        o.addComponent<BoxCollider>(glm::vec3(s)).setTrigger(true);
    }
}

} // namespace

float CarTemplateBuilder::cornerCut(const CarData::Look& look) {
    // A bus is square-cornered, and its long body swings wide enough without sliding.
    if (look.style == "bus")
        return 0.0f;
    // Cars narrower than 1.5 get a smaller cut, so that at least 60% of the width stays flat at
    // each end: 1.4 wide gives 0.28, 1.8 gives the full 0.3.
    return std::min(kCornerCut, look.width * 0.2f);
}

GameObject& CarTemplateBuilder::build(Engine& engine, const CarData& car) {
    GameObject* rootPtr = nullptr;
    // The lambda works on locals by reference and sets rootPtr, which is read straight after, so
    // this relies on the engine running it before build() returns.
    engine.build([&] {
        GameObject& root = engine.createObject(car.name);
        rootPtr = &root;
        auto& rb = root.addComponent<RigidBody>(car.handling.mass);
        CarController::configureBody(rb, car.handling);
        auto& controller = root.addComponent<CarController>(car.handling);
        // Remembers the respawn volumes passed and fails the run on terrain.
        root.addComponent<RepositionCar>();
        // Knocks against solid things: a thud and a short buzz.
        auto& impact = root.addComponent<ImpactFeedback>();
        auto& sound = root.addComponent<AudioSource>();
        sound.clip = ClipSynth::engineLoop();
        sound.loop = true;
        sound.volume = 0.6f;
        controller.engineSound = &sound;

        CarSlots& parts = controller.parts;
        const bool drawn = engine.drawsFrames();
        // The root's children are created in the order Model, Wheels, Lights, BusLookAt, Arrow,
        // BodyCollider, the four sensors, ImpactSound. Some are found by index, so a new child
        // belongs at the end.
        buildModel(engine, root, car, &parts, drawn);
        buildWheels(engine, root, controller, car);
        parts.lamps = buildLights(engine, root, car);
        // Must follow buildLights(), which fills lamps.head and gives both headlights their Light.
        for (GameObject* headlight : parts.lamps.head)
            controller.headlights.push_back(headlight->getComponent<Light>());
        const CarData::Look& l = car.look;
        // Stands 0.9 out from the right side and 15% of the length ahead of the middle: a bus 2.5
        // wide and 12 long has it at x = 2.15, z = 1.8.
        parts.busLookAt = &makeChild(engine, "BusLookAt", root,
                                     {l.width * 0.5f + 0.9f, 0.0f, l.length * 0.15f}, "BusLookAt");
        // Floats 0.6 above the roof, whose height is the same sum as the top of the body collider.
        GameObject& arrow =
            makeChild(engine, "Arrow", root,
                      {0, l.groundClearance + l.bodyHeight + l.cabinHeight + 0.6f, 0}, "Arrow");
        parts.arrow = &arrow;
        arrow
            .addComponent<MeshRenderer>(drawn ? CarMeshes::arrow() : nullptr,
                                        lampMaterial({0.2f, 0.95f, 0.35f, 1.0f}, 1.0f))
            .castShadows = false;
        buildColliders(engine, root, car);
        // The knock's own source, after the parts the game finds by child index.
        auto& thud = makeChild(engine, "ImpactSound", root).addComponent<AudioSource>();
        thud.clip = ClipSynth::thud();
        impact.thudSound = &thud;
    });
    return *rootPtr;
}

VehicleTemplate CarTemplateBuilder::make(const CarData& car) {
    VehicleTemplate t;
    t.name = car.name;
    t.settings = car.handling;
    // Captures the car by value, so the template stays usable after the caller's data is gone. The
    // return type has to be written out: a deduced one would drop the reference and try to copy
    // the object.
    t.build = [car](Engine& engine) -> GameObject& { return build(engine, car); };
    return t;
}

} // namespace pb
