#include "content/models/CarMeshes.h"

#include "content/models/CarBodyShape.h"
#include "content/models/CarShapeKit.h"
#include "content/models/MeshBuilder.h"
#include "engine/render/MeshFactory.h"

#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace pb {
namespace {

constexpr float kPi = 3.14159265f;

struct RimStyle {
    int spokes;       // 0: a solid dished disc
    float spokeWidth; // share of the radius
    float twist;      // degrees the spoke turns from hub to lip
    bool split;       // each spoke forks in two towards the lip
    bool crossed;     // a second set of spokes twisted the other way (a mesh)
    glm::vec4 color;
};

const std::array<RimStyle, CarMeshes::kRimVariants> kRims{{
    {5, 0.16f, 0, false, false, {0.78f, 0.79f, 0.82f, 1}},   // silver five-spoke
    {0, 0.0f, 0, false, false, {0.08f, 0.08f, 0.09f, 1}},    // black disc
    {3, 0.28f, 0, false, false, {0.85f, 0.68f, 0.22f, 1}},   // gold tri-spoke
    {6, 0.12f, 14, false, false, {0.95f, 0.95f, 0.95f, 1}},  // white swirl six-spoke
    {8, 0.08f, 0, false, false, {0.80f, 0.12f, 0.12f, 1}},   // red fine eight-spoke
    {4, 0.16f, 0, true, false, {0.60f, 0.42f, 0.25f, 1}},    // bronze forked four-spoke
    {10, 0.06f, 24, false, true, {0.55f, 0.70f, 0.90f, 1}},  // blue chrome mesh
    {2, 0.30f, 0, false, false, {0.30f, 0.32f, 0.35f, 1}},   // gunmetal twin bar
    {7, 0.10f, -16, false, false, {0.55f, 0.85f, 0.20f, 1}}, // lime swept seven-spoke
}};

// A profile for the right-hand side (+X outward), mirrored for the left and walked the other
// way so the outside stays on the same hand.
std::vector<glm::vec2> sided(std::vector<glm::vec2> profile, float side) {
    if (side > 0.0f)
        return profile;
    for (glm::vec2& p : profile)
        p.x = -p.x;
    return {profile.rbegin(), profile.rend()};
}

// A band round an arch on the car's side, from radius r0 to r1 above the axle.
void archBand(CarShapeKit& k, float x, float axleY, float axleZ, float r0, float r1,
              glm::vec3 out) {
    constexpr int kSteps = 12;
    for (int i = 0; i < kSteps; ++i) {
        const float a0 = kPi * static_cast<float>(i) / kSteps,
                    a1 = kPi * static_cast<float>(i + 1) / kSteps;
        auto at = [&](float r, float a) {
            return glm::vec3(x, axleY + r * std::sin(a), axleZ + r * std::cos(a));
        };
        k.quad(at(r0, a0), at(r1, a0), at(r1, a1), at(r0, a1), out);
    }
}

} // namespace

CarMeshes::Wheels CarMeshes::Wheels::of(const CarSettings& s) {
    return {s.wheelRadius, s.wheelWidth, s.frontAxleZ, s.rearAxleZ, s.halfTrack};
}

