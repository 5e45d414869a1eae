#include "content/models/PropFactory.h"

#include "content/models/CarMeshes.h"
#include "content/models/PropShapes.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/HullCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>

namespace pb {
namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;

// The round and cut-corner props a car clips in passing: with the car body's own friction these
// let a glancing car slide past (a contact's friction is the product of both sides'), and
// bounce it back a little. Walls and buildings keep the usual grip: a car leant on one stays.
constexpr float kSlideFriction = 0.2f;
constexpr float kBounce = 0.3f;
// The tallest a kerb stands to the wheels: every car's body clears it on its springs.
constexpr float kMountableKerb = 0.08f;
// How far a ramp's sides run out for each metre they drop: about 48 degrees.
constexpr float kRampSideRun = 0.9f;

template <typename C> C& slippery(C& collider) {
    collider.friction = kSlideFriction;
    collider.restitution = kBounce;
    return collider;
}

GameObject& placed(Engine& e, const std::string& name, GameObject* parent, vec2 at, float heading) {
    GameObject& o = e.createObject(name, parent);
    o.transform().setLocalPosition({at.x, 0.0f, at.y});
    o.transform().setLocalRotation(PropFactory::yaw(heading));
    return o;
}

} // namespace

glm::quat PropFactory::yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), vec3(0.0f, 1.0f, 0.0f));
}

MeshRenderer& PropFactory::solid(Engine& e, const std::string& name, GameObject* parent,
                                 std::shared_ptr<const Mesh> mesh, vec3 pos, vec3 scale, vec4 color,
                                 const std::string& texture, vec2 tiling) {
    GameObject& o = e.createObject(name, parent);
    o.transform().setLocalPosition(pos);
    o.transform().setLocalScale(scale);
    Material m(color);
    m.texture = texture;
    m.textureScale = tiling;
    return o.addComponent<MeshRenderer>(std::move(mesh), m);
}

MeshRenderer& PropFactory::ground(Engine& e, const std::string& name, GameObject* parent, vec2 at,
                                  vec2 size, float heading, float lift, vec4 color,
                                  const std::string& texture, vec2 tiling) {
    auto& r = solid(e, name, parent, MeshFactory::plane(), {at.x, lift, at.y},
                    {size.x, 1.0f, size.y}, color, texture, tiling);
    r.gameObject().transform().setLocalRotation(yaw(heading));
    r.castShadows = false;
    return r;
}

MeshRenderer& PropFactory::bayMarking(Engine& e, GameObject* parent, vec2 at, float heading,
                                      float width, float length, vec4 color) {
    // The texture's closed end lies at the plane's -Z edge; turn it to face the heading.
    return ground(e, "BayMarking", parent, at, {width, length}, heading + 180.0f, 0.025f, color,
                  "bay", vec2(1.0f));
}

GameObject& PropFactory::cone(Engine& e, GameObject* parent, vec2 at) {
    return cone(e, parent, at, ConeShape{});
}

GameObject& PropFactory::cone(Engine& e, GameObject* parent, vec2 at, const ConeShape& shape) {
    GameObject& root = placed(e, "Cone", parent, at, 0.0f);
    if (shape.collides)
        slippery(root.addComponent<CylinderCollider>(0.225f, 0.75f, vec3(0, 0.375f, 0)));
    solid(e, "Base", &root, MeshFactory::box(), {0, 0.03f, 0}, {0.5f, 0.06f, 0.5f},
          {0.95f, 0.4f, 0.08f, 1});
    solid(e, "Body", &root, MeshFactory::cylinder(8), {0, shape.bodyLift, 0},
          {shape.bodyWidth, shape.bodyHeight, shape.bodyWidth}, {0.98f, 0.45f, 0.1f, 1});
    solid(e, "Band", &root, MeshFactory::cylinder(8), {0, shape.bandLift, 0},
          {shape.bandWidth, 0.12f, shape.bandWidth}, {0.95f, 0.95f, 0.95f, 1});
    return root;
}

