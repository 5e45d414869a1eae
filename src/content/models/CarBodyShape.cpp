/*
 * Works out a car body as cross-sections along z, from the tail at -length/2 to the nose at
 * +length/2. The constructor fixes the arch radius and the glass house once; the other methods
 * only read these, the look and the wheels. For the lower body, a set of z positions is chosen and
 * the half width, underside and top at each are joined into one ring. The house is cut from the
 * stored corners, its rings rising and falling with the raked screens.
 */
#include "content/models/CarBodyShape.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace pb {
namespace {

struct StyleShape {
    const char* style;
    std::vector<glm::vec2> top; // (share of the length from the tail, share of the body height)
    float rakeFront, rakeRear;  // how far the roof stops short of the base, per metre of height
    float beltShare, roofShare; // half widths at the belt and the roof, shares of half the width
};

const std::vector<StyleShape>& styles() {
    static const std::vector<StyleShape> kStyles{
        {"hatchback",
         {{0, 0.82f}, {0.04f, 0.97f}, {0.15f, 1}, {0.75f, 1}, {0.93f, 0.93f}, {1, 0.8f}},
         1.3f,
         0.35f,
         0.93f,
         0.8f},
        {"sedan",
         {{0, 0.85f}, {0.05f, 1}, {0.72f, 1}, {0.93f, 0.92f}, {1, 0.8f}},
         1.3f,
         1.1f,
         0.93f,
         0.8f},
        {"sports",
         {{0, 0.85f}, {0.06f, 1}, {0.6f, 1}, {0.9f, 0.88f}, {1, 0.8f}},
         1.9f,
         1.5f,
         0.9f,
         0.74f},
        {"suv",
         {{0, 0.85f}, {0.04f, 1}, {0.8f, 1}, {0.95f, 0.95f}, {1, 0.82f}},
         1.0f,
         0.2f,
         0.94f,
         0.86f},
        {"pickup",
         {{0, 0.9f}, {0.02f, 1}, {0.85f, 1}, {0.96f, 0.95f}, {1, 0.82f}},
         0.9f,
         0.15f,
         0.94f,
         0.86f},
        {"van",
         {{0, 0.9f}, {0.02f, 1}, {0.9f, 1}, {0.97f, 0.95f}, {1, 0.85f}},
         0.9f,
         0.05f,
         0.97f,
         0.93f},
        {"bus", {{0, 0.95f}, {0.02f, 1}, {0.98f, 1}, {1, 0.92f}}, 0.15f, 0.05f, 0.98f, 0.95f},
    };
    return kStyles;
}

// An unknown style gets the second entry of the table, the sedan, so reordering the table changes
// the fallback.
const StyleShape& styleOf(const std::string& name) {
    for (const StyleShape& s : styles())
        if (name == s.style)
            return s;
    return styles()[1];
}

// Linear interpolation between keys, which must be non-empty and sorted by rising x; outside them
// the end values hold. For the sedan, u = 0.025 lies halfway between the keys at 0 and 0.05 and
// gives 0.925.
float along(const std::vector<glm::vec2>& keys, float u) {
    if (u <= keys.front().x)
        return keys.front().y;
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (u <= keys[i].x) {
            const float t = (u - keys[i - 1].x) / std::max(keys[i].x - keys[i - 1].x, 1e-5f);
            return glm::mix(keys[i - 1].y, keys[i].y, t);
        }
    return keys.back().y;
}

} // namespace

CarBodyShape::CarBodyShape(const CarData::Look& look, const CarMeshes::Wheels& wheels)
    : look_(look), wheels_(wheels), archRadius_(wheels.radius + 0.07f) {
    const StyleShape& s = styleOf(look.style);
    const float L = look.length, H = std::max(look.cabinHeight, 0.05f);
    House& h = house_;
    const float centre = look.cabinOffset * L, half = look.cabinLength * L * 0.5f;
    // The base is kept inside the body, 2 cm short of the tail and 5 cm short of the nose, however
    // the cabin is placed.
    h.zBase0 = std::max(centre - half, -L * 0.5f + 0.02f);
    h.zBase1 = std::min(centre + half, L * 0.5f - 0.05f);
    float front = s.rakeFront * H, rear = s.rakeRear * H;
    const float base = h.zBase1 - h.zBase0;
    // Long rakes on a short cabin would make the roof's ends cross. Both shrink by the same
    // factor, so the roof keeps at least a quarter of the base: rakes of 1.3 and 1.1 on a 2.4 m
    // base are scaled by 0.75, leaving a 0.6 m roof.
    if (front + rear > base * 0.75f) {
        const float k = base * 0.75f / (front + rear);
        front *= k;
        rear *= k;
    }
    h.zRoof0 = h.zBase0 + rear;
    h.zRoof1 = h.zBase1 - front;
    h.yBelt = look.groundClearance + look.bodyHeight;
    h.yRoof = h.yBelt + look.cabinHeight;
    h.wBelt = look.width * 0.5f * s.beltShare;
    h.wRoof = look.width * 0.5f * s.roofShare;
}

// Full width along the middle, easing to 95% over the last 7% of the length at each end: a car 2 m
// wide has a half width of 1.0 amidships and 0.95 at the tips.
float CarBodyShape::halfWidth(float z) const {
    const float u = z / look_.length + 0.5f;
    const float end = std::clamp(std::min(u, 1.0f - u) / 0.07f, 0.0f, 1.0f);
    return look_.width * 0.5f * (0.95f + 0.05f * glm::smoothstep(0.0f, 1.0f, end));
}

float CarBodyShape::beltY(float z) const {
    const float u = z / look_.length + 0.5f;
    return look_.groundClearance + look_.bodyHeight * along(styleOf(look_.style).top, u);
}

