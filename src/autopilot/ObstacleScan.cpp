/*
 * Walks the engine's objects and turns each collider that matters to the car into a flat rectangle
 * with a margin. Objects are sifted first, by state and by ancestry, and then each of their
 * colliders by kind, size and height. The boxes are a snapshot of the current transforms, so a
 * scene that has moved needs a new scan.
 */
#include "autopilot/ObstacleScan.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "gameplay/LevelFailScenerio.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

namespace pb {
namespace {

// Heights a car body spans: lower boxes are driven over. Kerbs (a wheel climbs them, the body
// clears them) stand higher and are kept off, as a careful driver keeps off them.
constexpr float kLowest = 0.07f;
// Both limits are compared with world heights, so the ground is taken to lie at y = 0.
constexpr float kHighest = 2.2f;

// Flattens the box by dropping the height from its transformed half axes. Their w of 0 keeps the
// object's position out, while its rotation and scale stay in.
GroundBox footprint(const Collider::Bounds& box, const Transform& t, float& bottom, float& top) {
    const glm::mat4 m = t.worldMatrix();
    const glm::vec3 c = glm::vec3(m * glm::vec4(box.center, 1.0f));
    const glm::vec3 ax = glm::vec3(m * glm::vec4(box.size.x * 0.5f, 0, 0, 0));
    const glm::vec3 ay = glm::vec3(m * glm::vec4(0, box.size.y * 0.5f, 0, 0));
    const glm::vec3 az = glm::vec3(m * glm::vec4(0, 0, box.size.z * 0.5f, 0));
    // Adding the height share of all three half axes gives the true vertical reach of a tilted
    // box.
    const float spanY = std::abs(ax.y) + std::abs(ay.y) + std::abs(az.y);
    bottom = c.y - spanY;
    top = c.y + spanY;
    GroundBox g;
    g.centre = {c.x, c.z};
    const glm::vec2 x2{ax.x, ax.z}, z2{az.x, az.z};
    const float lx = glm::length(x2), lz = glm::length(z2);
    g.axisX = lx > 1e-6f ? x2 / lx : glm::vec2(1, 0);
    // An axis standing upright has no direction on the ground, so one square to axisX is used
    // instead of dividing by zero.
    g.axisZ = lz > 1e-6f ? z2 / lz : glm::vec2(-g.axisX.y, g.axisX.x);
    g.half = {lx, lz};
    return g;
}

bool underOneOf(const GameObject& o, const std::vector<const GameObject*>& roots) {
    for (const GameObject* r : roots)
        if (r && (&o == r || o.isDescendantOf(*r)))
            return true;
    return false;
}

} // namespace

std::vector<GroundBox> ObstacleScan::scan(const Engine& engine, const GameObject* ground,
                                          const GameObject* car,
                                          const std::vector<const GameObject*>& apart) {
    std::vector<GroundBox> out;
    for (GameObject* o : engine.objects()) {
        if (!o->activeInHierarchy() || o->pendingDestroy() || o == ground)
            continue;
        if ((car && (o == car || o->isDescendantOf(*car))) || underOneOf(*o, apart))
            continue;
        // A fail component makes all the object's colliders count, triggers included, and at any
        // height.
        const bool fail = o->getComponent<LevelFailScenerio>() != nullptr;
        // Round and bevelled solids count as the boxes that hold them.
        for (Collider* box : o->getComponents<Collider>()) {
            const Collider::Bounds bounds = box->localBounds();
            if (!box->enabled() || (box->isTrigger() && !fail) || bounds.size == glm::vec3(0.0f))
                continue;
            float bottom = 0, top = 0;
            GroundBox g = footprint(bounds, o->transform(), bottom, top);
            // A kerb with its top at 0.12 is kept; a plate with its top at 0.05 or a sign starting
            // at 2.5 is dropped.
            if (!fail && (top < kLowest || bottom > kHighest))
                continue;
            // The grid takes this margin off the distance, so a verge 2 m away reads as 1.4 m.
            if (fail || o->tag == "Terrain")
                g.extraMargin = kHazardMargin;
            out.push_back(g);
        }
    }
    return out;
}

} // namespace pb
