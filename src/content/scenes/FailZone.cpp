#include "content/scenes/FailZone.h"

#include "content/models/PropFactory.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/LevelFailScenerio.h"

namespace pb {
namespace {

using glm::vec2;
using glm::vec3;

void drawWater(Engine& e, GameObject& zone, vec2 size) {
    PropFactory::solid(e, "Rim", &zone, MeshFactory::box(), {0, 0.04f, 0},
                       {size.x + 0.6f, 0.08f, size.y + 0.6f}, {0.62f, 0.6f, 0.55f, 1});
    auto& surface = PropFactory::ground(e, "Surface", &zone, {0, 0}, size, 0.0f, 0.09f,
                                        {0.18f, 0.45f, 0.75f, 1}, "", vec2(1.0f));
    surface.material().smoothness = 0.95f;
    surface.material().metallic = 0.2f;
}

void drawStripes(Engine& e, GameObject& zone, vec2 size) {
    // The texture's stripes run diagonally by themselves; the piece of ground lies square with
    // the zone, so the stripes cover exactly the ground that fails the run.
    PropFactory::ground(e, "Stripes", &zone, {0, 0}, size, 0.0f, 0.03f, {0.95f, 0.3f, 0.2f, 1},
                        "stripes", size / 2.0f);
}

} // namespace

FailZone::Placement FailZone::placement(const LevelArea& area) {
    return {area.position, area.size, area.heading};
}

GameObject& FailZone::build(Engine& engine, GameObject& level, const LevelArea& area) {
    const Placement p = placement(area);
    const bool water = area.kind == "water";
    GameObject& zone = engine.createObject(water ? "Water" : "Hazard", &level);
    zone.transform().setLocalPosition({p.centre.x, 0.0f, p.centre.y});
    zone.transform().setLocalRotation(PropFactory::yaw(p.heading));
    auto& trigger = zone.addComponent<BoxCollider>(vec3(p.size.x, kHeight, p.size.y),
                                                   vec3(0, kHeight * 0.5f, 0));
    trigger.setTrigger(true);
    zone.addComponent<LevelFailScenerio>().cause = water ? FailCause::Water : FailCause::Hazard;
    if (water)
        drawWater(engine, zone, p.size);
    else
        drawStripes(engine, zone, p.size);
    return zone;
}

} // namespace pb
