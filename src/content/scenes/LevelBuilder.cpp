/*
 * Every position in the level data is a point on the ground, and one helper places objects from
 * it, so spawn, gates, verges and respawns share the same axes. The gates take two passes: the
 * first creates them and turns each to the way the car arrives, the second links each to its
 * successor, which must already exist. The bay is built between the passes, since the last gate
 * points to it. What the game needs later is written into the LevelLayout on the root along the
 * way, and the root is switched off last.
 */
#include "content/scenes/LevelBuilder.h"

#include "content/models/PropFactory.h"
#include "content/scenes/BayBuilder.h"
#include "content/scenes/FailZone.h"
#include "effects/OffsetTransition.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/CheckPoint.h"
#include "gameplay/LevelLayout.h"

#include <cmath>

namespace pb {
namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;

const vec4 kTargetYellow{1.0f, 0.82f, 0.15f, 1.0f};

// The level's 2D points lie in the ground plane: `p.y` becomes the local Z, and `lift` is the
// height. The pose is relative to `parent`, so children of the result can be laid out as if it
// stood at the origin facing +Z.
GameObject& at(Engine& e, const std::string& name, GameObject& parent, vec2 p, float heading,
               float lift = 0.0f) {
    GameObject& o = e.createObject(name, &parent);
    o.transform().setLocalPosition({p.x, lift, p.y});
    o.transform().setLocalRotation(PropFactory::yaw(heading));
    return o;
}

BoxCollider& trigger(GameObject& o, vec3 size, vec3 centre) {
    auto& box = o.addComponent<BoxCollider>(size, centre);
    box.setTrigger(true);
    return box;
}

// Heading in degrees from `from` towards `to` (0 facing +Z, 90 facing +X).
float headingTowards(vec2 from, vec2 to) {
    const vec2 d = to - from;
    // Two points less than 0.001 apart give no usable direction, so the heading falls back to 0.
    // This covers a first checkpoint placed right on the spawn.
    if (glm::dot(d, d) < 1e-6f)
        return 0.0f;
    // The x difference goes first, which measures the angle from +Z instead of +X: from (0, 0) to
    // (5, 0) is atan2(5, 0), so 90 degrees.
    return glm::degrees(std::atan2(d.x, d.y));
}

GameObject& gate(Engine& e, GameObject& level, int number, vec2 p, float heading) {
    GameObject& g = at(e, "Checkpoint " + std::to_string(number), level, p, heading);
    // Half the box's height is its centre, so it stands on the ground and reaches 3 up, across the
    // full width between the posts.
    trigger(g, {LevelBuilder::kGateWidth, 3.0f, 1.5f}, {0, 1.5f, 0});
    g.addComponent<CheckPoint>();
    const float half = LevelBuilder::kGateWidth * 0.5f;
    // The posts are solid while the gate shows (a passed gate goes with its posts).
    for (int side = -1; side <= 1; side += 2)
        PropFactory::post(e, "Post", &g, {static_cast<float>(side) * half, 1.5f, 0}, 0.3f, 3.0f,
                          {1, 1, 1, 1}, "stripes", {1, 4});
    auto& banner = PropFactory::solid(e, "Banner", &g, MeshFactory::box(), {0, 3.0f, 0},
                                      {LevelBuilder::kGateWidth, 0.5f, 0.15f}, kTargetYellow);
    banner.material().emission = {0.5f, 0.4f, 0.05f, 0};
    PropFactory::ground(e, "Line", &g, {0, 0}, {LevelBuilder::kGateWidth, 0.5f}, 0.0f, 0.03f,
                        {1, 1, 1, 0.9f}, "checker", {6, 1});
    return g;
}

// The object's origin is at ground level in the middle of the area, so the collider and both boxes
// are raised by about half their height to stand on the ground.
void verge(Engine& e, GameObject& level, const LevelArea& a) {
    GameObject& o = at(e, "Verge", level, a.position, a.heading);
    o.tag = "Terrain";
    constexpr float kHeight = 0.45f;
    o.addComponent<BoxCollider>(vec3(a.size.x, kHeight, a.size.y), vec3(0, kHeight * 0.5f, 0));
    // The kerb's top is at 0.41 and the grass reaches 0.45. With the grass also drawn in by 0.2 on
    // each side, the two tops never share a plane and the kerb shows as a rim.
    PropFactory::solid(e, "Kerb", &o, MeshFactory::box(), {0, kHeight * 0.5f - 0.02f, 0},
                       {a.size.x, kHeight - 0.04f, a.size.y}, {0.78f, 0.78f, 0.76f, 1});
    PropFactory::solid(e, "Grass", &o, MeshFactory::box(), {0, kHeight * 0.5f, 0},
                       {a.size.x - 0.4f, kHeight, a.size.y - 0.4f}, {1, 1, 1, 1}, "grass",
                       a.size / 4.0f);
    // The narrower side decides whether a tree fits and how large it is: 6 gives 0.75, and from
    // 11.2 upwards it stays at 1.4. The tree is then moved up to stand on the grass.
    const float span = std::min(a.size.x, a.size.y);
    if (span >= 6.0f)
        PropFactory::tree(e, &o, {0, 0}, std::min(1.4f, span / 8.0f))
            .transform()
            .setLocalPosition({0.0f, kHeight, 0.0f});
}

// Picks the prop by the `kind` text; a kind that matches no branch builds nothing and reports
// nothing. Only the fields passed in a branch count, so a cone's heading has no effect. A building
// takes no heading when made and is turned afterwards. A lamp is built by day too, with `night`
// only switching what lamp() returns.
void obstacle(Engine& e, GameObject& level, const LevelObstacle& o, bool night) {
    if (o.kind == "cone")
        PropFactory::cone(e, &level, o.position);
    else if (o.kind == "barrier")
        PropFactory::barrier(e, &level, o.position, o.heading);
    else if (o.kind == "car")
        PropFactory::parkedCar(e, &level, o.position, o.heading, o.color);
    else if (o.kind == "wall")
        PropFactory::wall(e, &level, o.position, o.heading, o.size, o.height);
    else if (o.kind == "kerb")
        PropFactory::kerb(e, &level, o.position, o.heading, o.size, o.height);
    else if (o.kind == "ramp")
        PropFactory::ramp(e, &level, o.position, o.heading, o.size, o.height);
    else if (o.kind == "building")
        PropFactory::building(e, &level, o.position, {o.size.x, o.height, o.size.y}, o.color)
            .transform()
            .setLocalRotation(PropFactory::yaw(o.heading));
    else if (o.kind == "lamp")
        PropFactory::lamp(e, &level, o.position, o.heading).setEnabled(night);
}

// Arrows on the ground ahead of the spawn, scrolling the way to drive off.
void arrowStrip(Engine& e, GameObject& level, const LevelPlacement& spawn) {
    // Placed under a node with the spawn's pose, the strip needs only a distance ahead: centred at
    // 11 and 9 long, it covers 6.5 to 15.5 in front of the start.
    GameObject& o = at(e, "ArrowStrip", level, spawn.position, spawn.heading);
    // The strip's u runs along the heading, so its horizontal scroll carries the arrows ahead.
    auto& strip = PropFactory::ground(e, "Arrows", &o, {0, 11.0f}, {9.0f, 1.6f}, 90.0f, 0.025f,
                                      {1.0f, 1.0f, 1.0f, 0.9f}, "arrows", {5, 1});
    strip.material().unlit = true;
    strip.material().transparent = true;
    strip.gameObject().addComponent<OffsetTransition>();
}

} // namespace