GameObject& PropFactory::barrier(Engine& e, GameObject* parent, vec2 at, float heading) {
    // Three metres across its heading, like a road-works barrier facing the traffic.
    GameObject& root = placed(e, "Barrier", parent, at, heading);
    // Its ends are cut back, so a car that meets an end is turned past it.
    slippery(root.addComponent<HullCollider>(
        PropShapes::cutCornerBlock({3.0f, 0.4f}, 0.15f, 0.0f, 1.0f)));
    auto& board = solid(e, "Board", &root, MeshFactory::box(), {0, 0.65f, 0}, {3.0f, 0.45f, 0.12f},
                        {1, 1, 1, 1}, "stripes", {3, 1});
    board.material().smoothness = 0.5f;
    for (int side = -1; side <= 1; side += 2)
        solid(e, "Leg", &root, MeshFactory::box(), {static_cast<float>(side) * 1.3f, 0.3f, 0},
              {0.12f, 0.6f, 0.4f}, {0.3f, 0.3f, 0.32f, 1});
    return root;
}

namespace {

// The meshes of a parked car, made once per body style: the player's car meshes at the size of
// the parked car's collider.
struct ParkedCarMeshes {
    CarData::Look look;
    std::shared_ptr<const Mesh> body, glass, chassis, trim, tyre, rim, lamp;
};

CarData::Look parkedCarLook(int style) {
    static const char* const kStyles[] = {"sedan", "hatchback", "suv"};
    CarData::Look l;
    l.style = kStyles[style];
    l.width = 1.8f;
    l.length = 4.2f;
    l.groundClearance = 0.18f;
    l.bodyHeight = style == 2 ? 0.74f : 0.66f;
    l.cabinHeight = style == 2 ? 0.56f : 0.6f;
    l.cabinLength = style == 0 ? 0.46f : 0.56f;
    l.cabinOffset = style == 0 ? -0.04f : -0.08f;
    return l;
}

// With nothing drawing (`drawn` false, a headless run) only the look comes back, no meshes: the
// parked car's collider is its own box.
const ParkedCarMeshes& parkedCarMeshes(int style, bool drawn) {
    style = std::abs(style) % 3;
    if (!drawn) {
        static const std::array<ParkedCarMeshes, 3> kLooksOnly{
            {{parkedCarLook(0), {}, {}, {}, {}, {}, {}, {}},
             {parkedCarLook(1), {}, {}, {}, {}, {}, {}, {}},
             {parkedCarLook(2), {}, {}, {}, {}, {}, {}, {}}}};
        return kLooksOnly[static_cast<std::size_t>(style)];
    }
    // One cache for the process, while scenes are built on more than one thread (the first one
    // on a worker, each engine on its owner's): it is shared under a lock. Its entries stay
    // where they are as others are added, so the reference returned outlives the lock.
    static std::mutex mutex;
    static std::map<int, ParkedCarMeshes> cache;
    std::lock_guard<std::mutex> lock(mutex);
    if (auto it = cache.find(style); it != cache.end())
        return it->second;
    ParkedCarMeshes m;
    m.look = parkedCarLook(style);
    const CarData::Look& l = m.look;
    const CarMeshes::Wheels w{0.34f, 0.22f, 1.35f, -1.35f, 0.74f};
    m.body = CarMeshes::body(l, w);
    m.glass = CarMeshes::glass(l);
    m.chassis = CarMeshes::chassis(l, w);
    m.trim = CarMeshes::trim(l, w);
    m.tyre = CarMeshes::tyre(w.radius, w.width);
    m.rim = CarMeshes::rim(0, w.radius, w.width, 1.0f);
    m.lamp = CarMeshes::lamp({0.32f, 0.14f, 0.04f});
    return cache.emplace(style, std::move(m)).first->second;
}

} // namespace

