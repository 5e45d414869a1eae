#include "content/CarMeshes.h"

#include "content/MeshBuilder.h"
#include "engine/render/MeshFactory.h"

#include <array>
#include <glm/gtc/matrix_transform.hpp>

namespace pb {
namespace {

constexpr float kPi = 3.14159265f;

struct RimStyle {
    int spokes;       // 0: a solid disc
    float spokeWidth; // share of the radius
    glm::vec4 color;
};

const std::array<RimStyle, CarMeshes::kRimVariants> kRims{{
    {5, 0.16f, {0.78f, 0.79f, 0.82f, 1}},  // silver five-spoke
    {0, 0.0f, {0.08f, 0.08f, 0.09f, 1}},   // black disc
    {3, 0.28f, {0.85f, 0.68f, 0.22f, 1}},  // gold tri-spoke
    {6, 0.12f, {0.95f, 0.95f, 0.95f, 1}},  // white six-spoke
    {8, 0.08f, {0.80f, 0.12f, 0.12f, 1}},  // red fine eight-spoke
    {4, 0.20f, {0.60f, 0.42f, 0.25f, 1}},  // bronze four-spoke
    {10, 0.06f, {0.55f, 0.70f, 0.90f, 1}}, // blue chrome mesh
    {2, 0.30f, {0.30f, 0.32f, 0.35f, 1}},  // gunmetal twin bar
    {7, 0.10f, {0.55f, 0.85f, 0.20f, 1}},  // lime seven-spoke
}};

float cabinTop(const CarData::Look& l) {
    return l.groundClearance + l.bodyHeight + l.cabinHeight;
}

} // namespace

std::shared_ptr<const Mesh> CarMeshes::body(const CarData::Look& l) {
    const float y0 = l.groundClearance, h = l.bodyHeight, W = l.width, L = l.length;
    MeshBuilder b("car_body");
    b.box({0, y0 + h * 0.5f, 0}, {W, h, L});
    if (l.cabinHeight > 0.0f)
        b.box({0, y0 + h + l.cabinHeight * 0.5f, l.cabinOffset * L},
              {W * 0.86f, l.cabinHeight, L * l.cabinLength});
    if (l.style == "sports") // a low bonnet bulge
        b.box({0, y0 + h + 0.03f, L * 0.3f}, {W * 0.5f, 0.06f, L * 0.3f});
    if (l.style == "pickup") { // the bed's side walls and tailgate
        const float bedFront = (l.cabinOffset - l.cabinLength * 0.5f) * L;
        const float bedBack = -L * 0.5f;
        const float bedLen = bedFront - bedBack;
        for (float side : {-1.0f, 1.0f})
            b.box({side * (W * 0.5f - 0.04f), y0 + h + 0.15f, bedBack + bedLen * 0.5f},
                  {0.08f, 0.3f, bedLen});
        b.box({0, y0 + h + 0.15f, bedBack + 0.04f}, {W, 0.3f, 0.08f});
    }
    return b.build();
}

std::shared_ptr<const Mesh> CarMeshes::glass(const CarData::Look& l) {
    MeshBuilder b("car_glass");
    if (l.cabinHeight > 0.0f)
        b.box(
            {0, l.groundClearance + l.bodyHeight + l.cabinHeight * 0.45f, l.cabinOffset * l.length},
            {l.width * 0.88f, l.cabinHeight * 0.62f, l.length * l.cabinLength * 1.02f});
    return b.build();
}

std::shared_ptr<const Mesh> CarMeshes::chassis(const CarData::Look& l) {
    const float y0 = l.groundClearance, W = l.width, L = l.length;
    MeshBuilder b("car_chassis");
    b.box({0, y0 + 0.05f, 0}, {W * 0.96f, 0.1f, L * 0.94f});
    for (float end : {-1.0f, 1.0f})
        b.box({0, y0 + 0.12f, end * (L * 0.5f + 0.03f)}, {W * 1.02f, 0.2f, 0.14f});
    b.box({0, y0 + l.bodyHeight * 0.5f, L * 0.5f + 0.01f}, {W * 0.45f, l.bodyHeight * 0.3f, 0.04f});
    return b.build();
}

std::shared_ptr<const Mesh> CarMeshes::trim(const CarData::Look& l) {
    const float y0 = l.groundClearance, h = l.bodyHeight, W = l.width, L = l.length;
    MeshBuilder b("car_trim");
    b.box({0, y0 + h * 0.55f, 0}, {W * 1.01f, 0.07f, L * 0.86f}); // side stripe
    const float mirrorZ = (l.cabinOffset + l.cabinLength * 0.5f) * L - 0.1f;
    for (float side : {-1.0f, 1.0f})
        b.box({side * (W * 0.5f + 0.08f), y0 + h + 0.05f, mirrorZ}, {0.16f, 0.1f, 0.08f});
    if (l.style == "sports") {
        const float z = -L * 0.5f + 0.2f;
        b.box({0, y0 + h + 0.28f, z}, {W * 0.92f, 0.05f, 0.3f});
        for (float side : {-0.6f, 0.6f})
            b.box({side * W * 0.5f, y0 + h + 0.13f, z}, {0.06f, 0.26f, 0.1f});
    }
    if (l.style == "suv" || l.style == "van") {
        for (float side : {-1.0f, 1.0f})
            b.box({side * W * 0.36f, cabinTop(l) + 0.05f, l.cabinOffset * L},
                  {0.05f, 0.06f, L * l.cabinLength * 0.85f});
    }
    if (l.style == "bus")
        b.box({0, cabinTop(l) + 0.04f, l.cabinOffset * L}, {W * 0.5f, 0.08f, L * 0.3f});
    return b.build();
}

std::shared_ptr<const Mesh> CarMeshes::tyre(float radius, float width) {
    MeshBuilder b("car_tyre");
    b.cylinderX({0, 0, 0}, radius, width, 18);
    return b.build();
}

std::shared_ptr<const Mesh> CarMeshes::rim(int variant, float radius, float width, float side) {
    const RimStyle& s = kRims[static_cast<std::size_t>(variant) % kRims.size()];
    const float x = side * (width * 0.5f + 0.006f);
    MeshBuilder b("car_rim_" + std::to_string(variant));
    b.cylinderX({x, 0, 0}, radius * 0.2f, 0.03f, 12); // hub
    const float lip = radius * 0.66f;
    if (s.spokes == 0) {
        b.cylinderX({x, 0, 0}, radius * 0.62f, 0.02f, 18);
    } else {
        for (int i = 0; i < s.spokes; ++i) {
            glm::mat4 m = glm::translate(glm::mat4(1.0f), {x, 0, 0});
            m = glm::rotate(m, 2.0f * kPi * i / s.spokes, glm::vec3(1, 0, 0));
            m = glm::translate(m, {0, lip * 0.5f, 0});
            b.add(*MeshFactory::box(), glm::scale(m, {0.025f, lip, radius * s.spokeWidth}));
        }
    }
    // The rim's lip: a ring of short segments.
    constexpr int kSegments = 14;
    const float segment = 2.0f * kPi * lip / kSegments * 1.15f;
    for (int i = 0; i < kSegments; ++i) {
        glm::mat4 m = glm::translate(glm::mat4(1.0f), {x, 0, 0});
        m = glm::rotate(m, 2.0f * kPi * i / kSegments, glm::vec3(1, 0, 0));
        m = glm::translate(m, {0, lip, 0});
        b.add(*MeshFactory::box(), glm::scale(m, {0.03f, radius * 0.07f, segment}));
    }
    return b.build();
}

glm::vec4 CarMeshes::rimColor(int variant) {
    return kRims[static_cast<std::size_t>(variant) % kRims.size()].color;
}

std::shared_ptr<const Mesh> CarMeshes::lamp(glm::vec3 size) {
    MeshBuilder b("car_lamp");
    b.box({0, 0, 0}, size);
    return b.build();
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
