// The process-wide mesh caches (built-in cylinders, parked-car bodies) used by scenes built on
// two threads at once, each by its own engine: both get the same shared meshes. The ThreadSanitizer
// build (make test-tsan) reports any unguarded access to the caches here.
#include "content/models/PropFactory.h"
#include "engine/core/Engine.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "support/RecordingHostServices.h"

#include <gtest/gtest.h>

#include <glm/vec4.hpp>
#include <latch>
#include <thread>
#include <vector>

namespace pb::test {
namespace {

// What one thread's scene drew: a body mesh per parked car and the cylinders asked for.
struct Drawn {
    std::vector<const Mesh*> bodies;
    std::vector<const Mesh*> cylinders;
};

// Builds, on the calling thread and with an engine of its own, a row of parked cars in every
// paint and cylinders of a few segment counts.
Drawn buildRow(std::latch& ready) {
    RecordingHostServices services;
    MemoryPreferenceStore prefs;
    Engine engine(services, prefs);
    Drawn drawn;
    ready.arrive_and_wait(); // both threads reach the caches together
    engine.build([&] {
        for (int i = 0; i < 12; ++i) {
            const glm::vec4 paint(static_cast<float>(i) / 12.0f,
                                  1.0f - static_cast<float>(i) / 12.0f, 0.5f, 1.0f);
            GameObject& car = PropFactory::car(engine, "Car", nullptr,
                                               {static_cast<float>(i) * 3.0f, 0.0f}, 0, paint);
            drawn.bodies.push_back(car.findChild("Body")->getComponent<MeshRenderer>()->mesh.get());
            drawn.cylinders.push_back(MeshFactory::cylinder(5 + i % 4).get());
        }
    });
    return drawn;
}

TEST(SharedMeshCache, ScenesBuiltOnTwoThreadsShareTheSameMeshes) {
    std::latch ready(2);
    Drawn a, b;
    std::thread other([&] { b = buildRow(ready); });
    a = buildRow(ready);
    other.join();
    ASSERT_EQ(a.bodies.size(), b.bodies.size());
    EXPECT_EQ(a.bodies, b.bodies) << "each body style is made once and shared";
    EXPECT_EQ(a.cylinders, b.cylinders) << "each segment count is made once and shared";
    EXPECT_EQ(a.cylinders[0], MeshFactory::cylinder(5).get());
}

} // namespace
} // namespace pb::test