GameObject& PropFactory::car(Engine& e, const std::string& name, GameObject* parent, vec2 at,
                             float heading, vec4 paint, bool trim) {
    GameObject& root = placed(e, name, parent, at, heading);
    // The body style follows the paint, so a row of parked cars is not all one model.
    const int style = static_cast<int>(paint.r * 7.0f + paint.g * 13.0f + paint.b * 17.0f);
    const ParkedCarMeshes& m = parkedCarMeshes(style, e.drawsFrames());
    const vec3 one(1.0f);
    auto& body = solid(e, "Body", &root, m.body, {0, 0, 0}, one, paint);
    body.material().smoothness = 0.75f;
    body.material().metallic = 0.3f;
    solid(e, "Chassis", &root, m.chassis, {0, 0, 0}, one, {0.12f, 0.12f, 0.13f, 1});
    solid(e, "Trim", &root, m.trim, {0, 0, 0}, one, vec4(vec3(paint) * 0.6f + 0.3f, 1.0f));
    auto& glass = solid(e, "Glass", &root, m.glass, {0, 0, 0}, one, {0.16f, 0.22f, 0.30f, 1});
    glass.material().smoothness = 0.95f;
    for (int side = -1; side <= 1; side += 2)
        for (int end = -1; end <= 1; end += 2) {
            GameObject& wheel = e.createObject("Wheel", &root);
            wheel.transform().setLocalPosition(
                {static_cast<float>(side) * 0.74f, 0.34f, static_cast<float>(end) * 1.35f});
            // The rim is made for the right-hand side; the left wheels are the same turned round.
            if (side < 0)
                wheel.transform().setLocalRotation(
                    glm::angleAxis(glm::radians(180.0f), vec3(0, 1, 0)));
            wheel.addComponent<MeshRenderer>(m.tyre, Material({0.07f, 0.07f, 0.07f, 1}));
            if (!trim)
                continue;
            auto& hub = solid(e, "Hub", &wheel, m.rim, {0, 0, 0}, one, {0.75f, 0.76f, 0.8f, 1});
            hub.material().metallic = 0.8f;
            hub.material().smoothness = 0.8f;
        }
    if (!trim)
        return root;
    const float lampY = m.look.groundClearance + m.look.bodyHeight * 0.7f;
    for (int side = -1; side <= 1; side += 2) {
        auto& head = solid(e, "Headlamp", &root, m.lamp,
                           {static_cast<float>(side) * 0.68f, lampY, 2.12f}, one, {1, 1, 0.95f, 1});
        head.material().emission = {0.9f, 0.9f, 0.8f, 0};
        auto& tail =
            solid(e, "Taillamp", &root, m.lamp, {static_cast<float>(side) * 0.68f, lampY, -2.12f},
                  one, {0.8f, 0.05f, 0.05f, 1});
        tail.material().emission = {0.5f, 0.02f, 0.02f, 0};
    }
    return root;
}

GameObject& PropFactory::parkedCar(Engine& e, GameObject* parent, vec2 at, float heading,
                                   vec4 paint) {
    GameObject& root = car(e, "ParkedCar", parent, at, heading, paint);
    root.addComponent<BoxCollider>(vec3(1.8f, 1.45f, 4.3f), vec3(0, 0.75f, 0));
    bayMarking(e, &root, {0, 0}, 0.0f, 2.6f, 5.2f, {0.95f, 0.95f, 0.95f, 1});
    return root;
}