std::shared_ptr<const Mesh> CarMeshes::body(const CarData::Look& l, const Wheels& wheels) {
    const CarBodyShape shape(l, wheels);
    const CarBodyShape::House& h = shape.house();
    CarShapeKit k("car_body");
    k.loft(shape.lowerBody());
    if (l.cabinHeight <= 0.0f)
        return k.build();
    // The roof panel over the glass, a little proud of it.
    const float roofLen = h.zRoof1 - h.zRoof0 + 0.04f;
    k.roundedBox({0, h.yRoof - 0.015f, (h.zRoof0 + h.zRoof1) * 0.5f},
                 {(h.wRoof + 0.012f) * 2.0f, 0.06f, roofLen}, 0.025f);
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 out(side, 0.25f, 0);
        auto pillar = [&](float zBase, float zRoof, float width) {
            k.beam({side * (h.wBelt + 0.004f), h.yBelt - 0.02f, zBase},
                   {side * (h.wRoof + 0.004f), h.yRoof - 0.02f, zRoof}, width, 0.035f, out);
        };
        pillar(h.zBase1 - 0.03f, h.zRoof1, 0.08f); // windscreen pillar
        const bool wideRear = shape.is("hatchback") || shape.is("suv");
        pillar(h.zBase0 + 0.05f, h.zRoof0 + 0.04f, wideRear ? 0.22f : 0.14f);
        if (shape.is("bus")) { // a pillar between each pair of side windows
            const int n = std::max(2, static_cast<int>((h.zRoof1 - h.zRoof0) / 1.15f));
            for (int i = 1; i < n; ++i) {
                const float z = h.zRoof0 + (h.zRoof1 - h.zRoof0) * static_cast<float>(i) /
                                               static_cast<float>(n);
                pillar(z, z, 0.1f);
            }
        } else {
            const float z = h.zRoof0 + (h.zRoof1 - h.zRoof0) * 0.52f;
            pillar(z - 0.03f, z, 0.08f);
        }
    }
    if (shape.is("van")) // the cargo box is panelled, not glazed
        k.loft(shape.houseSections(0.006f, h.zBase0 - 0.005f,
                                   h.zRoof0 + (h.zRoof1 - h.zRoof0) * 0.58f));
    if (shape.is("pickup")) { // the bed's side walls and tailgate
        const float wall = 0.28f, y = h.yBelt + wall * 0.5f - 0.02f;
        const float back = -l.length * 0.5f + 0.04f, front = h.zBase0 - 0.02f;
        for (float side : {-1.0f, 1.0f}) {
            const float x = side * (shape.halfWidth(0) - 0.05f);
            k.beam({x, y, back}, {x, y, front}, wall, 0.08f, {side, 0, 0});
        }
        const float x = shape.halfWidth(back) - 0.01f;
        k.beam({-x, y, back}, {x, y, back}, wall, 0.08f, {0, 0, -1});
    }
    return k.build();
}

std::shared_ptr<const Mesh> CarMeshes::glass(const CarData::Look& l) {
    CarShapeKit k("car_glass");
    if (l.cabinHeight <= 0.0f)
        return k.build();
    const CarBodyShape shape(l, Wheels{});
    const CarBodyShape::House& h = shape.house();
    // Set a little inside the pillars and the roof, so they frame it.
    k.loft(shape.houseSections(-0.012f, h.zBase0, h.zBase1));
    return k.build();
}

std::shared_ptr<const Mesh> CarMeshes::chassis(const CarData::Look& l, const Wheels& w) {
    const CarBodyShape shape(l, w);
    const float y0 = l.groundClearance, L = l.length, ra = shape.archRadius();
    CarShapeKit k("car_chassis");
    // The floor, inboard of the wheels.
    const float floorHalf = std::max(0.2f, w.halfTrack - w.width * 0.5f - 0.04f);
    k.roundedBox({0, y0 + 0.07f, 0}, {floorHalf * 2.0f, 0.12f, L * 0.9f}, 0.03f);
    // Bumpers wrapping each end below the lamps, stopping short of the arches.
    const float bumperH = std::min(0.26f, l.bodyHeight * 0.38f + 0.04f);
    for (float end : {-1.0f, 1.0f}) {
        const float axle = end > 0 ? w.frontZ : w.rearZ;
        const float inner = std::max(L * 0.5f - 0.4f, std::abs(axle) + ra + 0.03f);
        const float outer = L * 0.5f + 0.05f;
        const float hw = shape.halfWidth(end * L * 0.5f) + 0.02f;
        const auto full = CarShapeKit::bevelledRect({-hw, y0 - 0.02f}, {hw, y0 + bumperH}, 0.05f);
        const auto nose =
            CarShapeKit::bevelledRect({-hw + 0.06f, y0}, {hw - 0.06f, y0 + bumperH - 0.04f}, 0.04f);
        if (inner < outer - 0.06f) {
            if (end > 0)
                k.loft({{inner, full}, {outer - 0.04f, full}, {outer, nose}});
            else
                k.loft({{-outer, nose}, {-outer + 0.04f, full}, {-inner, full}});
        }
    }
    // The grille between the headlights.
    k.roundedBox({0, y0 + l.bodyHeight * 0.55f, L * 0.5f + 0.01f},
                 {l.width * 0.38f, l.bodyHeight * 0.22f, 0.04f}, 0.015f);
    for (float axle : {w.frontZ, w.rearZ})
        for (float side : {-1.0f, 1.0f}) {
            const float hw = shape.halfWidth(axle);
            // The arch's liner, seen through the cut-out above the tyre.
            constexpr int kSteps = 12;
            const float xIn = side * floorHalf, xOut = side * (hw - 0.01f);
            for (int i = 0; i < kSteps; ++i) {
                const float a0 = kPi * static_cast<float>(i) / kSteps,
                            a1 = kPi * static_cast<float>(i + 1) / kSteps;
                auto at = [&](float x, float a) {
                    const float r = ra - 0.01f;
                    return glm::vec3(x, w.radius + r * std::sin(a), axle + r * std::cos(a));
                };
                const float am = (a0 + a1) * 0.5f;
                k.quad(at(xIn, a0), at(xOut, a0), at(xOut, a1), at(xIn, a1),
                       {0, -std::sin(am), -std::cos(am)});
            }
            // A dark lip round the arch on the outside.
            archBand(k, side * (hw + 0.006f), w.radius, axle, ra - 0.005f, ra + 0.045f,
                     {side, 0, 0});
        }
    if (l.style == "pickup") { // the bed's floor
        const CarBodyShape::House& h = shape.house();
        const float back = -L * 0.5f + 0.09f, front = h.zBase0 - 0.07f;
        k.roundedBox({0, h.yBelt + 0.005f, (back + front) * 0.5f},
                     {shape.halfWidth(0) * 2.0f - 0.2f, 0.02f, front - back}, 0.0f);
    }
    return k.build();
}

