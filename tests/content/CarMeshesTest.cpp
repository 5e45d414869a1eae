// The car meshes of every shipped car: well-formed (indices in range, unit normals, faces wound
// the way their normals point), inside the car's size, with the wheels' arches cut into the body,
// and nine rim variants that all look different.
#include "content/models/CarMeshes.h"
#include "CarTestData.h"
#include "content/data/CarDataLoader.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>
#include <set>

namespace pb::test {
namespace {

// Builds the meshes for the shipped cars and checks them by geometry alone, without drawing
// anything. expectWellFormed() is the common gate: it proves sizes and indices first, because the
// winding check then uses them to look up vertices. The tests add what it cannot know, such as the
// car's size, the space around the wheels and the differences between rims. Its fatal assertions
// leave only the helper, so a caller carries on with its own checks after a failure.
void expectWellFormed(const Mesh& m) {
    SCOPED_TRACE(m.name);
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.positions.size(), m.normals.size());
    ASSERT_EQ(m.positions.size(), m.uvs.size());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (std::uint32_t i : m.indices)
        ASSERT_LT(i, m.positions.size());
    for (const glm::vec3& n : m.normals)
        ASSERT_NEAR(glm::length(n), 1.0f, 1e-3f);
    // Each face's winding agrees with its normals, so the renderer's back-face culling keeps
    // the outside.
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                        c = m.positions[m.indices[t + 2]];
        // The sum is left unnormalised because only the sign of the dot product matters. A face
        // with no area has a zero cross product and fails the strict comparison too.
        const glm::vec3 n =
            m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] + m.normals[m.indices[t + 2]];
        ASSERT_GT(glm::dot(glm::cross(b - a, c - a), n), 0.0f) << "face " << t / 3;
    }
}

struct Part {
    const char* name;
    // Takes the whole car, since body, chassis and trim need wheel positions from the handling
    // data while glass needs the look alone.
    std::function<std::shared_ptr<const Mesh>(const CarData&)> make;
};

const Part kParts[] = {
    {"body",
     [](const CarData& c) { return CarMeshes::body(c.look, CarMeshes::Wheels::of(c.handling)); }},
    {"glass", [](const CarData& c) { return CarMeshes::glass(c.look); }},
    {"chassis",
     [](const CarData& c) {
         return CarMeshes::chassis(c.look, CarMeshes::Wheels::of(c.handling));
     }},
    {"trim",
     [](const CarData& c) { return CarMeshes::trim(c.look, CarMeshes::Wheels::of(c.handling)); }},
};

TEST(CarMeshesTest, EveryStylesPartsAreWellFormedAndFitTheCar) {
    const auto cars = shippedCars();
    std::set<std::string> styles;
    for (const CarData& car : cars) {
        styles.insert(car.look.style);
        const CarData::Look& l = car.look;
        // Height of the roof above the ground, stacked up from the three parts of the look.
        const float top = l.groundClearance + l.bodyHeight + l.cabinHeight;
        for (const Part& part : kParts) {
            SCOPED_TRACE(car.name + " " + part.name);
            const auto mesh = part.make(car);
            expectWellFormed(*mesh);
            // Mirrors, bumpers and roof kit may stand a little proud of the collider's box.
            const glm::vec3 lo = mesh->boundsMin(), hi = mesh->boundsMax();
            // The meshes are centred on the car's origin, so a car 1.8 m wide may reach from -1.1
            // to 1.1 m.
            EXPECT_GE(lo.x, -l.width * 0.5f - 0.2f);
            EXPECT_LE(hi.x, l.width * 0.5f + 0.2f);
            EXPECT_GE(lo.z, -l.length * 0.5f - 0.08f);
            EXPECT_LE(hi.z, l.length * 0.5f + 0.08f);
            EXPECT_GE(lo.y, 0.0f);
            EXPECT_LE(hi.y, top + 0.2f);
            EXPECT_LT(mesh->indices.size() / 3, 3000u) << "the software renderer's budget";
        }
    }
    // Compares the full set, so a style that disappears from the data fails and so does a new one
    // not listed here.
    EXPECT_EQ(styles, (std::set<std::string>{"hatchback", "sedan", "sports", "suv", "pickup", "van",
                                             "bus"}));
}

TEST(CarMeshesTest, TheBodyLeavesRoomAboveEachWheel) {
    for (const CarData& car : shippedCars()) {
        SCOPED_TRACE(car.name);
        const CarMeshes::Wheels w = CarMeshes::Wheels::of(car.handling);
        const auto body = CarMeshes::body(car.look, w);
        // No vertex of the lower body lies inside the tyre's circle, seen from the side.
        const float lowerBody = car.look.groundClearance + car.look.bodyHeight * 0.8f;
        for (const glm::vec3& p : body->positions)
            for (float axle : {w.frontZ, w.rearZ}) {
                // The wheel stands on the ground at y 0, so its centre is one radius up. The 0.99
                // applies to the squared distance: with a radius of 0.33 m a vertex may come as
                // close as 0.328 m. The x position is ignored, so the arch must be clear across
                // the body's full width.
                const float dy = p.y - w.radius, dz = p.z - axle;
                if (p.y > lowerBody)
                    continue;
                ASSERT_GT(dy * dy + dz * dz, w.radius * w.radius * 0.99f)
                    << "at " << p.y << ", " << p.z;
            }
    }
}

TEST(CarMeshesTest, TyresAndEveryRimVariantAreWellFormedAndDiffer) {
    const float radius = 0.33f, width = 0.22f;
    expectWellFormed(*CarMeshes::tyre(radius, width));
    std::set<std::vector<float>> shapes;
    for (int v = 0; v < CarMeshes::kRimVariants; ++v)
        for (float side : {-1.0f, 1.0f}) {
            SCOPED_TRACE("rim " + std::to_string(v) + " side " + std::to_string(side));
            const auto rim = CarMeshes::rim(v, radius, width, side);
            expectWellFormed(*rim);
            // On the outer face, within the wheel.
            const float outer = side > 0 ? rim->boundsMax().x : -rim->boundsMin().x;
            EXPECT_GT(outer, width * 0.5f - 0.01f);
            // This measures the corner of the bounding box, not the rim's edge. A circle that
            // reaches the full radius has its corner at 1.414 times the radius, just under the
            // 1.42 allowed.
            EXPECT_LE(glm::length(glm::vec2(rim->boundsMax().y, rim->boundsMax().z)),
                      radius * 1.42f);
            // One side is enough to compare variants. The key is the flat list of coordinates, so
            // two variants count as the same only if every vertex matches exactly and in order.
            if (side > 0) {
                std::vector<float> key;
                for (const glm::vec3& p : rim->positions)
                    key.insert(key.end(), {p.x, p.y, p.z});
                shapes.insert(key);
            }
        }
    // A set drops duplicates, so reaching the full count proves that no two variants share a
    // shape.
    EXPECT_EQ(shapes.size(), static_cast<std::size_t>(CarMeshes::kRimVariants));
    std::set<std::array<float, 4>> colours;
    for (int v = 0; v < CarMeshes::kRimVariants; ++v) {
        const glm::vec4 c = CarMeshes::rimColor(v);
        colours.insert({c.r, c.g, c.b, c.a});
    }
    EXPECT_EQ(colours.size(), static_cast<std::size_t>(CarMeshes::kRimVariants));
}

} // namespace
} // namespace pb::test