GameObject& PropFactory::wall(Engine& e, GameObject* parent, vec2 at, float heading, vec2 size,
                              float height) {
    GameObject& root = placed(e, "Wall", parent, at, heading);
    root.addComponent<BoxCollider>(vec3(size.x, height, size.y), vec3(0, height * 0.5f, 0));
    solid(e, "Block", &root, MeshFactory::box(), {0, height * 0.5f, 0}, {size.x, height, size.y},
          {0.74f, 0.72f, 0.68f, 1}, "concrete", {std::max(size.x, size.y) / 3.0f, height / 3.0f});
    // A yellow-and-black band along the top, so a wall reads against the asphalt at night too.
    auto& band = solid(e, "Band", &root, MeshFactory::box(), {0, height - 0.1f, 0},
                       {size.x + 0.02f, 0.2f, size.y + 0.02f}, {0.95f, 0.8f, 0.15f, 1}, "stripes",
                       {std::max(size.x, size.y) / 1.5f, 1});
    band.material().emission = {0.15f, 0.12f, 0.02f, 0};
    return root;
}

GameObject& PropFactory::kerb(Engine& e, GameObject* parent, vec2 at, float heading, vec2 size,
                              float height) {
    GameObject& root = placed(e, "Kerb", parent, at, heading);
    // Bevelled on both sides, and no taller to the wheels than the lowest car's body clears:
    // the wheels climb the sloped faces, so a car at a crawl rolls over the kerb and one that
    // meets it at an angle runs along it instead of stopping dead. The stone is drawn at its
    // own height; the tyres sink several centimetres into its top.
    const float solidHeight = std::min(height, kMountableKerb);
    auto& collider = root.addComponent<HullCollider>(
        PropShapes::extruded(PropShapes::kerbProfile(size.x, solidHeight), size.y));
    collider.friction = kSlideFriction;
    solid(e, "Stone", &root,
          PropShapes::extrudedMesh(PropShapes::kerbProfile(size.x, height), size.y), {0, 0, 0},
          vec3(1.0f), {0.78f, 0.78f, 0.76f, 1}, "concrete", vec2(1.0f / 3.0f));
    return root;
}

GameObject& PropFactory::borderKerb(Engine& e, GameObject* parent, vec2 at, float heading,
                                    vec2 size, float height) {
    GameObject& root = kerb(e, parent, at, heading, size, height);
    // A wheel climbs any step its suspension reaches, so the stop is an unseen rail over the
    // stone, taller than any car's wheels and lower than its roof.
    constexpr float kRail = 1.0f;
    e.createObject("Edge", &root)
        .addComponent<BoxCollider>(vec3(size.x, kRail, size.y), vec3(0.0f, kRail * 0.5f, 0.0f));
    return root;
}

GameObject& PropFactory::ramp(Engine& e, GameObject* parent, vec2 at, float heading, vec2 size,
                              float height) {
    GameObject& root = placed(e, "Ramp", parent, at, heading);
    // A wedge whose deck runs from the ground at the near end to `height` at the far end. Its
    // sides slope down and out (steeper than a kerb, gentler than a wall) and are slippery: a
    // car that drives along a side at an angle slides off it or climbs onto the deck, and never
    // hangs with its body on a square edge and its wheels off the ground.
    const float bevel = kRampSideRun * height;
    root.addComponent<HullCollider>(PropShapes::rampWedge(size, height, bevel)).friction =
        kSlideFriction;
    solid(e, "Deck", &root, PropShapes::rampWedgeMesh(size, height, bevel), {0, 0, 0}, vec3(1.0f),
          {0.55f, 0.55f, 0.58f, 1}, "stripes", vec2(0.5f));
    return root;
}

GameObject& PropFactory::tree(Engine& e, GameObject* parent, vec2 at, float size) {
    GameObject& root = placed(e, "Tree", parent, at, 0.0f);
    // The trunk is solid: cars stop at it and the chase camera does not pass into it.
    slippery(
        root.addComponent<CylinderCollider>(0.175f * size, 1.8f * size, vec3(0, 0.9f * size, 0)));
    solid(e, "Trunk", &root, MeshFactory::cylinder(7), {0, 0.9f * size, 0},
          {0.35f * size, 1.8f * size, 0.35f * size}, {0.45f, 0.3f, 0.18f, 1});
    solid(e, "Crown", &root, MeshFactory::sphere(4, 7), {0, 2.9f * size, 0},
          {2.6f * size, 2.8f * size, 2.6f * size}, {0.30f, 0.58f, 0.27f, 1});
    solid(e, "Top", &root, MeshFactory::sphere(3, 6), {0, 4.1f * size, 0},
          {1.5f * size, 1.6f * size, 1.5f * size}, {0.36f, 0.66f, 0.3f, 1});
    return root;
}