std::shared_ptr<const Mesh> CarMeshes::trim(const CarData::Look& l, const Wheels& w) {
    const CarBodyShape shape(l, w);
    const CarBodyShape::House& h = shape.house();
    const float y0 = l.groundClearance, hb = l.bodyHeight, L = l.length, ra = shape.archRadius();
    CarShapeKit k("car_trim");
    // A stripe along each side, broken by the arches.
    const float stripeY = y0 + hb * 0.5f;
    const std::array<float, 6> cuts{-L * 0.5f + 0.3f,      w.rearZ - ra - 0.05f,
                                    w.rearZ + ra + 0.05f,  w.frontZ - ra - 0.05f,
                                    w.frontZ + ra + 0.05f, L * 0.5f - 0.3f};
    for (float side : {-1.0f, 1.0f})
        for (int i = 0; i < 3; ++i) {
            const float z0 = cuts[i * 2], z1 = cuts[i * 2 + 1];
            if (z1 - z0 < 0.1f)
                continue;
            const float x = side * (shape.halfWidth((z0 + z1) * 0.5f) + 0.008f);
            k.beam({x, stripeY, z0}, {x, stripeY, z1}, 0.06f, 0.02f, {side, 0, 0});
        }
    if (l.cabinHeight > 0.0f)
        for (float side : {-1.0f, 1.0f}) // door mirrors
            k.roundedBox({side * (h.wBelt + 0.1f), h.yBelt + 0.08f, h.zBase1 - 0.18f},
                         {0.16f, 0.1f, 0.08f}, 0.02f);
    if (l.style == "sports") { // the rear wing on two posts
        const float z = -L * 0.5f + 0.22f, top = shape.beltY(z);
        k.roundedBox({0, top + 0.2f, z}, {l.width * 0.9f, 0.04f, 0.28f}, 0.015f);
        for (float side : {-0.6f, 0.6f})
            k.roundedBox({side * l.width * 0.5f, top + 0.1f, z}, {0.05f, 0.22f, 0.1f}, 0.01f);
    }
    if (l.style == "suv" || l.style == "van")
        for (float side : {-1.0f, 1.0f}) { // roof rails
            const float x = side * h.wRoof * 0.8f;
            k.beam({x, h.yRoof + 0.04f, h.zRoof0 + 0.1f}, {x, h.yRoof + 0.04f, h.zRoof1 - 0.1f},
                   0.05f, 0.04f, {0, 1, 0});
        }
    if (l.style == "bus")
        k.roundedBox({0, h.yRoof + 0.06f, (h.zRoof0 + h.zRoof1) * 0.5f},
                     {l.width * 0.5f, 0.12f, L * 0.3f}, 0.04f);
    return k.build();
}

std::shared_ptr<const Mesh> CarMeshes::tyre(float radius, float width) {
    const float x = width * 0.5f, dish = x - 0.035f;
    CarShapeKit k("car_tyre");
    // From the inner face's centre out over the tread to the outer face's centre; the outer face
    // is dished in behind the rim.
    k.lathe({{-dish, 0},
             {-dish, radius * 0.62f},
             {-x, radius * 0.68f},
             {-x, radius * 0.86f},
             {-x * 0.85f, radius * 0.97f},
             {-x * 0.55f, radius},
             {x * 0.55f, radius},
             {x * 0.85f, radius * 0.97f},
             {x, radius * 0.86f},
             {x, radius * 0.68f},
             {dish, radius * 0.62f},
             {dish, 0}},
            20);
    return k.build();
}

