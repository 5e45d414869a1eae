#include "content/scenes/BayBuilder.h"

#include "content/models/CarTemplateBuilder.h"
#include "content/models/PropFactory.h"
#include "content/scenes/PassengerBuilder.h"
#include "effects/ParkingAnimationScript.h"
#include "effects/RotateThis.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/LevelCompleteParticles.h"
#include "parking/BayCameraFocus.h"
#include "parking/ParkingHandler.h"
#include "platform/Minimap.h"

#include <algorithm>

namespace pb {
namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;

constexpr float kStopHeight = 0.5f; // catches every car's body, under its lights
constexpr float kStopDepth = 0.3f;

// Markings are drawn unlit, so white, red and green read the same by day and by night.
MeshRenderer& marking(MeshRenderer& r) {
    r.material().unlit = true;
    r.material().setColor("_Color", ParkingHandler::kWhite);
    return r;
}

// The entrance arrows' warm yellow, unlike any of the markings' three colours.
const vec4 kEntranceYellow{1.0f, 0.85f, 0.2f, 1.0f};

// Drawn unlit, so the arrow reads at night too.
MeshRenderer& arrowPaint(MeshRenderer& r) {
    r.material().unlit = true;
    r.material().transparent = true;
    return r;
}

// Made last of a bay's children, so the children the passenger sequences address by number
// keep their places.
void entranceArrow(Engine& e, GameObject& root, const LevelBay& b) {
    // The arrow texture points to v = 0, which a plane at heading 0 lays towards +z: into the bay.
    auto& arrow = arrowPaint(PropFactory::ground(e, "Entrance", &root, BayBuilder::entranceAt(b),
                                                 BayBuilder::kEntranceSize, 0.0f, 0.03f,
                                                 kEntranceYellow, "entrance", vec2(1.0f)));
    root.getComponent<ParkingHandler>()->parts.entrance = &arrow.gameObject();
}

// The bay's root with its volume and handler, and the two markings the handler colours.
GameObject& base(Engine& e, GameObject& level, const std::string& name, const LevelBay& b,
                 bool parking) {
    GameObject& root = e.createObject(name, &level);
    root.transform().setLocalPosition({b.position.x, 0.0f, b.position.y});
    root.transform().setLocalRotation(PropFactory::yaw(b.heading));
    const vec2 volume = BayBuilder::volumeSize(b);
    root.addComponent<BoxCollider>(vec3(volume.x, BayBuilder::kVolumeHeight, volume.y),
                                   vec3(0, BayBuilder::kVolumeHeight * 0.5f, 0))
        .setTrigger(true);
    auto& handler = root.addComponent<ParkingHandler>();
    handler.isParkingLevel = parking;
    handler.isPickAndDropLevel = !parking;
    root.addComponent<BayCameraFocus>();

    MeshRenderer& outline =
        marking(PropFactory::bayMarking(e, &root, {0, 0}, 0.0f, b.width, b.length, vec4(1.0f)));
    outline.gameObject().name = "Outline";
    // The chevrons' texture runs with v towards the open end, so scrolling v moves them in.
    auto& chevrons = marking(PropFactory::ground(e, "Chevrons", &root, {0, 0.2f},
                                                 {b.width * 0.55f, b.length * 0.7f}, 0.0f, 0.03f,
                                                 vec4(1.0f), "chevrons", {1, 3}));
    chevrons.material().transparent = true;
    chevrons.gameObject().addComponent<ParkingAnimationScript>();
    handler.parts.markers = {&outline, &chevrons};
    return root;
}

// A low concrete block across the closed end, its face just inside the end line, so a car
// driven in nose first stops with its nose inside the markings instead of rolling through.
void stopBlock(Engine& e, GameObject& bay, const LevelBay& b) {
    GameObject& block = e.createObject("StopBlock", &bay);
    block.transform().setLocalPosition({0, 0.0f, b.length * 0.5f - 0.05f + kStopDepth * 0.5f});
    block.addComponent<BoxCollider>(vec3(b.width - 0.4f, kStopHeight, kStopDepth),
                                    vec3(0, kStopHeight * 0.5f, 0));
    PropFactory::solid(e, "Block", &block, MeshFactory::box(), {0, kStopHeight * 0.5f, 0},
                       {b.width - 0.4f, kStopHeight, kStopDepth}, {1, 1, 1, 1}, "stripes",
                       {b.width / 1.2f, 1});
}

void sign(Engine& e, GameObject& bay, const LevelBay& b) {
    GameObject& post = e.createObject("Sign", &bay);
    // Over the closed end, where it marks the bay from afar without standing over the car.
    post.transform().setLocalPosition({0, 3.0f, b.length * 0.5f + 0.3f});
    post.addComponent<RotateThis>().speed = 1.5f;
    auto& board = PropFactory::solid(e, "Board", &post, MeshFactory::box(), vec3(0),
                                     {0.9f, 0.9f, 0.06f}, vec4(1.0f), "parking");
    board.material().unlit = true;
    board.castShadows = false;
}

ParticleSystem& sparkle(Engine& e, GameObject& parent, vec3 p) {
    GameObject& o = e.createObject("Celebration", &parent);
    o.transform().setLocalPosition(p);
    auto& ps = o.addComponent<ParticleSystem>();
    ps.loop = true;
    ps.playOnCreated = true;
    // A light spray at the far corners that leaves the view of the bay clear.
    ps.emissionRate = 14.0f;
    ps.startSpeed = 2.5f;
    ps.gravity = 3.0f;
    ps.lifetime = 1.2f;
    ps.size = 0.22f;
    ps.startColor = {1.0f, 0.9f, 0.3f, 1.0f};
    ps.endColor = {1.0f, 0.3f, 0.6f, 0.0f};
    o.setActive(false);
    return ps;
}

void celebration(Engine& e, GameObject& bay, const LevelBay& b) {
    GameObject& party = e.createObject("CelebrationVolume", &bay);
    auto& box = party.addComponent<BoxCollider>(vec3(b.width, 2.0f, b.length), vec3(0, 1.0f, 0));
    box.setTrigger(true);
    auto& particles = party.addComponent<LevelCompleteParticles>();
    for (int side = -1; side <= 1; side += 2)
        particles.particles.push_back(
            &sparkle(e, party, {static_cast<float>(side) * b.width * 0.5f, 0.2f, b.length * 0.5f})
                 .gameObject());
}

// Where a parked car's door is: beside its right flank, a little ahead of the bay's centre.
vec3 door(const LevelBay& b, float out) {
    return {b.width * 0.5f + out, 0.0f, b.length * 0.12f};
}

// A camera beside and behind the door, looking at it, switched off.
Camera& view(Engine& e, GameObject& bay, const std::string& name, const LevelBay& b, bool night) {
    GameObject& o = e.createObject(name, &bay);
    const vec3 at = door(b, 1.6f);
    o.transform().setLocalPosition(at + vec3(5.0f, 2.6f, -6.0f));
    o.transform().lookAt(bay.transform().transformPoint(at + vec3(0, 0.9f, 0)));
    Camera& cam = o.addComponent<Camera>();
    cam.fieldOfView = 50.0f;
    cam.nightLook = night;
    o.setActive(false);
    return cam;
}

// The passenger's group under `bay`, with the figure in it, both stored in the bay's slots.
GameObject& group(Engine& e, GameObject& bay, const std::string& name, vec3 at, float heading,
                  const PassengerBuilder::Look& look) {
    GameObject& g = e.createObject(name, &bay);
    GameObject& figure = PassengerBuilder::figure(e, g, at, look, BayBuilder::kPassengerSpeed);
    figure.transform().setLocalRotation(PropFactory::yaw(heading));
    BaySlots& parts = bay.getComponent<ParkingHandler>()->parts;
    parts.passengerGroup = &g;
    parts.passenger = &figure;
    return g;
}

} // namespace

