// The garage's rim sets: a set's rims are there once it is shown and not before (the stage holds
// nine sets for every car and shows one), every wheel wears the rim of its set turned for its
// own side of the car (left wheels face left, right wheels right), and the two wheels of a side
// share one mesh.
#include "CarTestData.h"
#include "content/models/CarMeshes.h"
#include "content/models/GarageCarBuilder.h"
#include "engine/core/Engine.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/render/MeshRenderer.h"
#include "support/RecordingHostServices.h"

#include <gtest/gtest.h>

#include <set>

namespace pb::test {
namespace {

bool sameGeometry(const Mesh& a, const Mesh& b) {
    return a.positions == b.positions && a.normals == b.normals && a.indices == b.indices;
}

TEST(GarageRims, AShownSetsWheelsWearItsRimForTheirSideAndAHiddenSetHoldsNone) {
    ASSERT_FALSE(shippedCars().empty());
    // The first car and the one with the largest wheels: rims are made to each car's wheel.
    const CarData* cars[] = {&shippedCars().front(), &shippedCars().front()};
    for (const CarData& c : shippedCars())
        if (c.handling.wheelRadius > cars[1]->handling.wheelRadius)
            cars[1] = &c;
    for (const CarData* car : cars) {
        SCOPED_TRACE(car->name);
        RecordingHostServices services;
        MemoryPreferenceStore prefs;
        Engine engine(services, prefs);
        GameObject* model = nullptr;
        engine.build(
            [&] { model = &GarageCarBuilder::build(engine, engine.createObject("Stage"), *car); });
        GameObject* rims = model->findChild("Rims");
        ASSERT_NE(rims, nullptr);
        ASSERT_EQ(rims->childCount(), static_cast<std::size_t>(CarMeshes::kRimVariants));
        std::set<const Mesh*> distinct;
        for (int r = 0; r < CarMeshes::kRimVariants; ++r) {
            SCOPED_TRACE("rim set " + std::to_string(r));
            GameObject& set = *rims->child(static_cast<std::size_t>(r));
            ASSERT_EQ(set.childCount(), 4u);
            EXPECT_EQ(set.activeSelf(), r == 0) << "set 0 is the one shown at first";
            if (r != 0) {
                for (std::size_t w = 0; w < 4; ++w)
                    EXPECT_EQ(set.child(w)->getComponent<MeshRenderer>()->mesh, nullptr);
                // Shown as the upgrade panel shows a rim: the one set on, the others off.
                rims->child(0)->setActive(false);
                set.setActive(true);
            }
            const float radius = car->handling.wheelRadius, width = car->handling.wheelWidth;
            // Wheels 0 and 2 are on the left (-1), 1 and 3 on the right (+1).
            const auto left = CarMeshes::rim(r, radius, width, -1.0f);
            const auto right = CarMeshes::rim(r, radius, width, 1.0f);
            ASSERT_FALSE(sameGeometry(*left, *right)) << "the two sides must differ to tell";
            for (std::size_t w = 0; w < 4; ++w) {
                SCOPED_TRACE("wheel " + std::to_string(w));
                const auto* renderer = set.child(w)->getComponent<MeshRenderer>();
                ASSERT_NE(renderer, nullptr);
                EXPECT_TRUE(sameGeometry(*renderer->mesh, w % 2 == 0 ? *left : *right));
                distinct.insert(renderer->mesh.get());
            }
            EXPECT_EQ(set.child(0)->getComponent<MeshRenderer>()->mesh,
                      set.child(2)->getComponent<MeshRenderer>()->mesh);
            EXPECT_EQ(set.child(1)->getComponent<MeshRenderer>()->mesh,
                      set.child(3)->getComponent<MeshRenderer>()->mesh);
        }
        EXPECT_EQ(distinct.size(), static_cast<std::size_t>(2 * CarMeshes::kRimVariants));
    }
}

} // namespace
} // namespace pb::test