std::shared_ptr<const Mesh> CarMeshes::rim(int variant, float radius, float width, float side) {
    const RimStyle& s = kRims[static_cast<std::size_t>(variant) % kRims.size()];
    const float face = width * 0.5f; // the tyre's outer face
    const float lip = radius * 0.6f, hub = radius * 0.18f;
    CarShapeKit k("car_rim_" + std::to_string(variant));
    // The lip: a ring at the tyre's bead.
    k.lathe(sided({{face - 0.03f, lip},
                   {face - 0.03f, lip + radius * 0.1f},
                   {face + 0.008f, lip + radius * 0.09f},
                   {face + 0.008f, lip},
                   {face - 0.03f, lip}},
                  side),
            18);
    // The hub with its cap.
    k.lathe(sided({{face - 0.03f, 0},
                   {face - 0.03f, hub},
                   {face + 0.012f, hub * 0.85f},
                   {face + 0.02f, hub * 0.4f},
                   {face + 0.02f, 0}},
                  side),
            12);
    const glm::vec3 out(side, 0, 0);
    if (s.spokes == 0) { // a dished disc
        k.lathe(sided({{face - 0.032f, hub},
                       {face - 0.032f, lip + 0.005f},
                       {face - 0.004f, lip + 0.005f},
                       {face - 0.016f, lip * 0.6f},
                       {face - 0.004f, hub},
                       {face - 0.032f, hub}},
                      side),
                18);
        return k.build();
    }
    auto spoke = [&](float from, float to, float r0, float r1, float widthShare) {
        const glm::vec3 a(side * (face - 0.002f), r0 * std::cos(from), r0 * std::sin(from));
        const glm::vec3 b(side * (face - 0.012f), r1 * std::cos(to), r1 * std::sin(to));
        k.beam(a, b, radius * widthShare, 0.022f, out);
    };
    const float twist = glm::radians(s.twist);
    for (int set = 0; set < (s.crossed ? 2 : 1); ++set)
        for (int i = 0; i < s.spokes; ++i) {
            const float a = 2.0f * kPi * (static_cast<float>(i) + 0.5f * static_cast<float>(set)) /
                            static_cast<float>(s.spokes);
            const float t = set == 0 ? twist : -twist;
            if (s.split) {
                const float mid = hub + (lip - hub) * 0.45f, fork = 0.16f;
                spoke(a, a, hub * 0.8f, mid, s.spokeWidth);
                spoke(a, a - fork, mid, lip + 0.01f, s.spokeWidth * 0.6f);
                spoke(a, a + fork, mid, lip + 0.01f, s.spokeWidth * 0.6f);
            } else {
                spoke(a, a + t, hub * 0.8f, lip + 0.01f, s.spokeWidth);
            }
        }
    return k.build();
}

glm::vec4 CarMeshes::rimColor(int variant) {
    return kRims[static_cast<std::size_t>(variant) % kRims.size()].color;
}

std::shared_ptr<const Mesh> CarMeshes::lamp(glm::vec3 size) {
    CarShapeKit k("car_lamp");
    k.roundedBox({0, 0, 0}, size, std::min(size.x, size.y) * 0.3f);
    return k.build();
}

std::shared_ptr<const Mesh> CarMeshes::arrow() {
    // A broad, thick arrow along +Z: a triangular head (a three-sided cylinder turned so a
    // corner points forward) on a shaft, about 1.8 m long and 1.1 m across the head. The chase
    // camera looks at it from behind at about its height, so the whole arrow raises its nose by
    // 25 degrees: its broad top faces the camera and reads as an arrow, not an edge.
    constexpr float kThickness = 0.24f;
    constexpr float kHeadWidth = 1.1f, kHeadLength = 0.9f;
    const glm::mat4 raise = glm::rotate(glm::mat4(1.0f), glm::radians(-25.0f), glm::vec3(1, 0, 0));
    MeshBuilder b("car_arrow");
    // The three-sided cylinder's corner points along +X, its back edge 0.25 behind the centre
    // and 0.866 wide; after the turn the corner points along +Z.
    glm::mat4 head = glm::translate(raise, {0, 0, 0.05f + kHeadLength / 3.0f});
    head = glm::scale(head, {kHeadWidth / 0.866f, kThickness, kHeadLength / 0.75f});
    head = glm::rotate(head, glm::radians(-90.0f), glm::vec3(0, 1, 0));
    b.add(*MeshFactory::cylinder(3), head);
    const glm::mat4 shaft = glm::translate(raise, {0, 0, -0.38f});
    b.add(*MeshFactory::box(), glm::scale(shaft, {0.4f, kThickness, 0.9f}));
    return b.build();
}

} // namespace pb