LevelBay BayBuilder::fitted(const LevelBay& bay, vec2 footprint) {
    LevelBay out = bay;
    out.width = std::max(bay.width, footprint.x + 2.0f * kSideClearance);
    out.length = std::max(bay.length, footprint.y + kEndClearance);
    // The closed end stays where it is; the bay grows back towards its entry.
    const vec3 back = PropFactory::yaw(bay.heading) * vec3(0, 0, -1);
    const float grow = (out.length - bay.length) * 0.5f;
    out.position += vec2(back.x, back.z) * grow;
    return out;
}

vec2 BayBuilder::volumeSize(const LevelBay& bay) {
    const float inset = 2.0f * CarTemplateBuilder::kSensorSize;
    return {bay.width - inset, bay.length - inset};
}

vec2 BayBuilder::entranceAt(const LevelBay& bay) {
    return {0.0f, -(bay.length * 0.5f + 0.15f + kEntranceSize.y * 0.5f)};
}

vec2 BayBuilder::entranceOnGround(const LevelBay& bay) {
    const vec2 local = entranceAt(bay);
    const vec3 world = PropFactory::yaw(bay.heading) * vec3(local.x, 0.0f, local.y);
    return bay.position + vec2(world.x, world.z);
}

void BayBuilder::markEntrance(Minimap& map, GameObject& bay) {
    const BaySlots* parts = ParkingHandler::partsOf(&bay);
    if (!parts || !parts->entrance)
        return;
    // Beyond the ground arrow, clear of the bay's own marker, and in the ground arrow's yellow
    // (a blue one would pass for the player's arrow).
    const vec3 at = parts->entrance->transform().localPosition() - vec3(0, 0, 1.5f);
    map.addEntranceMarker(bay, at, kEntranceYellow);
}