MeshRenderer& PropFactory::post(Engine& e, const std::string& name, GameObject* parent, vec3 pos,
                                float width, float height, vec4 color, const std::string& texture,
                                vec2 tiling) {
    auto& r = solid(e, name, parent, MeshFactory::cylinder(10), pos, {width, height, width}, color,
                    texture, tiling);
    // The unit cylinder the mesh is, at the object's scale: as thick and tall as it is drawn.
    slippery(r.gameObject().addComponent<CylinderCollider>(0.5f, 1.0f));
    return r;
}

Light& PropFactory::lamp(Engine& e, GameObject* parent, vec2 at, float heading) {
    return lamp(e, parent, at, heading, LampShape{});
}

Light& PropFactory::lamp(Engine& e, GameObject* parent, vec2 at, float heading,
                         const LampShape& shape) {
    GameObject& root = placed(e, "Lamp", parent, at, heading);
    const float h = shape.height;
    // The pole is round to the car as it is drawn: a car that clips it is turned past it.
    slippery(root.addComponent<CylinderCollider>(shape.poleWidth * 0.5f, h, vec3(0, h * 0.5f, 0)));
    solid(e, "Pole", &root, MeshFactory::cylinder(8), {0, h * 0.5f, 0},
          {shape.poleWidth, h, shape.poleWidth}, {0.35f, 0.37f, 0.4f, 1});
    auto& head = solid(e, "Head", &root, MeshFactory::box(), {0, h, shape.reach},
                       {0.5f, 0.16f, shape.headLength}, {0.9f, 0.9f, 0.85f, 1});
    head.material().emission = {0.6f, 0.55f, 0.4f, 0};
    GameObject& bulb = e.createObject("Light", &root);
    bulb.transform().setLocalPosition({0, h - 0.2f, shape.reach + 0.1f});
    Light& l = bulb.addComponent<Light>();
    l.type = Light::Type::Point;
    l.color = {1.0f, 0.85f, 0.6f};
    l.intensity = shape.intensity;
    l.range = shape.range;
    return l;
}

GameObject& PropFactory::building(Engine& e, GameObject* parent, vec2 at, vec3 size, vec4 color) {
    GameObject& root = placed(e, "Building", parent, at, 0.0f);
    root.addComponent<BoxCollider>(size, vec3(0, size.y * 0.5f, 0));
    solid(e, "Walls", &root, MeshFactory::box(), {0, size.y * 0.5f, 0}, size, color, "concrete",
          {size.x / 6.0f, size.y / 4.0f});
    solid(e, "Roof", &root, MeshFactory::box(), {0, size.y + 0.15f, 0},
          {size.x + 0.4f, 0.3f, size.z + 0.4f}, {0.45f, 0.42f, 0.4f, 1});
    const int across = static_cast<int>(size.x / 3.8f);
    const int floors = static_cast<int>(size.y / 3.2f);
    for (int i = 0; i < across; ++i)
        for (int f = 0; f < floors; ++f)
            for (int side = -1; side <= 1; side += 2) {
                const float x = -size.x * 0.5f + 1.9f + static_cast<float>(i) * 3.8f;
                auto& w = solid(e, "Window", &root, MeshFactory::box(),
                                {x, 2.0f + static_cast<float>(f) * 3.2f,
                                 static_cast<float>(side) * (size.z * 0.5f + 0.05f)},
                                {2.2f, 1.6f, 0.1f}, {0.35f, 0.5f, 0.62f, 1});
                w.material().smoothness = 0.9f;
            }
    return root;
}

} // namespace pb