// The arch is a half circle centred on the axle at wheel-radius height. With a wheel radius of
// 0.33 the arch radius is 0.40, so the underside directly over the axle is at 0.73.
float CarBodyShape::bottomY(float z) const {
    float y = look_.groundClearance;
    for (float axle : {wheels_.frontZ, wheels_.rearZ}) {
        const float dz = z - axle;
        // Slightly less than the full radius, so that a section exactly at the arch's edge stays
        // at ground clearance while one at 0.995 of the radius is already cut. That pair in
        // lowerBody makes the arch's steep end.
        if (std::abs(dz) < archRadius_ * 0.998f)
            y = std::max(y, wheels_.radius + std::sqrt(archRadius_ * archRadius_ - dz * dz));
    }
    return y;
}

std::vector<CarShapeKit::Section> CarBodyShape::lowerBody() const {
    const float L = look_.length;
    std::vector<float> zs;
    for (int i = 0; i <= 24; ++i)
        zs.push_back(-L * 0.5f + L * static_cast<float>(i) / 24.0f);
    // Even spacing alone would cut the arches coarsely, so each axle adds 17 positions across its
    // arch, its two edges and the two ends of the bulge.
    for (float axle : {wheels_.frontZ, wheels_.rearZ}) {
        for (int k = -8; k <= 8; ++k)
            zs.push_back(axle + archRadius_ * 0.995f * static_cast<float>(k) / 8.0f);
        for (float side : {-1.0f, 1.0f}) {
            zs.push_back(axle + side * archRadius_);
            zs.push_back(axle + side * (archRadius_ + 0.12f));
        }
    }
    std::sort(zs.begin(), zs.end());
    std::vector<CarShapeKit::Section> out;
    float last = -1e9f;
    for (float z : zs) {
        // Drops positions beyond the body's ends and those within 1 mm of the last one kept, which
        // would give slivers between sections.
        if (z < -L * 0.5f - 1e-4f || z > L * 0.5f + 1e-4f || z - last < 1e-3f)
            continue;
        last = z;
        const float w = halfWidth(z), b = bottomY(z);
        const float crown = beltY(z);
        float shoulder = crown - 0.02f;
        // Over a wheel that stands taller than the belt the wing bulges round it.
        for (float axle : {wheels_.frontZ, wheels_.rearZ}) {
            // The bulge follows a circle 12 cm wider than the arch, lowered by 5 cm. Over the axle
            // of a 0.33 wheel the shoulder is at least 0.80, which leaves 7 cm above the arch.
            const float dz = z - axle, reach = archRadius_ + 0.12f;
            if (std::abs(dz) < reach)
                shoulder =
                    std::max(shoulder, wheels_.radius + std::sqrt(reach * reach - dz * dz) - 0.05f);
        }
        shoulder = std::max(shoulder, b + 0.08f);
        const float top = std::max(crown, b + 0.08f);
        // The bevels shrink with the side wall, so together they take at most 65% of it and the
        // ring's points keep their order. A wall of 8 cm gets 2 cm below and 3.2 cm above.
        const float eb = std::min(0.05f, (shoulder - b) * 0.25f);
        const float et = std::min(0.1f, (shoulder - b) * 0.4f);
        // Each section has the same ten points in the same order, counter-clockwise with x to the
        // right and y up.
        out.push_back({z,
                       {{-w + eb, b},
                        {w - eb, b},
                        {w, b + eb},
                        {w, shoulder - et},
                        {w - et, shoulder},
                        {w * 0.45f, top},
                        {-w * 0.45f, top},
                        {-w + et, shoulder},
                        {-w, shoulder - et},
                        {-w, b + eb}}});
    }
    return out;
}

std::vector<CarShapeKit::Section> CarBodyShape::houseSections(float grow, float z0,
                                                              float z1) const {
    const House& h = house_;
    // Ring at height share t, 0 at the belt and 1 at the roof. Its foot stays 3 cm below the belt,
    // sunk into the body, and keeps the belt width while the top narrows with t.
    auto ring = [&](float t) {
        const float y = h.yBelt + (h.yRoof - h.yBelt) * t + grow;
        const float wb = h.wBelt + grow, wt = h.wBelt + (h.wRoof - h.wBelt) * t + grow;
        const float r = std::min(0.06f, (y - h.yBelt) * 0.3f);
        const float yb = h.yBelt - 0.03f;
        return std::vector<glm::vec2>{{-wb, yb},   {wb, yb},     {wt, y - r},
                                      {wt - r, y}, {-wt + r, y}, {-wt, y - r}};
    };
    // Height share of the house at z: the screens rise from the base to the roof.
    auto share = [&](float z) {
        // The floor of 0.03 keeps the rings at the two base ends from collapsing to no height.
        if (z < h.zRoof0)
            return std::clamp((z - h.zBase0) / std::max(h.zRoof0 - h.zBase0, 1e-4f), 0.03f, 1.0f);
        if (z > h.zRoof1)
            return std::clamp((h.zBase1 - z) / std::max(h.zBase1 - h.zRoof1, 1e-4f), 0.03f, 1.0f);
        return 1.0f;
    };
    std::vector<CarShapeKit::Section> out;
    for (float z : {h.zBase0, h.zRoof0, h.zRoof1, h.zBase1}) {
        // Corners outside z0..z1 move onto the cut, and repeats are then skipped. The height share
        // is taken at the moved position, so a cut through a screen gets the height the screen has
        // there.
        const float c = std::clamp(z, z0, z1);
        if (!out.empty() && c - out.back().z < 1e-3f)
            continue;
        out.push_back({c, ring(share(c))});
    }
    if (out.back().z < z1 - 1e-3f && z1 <= h.zBase1)
        out.push_back({z1, ring(share(z1))});
    return out;
}

} // namespace pb
