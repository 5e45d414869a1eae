/*
 * Turns one fail area of the level data into an object in the level that carries both the trigger
 * and the ground that shows it. The centre, size and heading go onto a single zone object, and the
 * trigger box, the fail cause and the drawn pieces hang on it. The drawing helpers work in the
 * zone's own space, so they pass a heading of zero and let the parent turn them. The area's kind
 * is tested once, and that one answer picks the name, the cause and the look, so these cannot
 * disagree.
 */
#include "content/scenes/FailZone.h"

#include "content/models/PropFactory.h"
#include "effects/OffsetTransition.h"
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
    // A pale stone coping, then a band of foam where the water meets it, then the deep dark
    // water itself, its ripples drifting.
    PropFactory::solid(e, "Rim", &zone, MeshFactory::box(), {0, 0.06f, 0},
                       {size.x + 0.8f, 0.12f, size.y + 0.8f}, {0.85f, 0.84f, 0.8f, 1}, "concrete",
                       (size + 0.8f) / 3.0f);
    PropFactory::ground(e, "Foam", &zone, {0, 0}, size + 0.3f, 0.0f, 0.125f, {0.8f, 0.9f, 0.95f, 1},
                        "", vec2(1.0f));
    auto& surface = PropFactory::ground(e, "Surface", &zone, {0, 0}, size, 0.0f, 0.13f,
                                        {0.75f, 0.85f, 1.0f, 1}, "water", size / 5.0f);
    surface.material().smoothness = 0.95f;
    surface.material().metallic = 0.2f;
    surface.gameObject().addComponent<OffsetTransition>();
}

void drawStripes(Engine& e, GameObject& zone, vec2 size) {
    // The texture's stripes run diagonally by themselves; the piece of ground lies square with
    // the zone, so the stripes cover exactly the ground that fails the run. A raised striped
    // edge and a warning post at each corner make it stand out from the chase camera.
    auto& stripes = PropFactory::ground(e, "Stripes", &zone, {0, 0}, size, 0.0f, 0.03f,
                                        {1, 1, 1, 1}, "stripes", size / 5.0f);
    stripes.material().emission = {0.12f, 0.1f, 0.0f, 0};
    constexpr float kEdge = 0.25f, kEdgeHeight = 0.12f;
    const vec2 half = size * 0.5f;
    // Each strip is set in by half its width, so its outer face ends on the zone's border: with
    // size.y = 6 the centres lie at -2.875 and 2.875, and the far strip covers 2.75 to 3.
    for (int side = -1; side <= 1; side += 2) {
        const float s = static_cast<float>(side);
        PropFactory::solid(e, "Edge", &zone, MeshFactory::box(),
                           {0, kEdgeHeight * 0.5f, s * (half.y - kEdge * 0.5f)},
                           {size.x, kEdgeHeight, kEdge}, {1, 1, 1, 1}, "stripes",
                           {size.x / 1.5f, 1});
        PropFactory::solid(e, "Edge", &zone, MeshFactory::box(),
                           {s * (half.x - kEdge * 0.5f), kEdgeHeight * 0.5f, 0},
                           {kEdge, kEdgeHeight, size.y}, {1, 1, 1, 1}, "stripes",
                           {1, size.y / 1.5f});
    }
    for (int sx = -1; sx <= 1; sx += 2)
        for (int sz = -1; sz <= 1; sz += 2) {
            const vec2 at{static_cast<float>(sx) * (half.x - kEdge * 0.5f),
                          static_cast<float>(sz) * (half.y - kEdge * 0.5f)};
            PropFactory::solid(e, "WarningPost", &zone, MeshFactory::cylinder(8),
                               {at.x, 0.6f, at.y}, {0.14f, 1.2f, 0.14f}, {1, 1, 1, 1}, "stripes",
                               {1, 3});
            auto& lamp =
                PropFactory::solid(e, "WarningLamp", &zone, MeshFactory::sphere(4, 8),
                                   {at.x, 1.28f, at.y}, vec3(0.2f), {1.0f, 0.35f, 0.05f, 1});
            lamp.material().emission = {0.9f, 0.3f, 0.02f, 0};
        }
}

} // namespace

FailZone::Placement FailZone::placement(const LevelArea& area) {
    return {area.position, area.size, area.heading};
}

GameObject& FailZone::build(Engine& engine, GameObject& level, const LevelArea& area) {
    const Placement p = placement(area);
    // Any kind other than "water" becomes a striped hazard; an unknown word raises no error here.
    const bool water = area.kind == "water";
    GameObject& zone = engine.createObject(water ? "Water" : "Hazard", &level);
    zone.transform().setLocalPosition({p.centre.x, 0.0f, p.centre.y});
    zone.transform().setLocalRotation(PropFactory::yaw(p.heading));
    // The box's centre is raised by half its height, so it runs from the ground up to kHeight
    // instead of being half buried.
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
