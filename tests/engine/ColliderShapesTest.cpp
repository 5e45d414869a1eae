// The round and hull colliders on Bullet: a ray finds each where its shape is (not where the
// box that holds it is), at its object's scale; a hull whose points lie in one plane is refused
// with a log line; and every shape reports the box that holds it.
#include "engine/physics/BulletPhysicsWorld.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/HullCollider.h"
#include "support/EngineFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace pb::test {
namespace {

class ColliderShapesTest : public EngineFixture {
  protected:
    ColliderShapesTest() { engine.setPhysics(std::make_unique<BulletPhysicsWorld>(engine)); }

    // Where a ray straight down at [x, z] first meets the shape, or nothing.
    std::optional<float> topAt(float x, float z) {
        const auto hit = engine.physics()->raycast({x, 10.0f, z}, {0, -1, 0}, 20.0f);
        return hit ? std::optional<float>(hit->point.y) : std::nullopt;
    }
};

// A wedge 2 m square, rising from the ground at x = -1 to 1 m at x = 1.
std::vector<glm::vec3> wedge() {
    return {{-1, 0, -1}, {1, 0, -1}, {1, 1, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 1, 1}};
}

TEST_F(ColliderShapesTest, ARayFindsEachShapeWhereItIsAtItsObjectsScale) {
    struct Probe {
        const char* name;
        std::function<void(GameObject&)> add;
        glm::vec3 scale;
        float x, z;
        std::optional<float> top; // nothing: the ray misses
    };
    const std::vector<Probe> probes{
        // Radius 0.5 scaled to 1, 2 m tall: the middle and the rim are hit, the corner of the
        // box around it is not.
        {"cylinder middle",
         [](GameObject& o) { o.addComponent<CylinderCollider>(0.5f, 2.0f); },
         {2, 1, 2},
         0.0f,
         0.0f,
         1.0f},
        {"cylinder rim",
         [](GameObject& o) { o.addComponent<CylinderCollider>(0.5f, 2.0f); },
         {2, 1, 2},
         0.95f,
         0.0f,
         1.0f},
        {"cylinder's box corner",
         [](GameObject& o) { o.addComponent<CylinderCollider>(0.5f, 2.0f); },
         {2, 1, 2},
         0.8f,
         0.8f,
         std::nullopt},
        {"wedge foot",
         [](GameObject& o) { o.addComponent<HullCollider>(wedge()); },
         {1, 1, 1},
         -0.9f,
         0.0f,
         0.05f},
        {"wedge middle",
         [](GameObject& o) { o.addComponent<HullCollider>(wedge()); },
         {1, 1, 1},
         0.0f,
         0.0f,
         0.5f},
        {"wedge scaled up",
         [](GameObject& o) { o.addComponent<HullCollider>(wedge()); },
         {1, 2, 1},
         0.0f,
         0.0f,
         1.0f},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.name);
        GameObject* o = nullptr;
        build([&] {
            o = &engine.createObject(p.name);
            o->transform().setLocalScale(p.scale);
            p.add(*o);
        });
        const auto top = topAt(p.x, p.z);
        ASSERT_EQ(top.has_value(), p.top.has_value());
        if (p.top) {
            EXPECT_NEAR(*top, *p.top, 0.03f);
        }
        engine.destroy(*o);
        frames(1);
    }
}

TEST_F(ColliderShapesTest, AFlatHullIsRefusedAndEveryShapeTellsTheBoxThatHoldsIt) {
    HullCollider* flat = nullptr;
    build([&] {
        GameObject& o = engine.createObject("Sheet");
        flat = &o.addComponent<HullCollider>(
            std::vector<glm::vec3>{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}});
    });
    EXPECT_TRUE(services.loggedContaining("'Sheet' has no usable shape"));
    EXPECT_FALSE(topAt(0.5f, 0.5f));

    const Collider::Bounds hull = HullCollider(wedge()).localBounds();
    EXPECT_EQ(hull.center, glm::vec3(0, 0.5f, 0));
    EXPECT_EQ(hull.size, glm::vec3(2, 1, 2));
    const Collider::Bounds cyl = CylinderCollider(0.3f, 2.0f, {0, 1, 0}).localBounds();
    EXPECT_EQ(cyl.center, glm::vec3(0, 1, 0));
    EXPECT_EQ(cyl.size, glm::vec3(0.6f, 2.0f, 0.6f));
    EXPECT_EQ(flat->localBounds().size.y, 0.0f);
}

} // namespace
} // namespace pb::test