GameObject& LevelBuilder::build(Engine& engine, GameObject& container, const LevelDef& level,
                                const Options& options) {
    Engine& e = engine;
    GameObject& root = e.createObject(level.name, &container);
    auto& layout = root.addComponent<LevelLayout>();
    layout.spawn = &at(e, "Spawn", root, level.spawn.position, level.spawn.heading, kSpawnLift);

    std::vector<GameObject*> gates;
    // The first gate is turned by the line from the spawn, each later one by the line from the
    // gate before. With the spawn at (0, 0) and gates at (0, 20) and (20, 20), the headings are 0
    // and 90.
    vec2 previous = level.spawn.position;
    for (std::size_t k = 0; k < level.checkpoints.size(); ++k) {
        const vec2 p = level.checkpoints[k];
        gates.push_back(&gate(e, root, static_cast<int>(k + 1), p, headingTowards(previous, p)));
        previous = p;
    }
    // This is a copy: bay, pick-up and drop are appended to `targets` below, while `gates` keeps
    // the checkpoints alone for the linking loop.
    layout.targets = gates;
    GameObject* finish = nullptr;
    if (level.bay) {
        finish = layout.bay = &BayBuilder::parkingBay(
            e, root, BayBuilder::fitted(*level.bay, options.carFootprint), options.night);
        layout.targets.push_back(layout.bay);
    }
    // Independent of the bay and without touching `finish`, so the gates never lead on to a
    // pick-up or drop point.
    if (level.pickAndDrop) {
        const LevelPickAndDrop& pd = *level.pickAndDrop;
        layout.pickUp = &BayBuilder::pickUpPoint(
            e, root, BayBuilder::fitted(pd.pickUp, options.carFootprint), options.night);
        layout.drop = &BayBuilder::dropPoint(
            e, root, BayBuilder::fitted(pd.drop, options.carFootprint), options.night);
        layout.targets.push_back(layout.pickUp);
        layout.targets.push_back(layout.drop);
    }
    // With three gates, the first points to the second, the second to the third and the third to
    // `finish`. Only the first starts active.
    for (std::size_t k = 0; k < gates.size(); ++k) {
        auto* checkpoint = gates[k]->getComponent<CheckPoint>();
        checkpoint->nextCheckPoint = k + 1 < gates.size() ? gates[k + 1] : finish;
        if (!checkpoint->nextCheckPoint) // no bay: the last gate hands on to itself
            checkpoint->nextCheckPoint = gates[k];
        gates[k]->setActive(k == 0);
    }

    // Revival always has a point: the first respawn volume sits where the car starts.
    std::vector<LevelPlacement> respawns{level.spawn};
    respawns.insert(respawns.end(), level.respawns.begin(), level.respawns.end());
    for (const LevelPlacement& p : respawns) {
        GameObject& r = at(e, "Respawn", root, p.position, p.heading, kSpawnLift);
        r.tag = "SpawnPoint";
        // The centre is 1.2 because the object already stands kSpawnLift (0.3) up: together 1.5,
        // so the 3 high box starts at the ground.
        trigger(r, {kRespawnSize, 3.0f, kRespawnSize}, {0, 1.2f, 0});
    }
    for (const LevelArea& a : level.fails)
        FailZone::build(e, root, a);
    for (const LevelArea& a : level.terrain)
        verge(e, root, a);
    for (const LevelObstacle& o : level.obstacles)
        obstacle(e, root, o, options.night);
    if (level.bay || level.pickAndDrop)
        arrowStrip(e, root, level.spawn);
    root.setActive(false);
    return root;
}

} // namespace pb