GameObject& BayBuilder::parkingBay(Engine& engine, GameObject& level, const LevelBay& bay,
                                   bool /*night*/) {
    GameObject& root = base(engine, level, "Bay", bay, true);
    sign(engine, root, bay);
    stopBlock(engine, root, bay);
    celebration(engine, root, bay);
    entranceArrow(engine, root, bay);
    return root;
}

GameObject& BayBuilder::pickUpPoint(Engine& engine, GameObject& level, const LevelBay& bay,
                                    bool night) {
    GameObject& root = base(engine, level, "PickUpPoint", bay, false);
    // The passenger waits facing the bay, at a little stop beside it.
    const vec3 stand = door(bay, kWaitingDistance);
    group(engine, root, "WaitingPassenger", stand, -90.0f, {});
    root.getComponent<ParkingHandler>()->parts.view =
        &view(engine, root, "BoardingView", bay, night);
    sign(engine, root, bay);
    stopBlock(engine, root, bay);
    PropFactory::ground(engine, "Stop", &root, {stand.x + 0.4f, stand.z}, {1.8f, 2.4f}, 0.0f, 0.03f,
                        {0.75f, 0.75f, 0.72f, 1}, "concrete", vec2(1.0f));
    entranceArrow(engine, root, bay);
    return root;
}

GameObject& BayBuilder::dropPoint(Engine& engine, GameObject& level, const LevelBay& bay,
                                  bool night) {
    GameObject& root = base(engine, level, "DropPoint", bay, false);
    // The passenger who boarded at the pick-up point.
    GameObject& arriving = group(engine, root, "ArrivingPassenger", door(bay, 0.5f), 90.0f, {});
    arriving.setActive(false);
    BaySlots& parts = root.getComponent<ParkingHandler>()->parts;
    parts.view = &view(engine, root, "DropView", bay, night);
    GameObject& spot = engine.createObject("Spot", &root);
    parts.spot = &spot;
    spot.transform().setLocalPosition(door(bay, kWaitingDistance + 1.5f) + vec3(0, 0, 1.0f));
    sign(engine, root, bay);
    stopBlock(engine, root, bay);
    celebration(engine, root, bay);
    entranceArrow(engine, root, bay);
    root.setActive(false);
    return root;
}

} // namespace pb
