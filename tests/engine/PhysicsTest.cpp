// Rigid bodies, colliders, triggers, contacts and ray casts on the Bullet world, headless.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletPhysicsWorld.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshFactory.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

namespace pb::test {
namespace {

using ::testing::ElementsAre;

// Records every physics callback its object receives as "object:kind:other".
struct Recorder : Component {
    explicit Recorder(std::vector<std::string>& into) : log(into) {}
    void add(const char* kind, Collider& other) {
        log.push_back(gameObject().name + ":" + kind + ":" + other.gameObject().name);
    }
    void onTriggerEnter(Collider& c) override { add("enter", c); }
    void onTriggerStay(Collider& c) override { add("stay", c); }
    void onTriggerExit(Collider& c) override { add("exit", c); }
    void onCollisionEnter(Collider& c) override { add("hit", c); }
    std::vector<std::string>& log;
};

class PhysicsTest : public EngineFixture {
  protected:
    PhysicsTest() { engine.setPhysics(std::make_unique<BulletPhysicsWorld>(engine)); }

    BulletPhysicsWorld& world() { return static_cast<BulletPhysicsWorld&>(*engine.physics()); }

    GameObject& ground() {
        GameObject* g = nullptr;
        build([&] {
            g = &engine.createObject("Ground");
            g->transform().setLocalPosition({0, -0.5f, 0});
            g->addComponent<BoxCollider>(glm::vec3(100, 1, 100));
        });
        return *g;
    }
    // A body with its box collider on a child, as cars have it.
    GameObject& body(const std::string& name, glm::vec3 at, float mass = 1.0f,
                     bool gravity = true) {
        GameObject* root = nullptr;
        build([&] {
            root = &engine.createObject(name);
            root->transform().setLocalPosition(at);
            auto& rb = root->addComponent<RigidBody>(mass);
            rb.useGravity = gravity;
            root->addComponent<Recorder>(events);
            auto& shape = engine.createObject(name + "Box", root);
            shape.addComponent<BoxCollider>(glm::vec3(1.0f));
            shape.addComponent<Recorder>(events);
        });
        return *root;
    }
    GameObject& trigger(const std::string& name, glm::vec3 at, glm::vec3 size) {
        GameObject* t = nullptr;
        build([&] {
            t = &engine.createObject(name);
            t->transform().setLocalPosition(at);
            t->addComponent<BoxCollider>(size).setTrigger(true);
            t->addComponent<Recorder>(events);
        });
        return *t;
    }
    void steps(int n) { frames(n, Time::kFixedDelta); }
    std::vector<std::string> only(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e.rfind(prefix, 0) == 0)
                out.push_back(e);
        return out;
    }
    int count(const std::string& e) const {
        return static_cast<int>(std::count(events.begin(), events.end(), e));
    }
};

TEST_F(PhysicsTest, DynamicBodyFallsAndRestsOnStaticGroundWritingItsPoseBack) {
    ground();
    GameObject& box = body("Box", {0, 3, 0});
    steps(100);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(box.getComponent<RigidBody>()->velocity().y, 0.0f, 0.05f);
    // The collider's child object moves with it.
    EXPECT_NEAR(box.child(0)->transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, TriggerReportsEnterStayExitToAllThreeObjects) {
    GameObject& volume = trigger("Bay", {0, 0, 5}, {2, 2, 2});
    GameObject& car = body("Car", {0, 0, 0}, 1.0f, false);
    car.getComponent<RigidBody>()->setVelocity({0, 0, 5}); // through the bay in about 0.8 s
    steps(150);
    EXPECT_THAT(only("Bay:"), ::testing::Contains("Bay:enter:CarBox"));
    EXPECT_EQ(count("Bay:enter:CarBox"), 1);
    EXPECT_EQ(count("Bay:exit:CarBox"), 1);
    EXPECT_GT(count("Bay:stay:CarBox"), 10);
    // The collider's object and its rigid body's object get the same events, given the bay.
    EXPECT_EQ(count("CarBox:enter:Bay"), 1);
    EXPECT_EQ(count("Car:enter:Bay"), 1);
    EXPECT_EQ(count("Car:exit:Bay"), 1);
    EXPECT_EQ(count("Car:stay:Bay"), count("Bay:stay:CarBox"));
    // Order within a pair's life: enter, stays, exit.
    auto bay = only("Bay:");
    EXPECT_EQ(bay.front(), "Bay:enter:CarBox");
    EXPECT_EQ(bay.back(), "Bay:exit:CarBox");
    (void)volume;
}

// A fixed trigger is only re-placed when a transform on its way to the root changes: moving its
// parent (a level container) onto a resting body, and back, reports the enter and the exit.
TEST_F(PhysicsTest, AFixedTriggerMovedThroughItsParentSensesWhatItNowCovers) {
    GameObject* holder = nullptr;
    build([&] {
        holder = &engine.createObject("Level");
        GameObject& bay = engine.createObject("Bay", holder);
        bay.transform().setLocalPosition({0, 0, 20});
        bay.addComponent<BoxCollider>(glm::vec3(2, 2, 2)).setTrigger(true);
        bay.addComponent<Recorder>(events);
    });
    body("Car", {0, 0, 0}, 1.0f, false);
    steps(5);
    EXPECT_EQ(count("Bay:enter:CarBox"), 0);
    holder->transform().setLocalPosition({0, 0, -20});
    steps(2);
    EXPECT_EQ(count("Bay:enter:CarBox"), 1);
    holder->transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    steps(2);
    EXPECT_EQ(count("Bay:exit:CarBox"), 1) << "turned away about the parent's origin";
    // A new parent moves it too, keeping its local place: back over the car.
    GameObject* over = nullptr;
    build([&] {
        over = &engine.createObject("Over");
        over->transform().setLocalPosition({0, 0, -20});
    });
    engine.findByName("Bay")->setParent(over);
    steps(2);
    EXPECT_EQ(count("Bay:enter:CarBox"), 2) << "moved by being given another parent";
}

TEST_F(PhysicsTest, TriggerBetweenTwoStaticCollidersStaysSilent) {
    trigger("A", {0, 0, 0}, {2, 2, 2});
    trigger("B", {0.5f, 0, 0}, {2, 2, 2});
    build([&] { engine.createObject("Wall").addComponent<BoxCollider>(glm::vec3(1)); });
    steps(5);
    EXPECT_TRUE(events.empty());
}

// Ending an overlap by switching the trigger's side off gives no exit, whichever way it ends.
struct EndCase {
    const char* name;
    void (*end)(GameObject& bay, Engine& engine);
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsEndTest : public PhysicsTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(PhysicsEndTest, NoExitWhenOverlapEndsByDisabling) {
    GameObject& bay = trigger("Bay", {0, 0, 0}, {3, 3, 3});
    body("Car", {0, 0, 0}, 1.0f, false);
    steps(3);
    ASSERT_EQ(count("Bay:enter:CarBox"), 1);
    GetParam().end(bay, engine);
    events.clear();
    steps(5);
    EXPECT_EQ(count("Car:exit:Bay"), 0);
    EXPECT_EQ(count("Bay:exit:CarBox"), 0);
    EXPECT_EQ(count("Car:stay:Bay"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PhysicsEndTest,
    ::testing::Values(
        EndCase{"ColliderDisabled",
                [](GameObject& b, Engine&) { b.getComponent<BoxCollider>()->setEnabled(false); }},
        EndCase{"ObjectDeactivated", [](GameObject& b, Engine&) { b.setActive(false); }},
        EndCase{"ObjectDestroyed", [](GameObject& b, Engine& e) { e.destroy(b); }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(PhysicsTest, ReEnabledTriggerStartsOverWithAnEnter) {
    GameObject& bay = trigger("Bay", {0, 0, 0}, {3, 3, 3});
    body("Car", {0, 0, 0}, 1.0f, false);
    steps(2);
    bay.getComponent<BoxCollider>()->setEnabled(false);
    steps(2);
    bay.getComponent<BoxCollider>()->setEnabled(true);
    steps(2);
    EXPECT_EQ(count("Bay:enter:CarBox"), 2);
    EXPECT_EQ(count("Bay:exit:CarBox"), 0);
}

TEST_F(PhysicsTest, CallbackThatDisablesItsColliderStopsTheRestOfThatStep) {
    // The first collider into the volume switches it off (as a respawn volume does).
    struct TakeOnce : Component {
        int enters = 0;
        void onTriggerEnter(Collider&) override {
            ++enters;
            gameObject().getComponent<BoxCollider>()->setEnabled(false);
        }
    };
    GameObject& volume = trigger("Spawn", {0, 0, 0}, {4, 4, 4});
    auto& take = volume.addComponent<TakeOnce>();
    body("A", {0, 0, 0}, 1.0f, false);
    body("B", {0.5f, 0, 0}, 1.0f, false);
    steps(3);
    // The pair whose enter switched it off still reaches both sides; later pairs are dropped.
    EXPECT_EQ(take.enters, 1);
    EXPECT_EQ(count("A:enter:Spawn"), 1);
    EXPECT_EQ(count("B:enter:Spawn"), 0);
    EXPECT_EQ(count("A:exit:Spawn"), 0);
}

TEST_F(PhysicsTest, CallbacksOfOneStepComeInCreationOrder) {
    trigger("Bay", {0, 0, 0}, {6, 3, 3});
    body("First", {-1.5f, 0, 0}, 1.0f, false);
    body("Second", {1.5f, 0, 0}, 1.0f, false);
    steps(1);
    EXPECT_THAT(only("Bay:enter"), ElementsAre("Bay:enter:FirstBox", "Bay:enter:SecondBox"));
    // Within a pair the object created first hears first; the body's object follows its collider.
    EXPECT_THAT(events,
                ElementsAre("Bay:enter:FirstBox", "FirstBox:enter:Bay", "First:enter:Bay",
                            "Bay:enter:SecondBox", "SecondBox:enter:Bay", "Second:enter:Bay"));
}

TEST_F(PhysicsTest, SolidContactGivesOneCollisionEnterPerNewContact) {
    GameObject* terrain = nullptr;
    build([&] {
        terrain = &engine.createObject("Terrain");
        terrain->tag = "Terrain";
        terrain->transform().setLocalPosition({0, -0.5f, 0});
        terrain->addComponent<BoxCollider>(glm::vec3(20, 1, 20));
        terrain->addComponent<Recorder>(events);
    });
    GameObject& box = body("Box", {0, 1.5f, 0});
    steps(100); // falls, lands, rests
    EXPECT_EQ(count("Box:hit:Terrain"), 1);
    EXPECT_EQ(count("BoxBox:hit:Terrain"), 1);
    EXPECT_EQ(count("Terrain:hit:BoxBox"), 1);
    // Lifted clear and dropped again: a second new contact.
    box.transform().setLocalPosition({0, 2.0f, 0});
    box.getComponent<RigidBody>()->setVelocity({0, 0, 0});
    steps(100);
    EXPECT_EQ(count("Box:hit:Terrain"), 2);
    EXPECT_EQ(count("Terrain:hit:BoxBox"), 2);
}

TEST_F(PhysicsTest, KinematicBodyStandsStillAndMovesAgainWhenSwitchedBack) {
    ground();
    GameObject& box = body("Box", {0, 4, 0});
    auto& rb = *box.getComponent<RigidBody>();
    steps(10);
    const float y = box.transform().position().y;
    ASSERT_LT(y, 4.0f);
    rb.setKinematic(true);
    steps(30);
    EXPECT_FLOAT_EQ(box.transform().position().y, y);
    EXPECT_EQ(rb.velocity(), glm::vec3(0.0f));
    rb.setVelocity({5, 0, 0}); // ignored while kinematic
    steps(5);
    EXPECT_FLOAT_EQ(box.transform().position().x, 0.0f);
    rb.setKinematic(false);
    steps(60);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndTriggersOnTheWay) {
    trigger("Gate", {0, 0, 10}, {4, 4, 1});
    GameObject& mover = body("Mover", {0, 0, 0});
    mover.getComponent<RigidBody>()->setKinematic(true);
    for (int i = 0; i < 60; ++i) {
        mover.transform().translate({0.0f, 0.0f, 0.25f});
        steps(1);
    }
    EXPECT_EQ(count("Mover:enter:Gate"), 1);
    EXPECT_EQ(count("Mover:exit:Gate"), 1);
    EXPECT_FLOAT_EQ(mover.transform().position().z, 15.0f);
}

TEST_F(PhysicsTest, MovingADynamicBodysTransformTeleportsItKeepingItsVelocity) {
    GameObject& box = body("Box", {0, 0, 0}, 1.0f, false);
    auto& rb = *box.getComponent<RigidBody>();
    rb.setVelocity({1, 0, 0});
    steps(1);
    box.transform().setLocalPosition({50, 0, 0});
    steps(50);
    EXPECT_NEAR(box.transform().position().x, 51.0f, 0.05f);
    EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-4f);
}

// A body awake but standing still writes nothing back, so its children are not told they moved;
// moved through its transform, or set moving, it is followed again at once.
TEST_F(PhysicsTest, ABodyAtRestLeavesItsTransformAloneUntilMovedAgain) {
    GameObject& box = body("Box", {0, 0, 0}, 1.0f, false);
    auto& rb = *box.getComponent<RigidBody>();
    const Transform& shape = box.child(0)->transform();
    steps(3);
    const std::uint64_t still = shape.poseVersion();
    steps(5);
    EXPECT_EQ(shape.poseVersion(), still) << "rewritten while standing still";

    box.transform().setLocalPosition({3, 0, 0});
    steps(5);
    EXPECT_EQ(box.transform().position().x, 3.0f);
    EXPECT_EQ(shape.position().x, 3.0f);

    rb.setVelocity({1, 0, 0});
    steps(50);
    EXPECT_NEAR(box.transform().position().x, 4.0f, 0.05f);
    EXPECT_NEAR(shape.position().x, 4.0f, 0.05f);
}

TEST_F(PhysicsTest, RaycastHitsNearestSolidAndSkipsTriggersUnlessAsked) {
    ground();
    trigger("Fog", {0, 2, 0}, {4, 1, 4});
    body("Box", {3, 0.5f, 0}, 1.0f, false);
    auto down = world().raycast({0, 10, 0}, {0, -1, 0}, 50.0f);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->collider->gameObject().name, "Ground");
    EXPECT_NEAR(down->distance, 10.0f, 1e-3f);
    EXPECT_NEAR(down->normal.y, 1.0f, 1e-3f);
    auto withTriggers = world().raycast({0, 10, 0}, {0, -1, 0}, 50.0f, true);
    ASSERT_TRUE(withTriggers);
    EXPECT_EQ(withTriggers->collider->gameObject().name, "Fog");
    // A body's collider on a child is reported as that child's collider.
    auto side = world().raycast({-5, 0.5f, 0}, {1, 0, 0}, 50.0f);
    ASSERT_TRUE(side);
    EXPECT_EQ(side->collider->gameObject().name, "BoxBox");
    EXPECT_FALSE(world().raycast({0, 10, 0}, {0, 1, 0}, 50.0f));
}

// A ray cast between steps finds a body where the last step left it, not where it was before.
TEST_F(PhysicsTest, RaycastFindsABodyWhereTheLastStepLeftIt) {
    // A fast box bounces off a wall; rays just inside either face find it after every step,
    // before and after the contact turns it round.
    build([&] {
        auto& wall = engine.createObject("Wall");
        wall.transform().setLocalPosition({4, 0.5f, 0});
        wall.addComponent<BoxCollider>(glm::vec3(1, 3, 10)).restitution = 1.0f;
    });
    GameObject& box = body("Box", {0, 0.5f, 0}, 1.0f, false);
    box.getComponent<RigidBody>()->restitution = 1.0f;
    box.getComponent<RigidBody>()->setVelocity({50, 0, 0}); // a metre a step
    bool bounced = false;
    for (int i = 1; i <= 8; ++i) {
        steps(1);
        bounced |= box.getComponent<RigidBody>()->velocity().x < 0.0f;
        // Just inside either face of the box.
        for (float side : {-0.45f, 0.45f}) {
            const float x = box.transform().position().x + side;
            auto hit = world().raycast({x, 10, 0}, {0, -1, 0}, 50.0f);
            ASSERT_TRUE(hit) << "after step " << i << " at x " << x;
            EXPECT_EQ(hit->collider->gameObject().name, "BoxBox");
            EXPECT_NEAR(hit->distance, 9.0f, 0.01f);
        }
    }
    EXPECT_TRUE(bounced);
}

// The triggers riding on a body (a car's sensors) pair with nothing in the broadphase, so their
// boxes there are left behind by the steps: a ray that asks for triggers still finds a sensor
// where the body has taken it, and not where it was.
TEST_F(PhysicsTest, RaycastFindsABodysSensorWhereTheLastStepLeftIt) {
    GameObject& box = body("Box", {0, 0.5f, 0}, 1.0f, false);
    build([&] {
        auto& sensor = engine.createObject("Sensor", &box);
        sensor.transform().setLocalPosition({0, 1.0f, 0});
        sensor.addComponent<BoxCollider>(glm::vec3(0.2f)).setTrigger(true);
    });
    box.getComponent<RigidBody>()->setVelocity({50, 0, 0}); // a metre a step
    for (int i = 1; i <= 4; ++i) {
        steps(1);
        const float x = box.transform().position().x;
        auto hit = world().raycast({x, 10, 0}, {0, -1, 0}, 50.0f, true);
        ASSERT_TRUE(hit) << "after step " << i;
        EXPECT_EQ(hit->collider->gameObject().name, "Sensor") << "after step " << i;
        EXPECT_NEAR(hit->distance, 10.0f - 1.6f, 0.01f);
        auto behind = world().raycast({x - 1.0f, 10, 0}, {0, -1, 0}, 50.0f, true);
        EXPECT_FALSE(behind && behind->collider->gameObject().name == "Sensor")
            << "after step " << i << ", a step behind the body";
    }
}

TEST_F(PhysicsTest, StaticMeshColliderHoldsABodyUp) {
    build([&] {
        auto& g = engine.createObject("Road");
        g.transform().setLocalScale({40, 1, 40});
        g.addComponent<MeshCollider>(MeshFactory::plane());
    });
    GameObject& box = body("Box", {0, 2, 0});
    steps(100);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, BrokenShapesAreIgnoredWithALogLine) {
    build([&] {
        engine.createObject("Empty").addComponent<MeshCollider>();
        auto& carried = engine.createObject("Carried");
        carried.addComponent<RigidBody>();
        carried.addComponent<MeshCollider>(MeshFactory::box());
    });
    steps(3);
    EXPECT_TRUE(services.loggedContaining("no usable triangles"));
    EXPECT_TRUE(services.loggedContaining("static only"));
}

TEST_F(PhysicsTest, SameStartGivesTheSamePosesInTwoWorlds) {
    auto run = [](std::vector<glm::vec3>& out) {
        RecordingHostServices s;
        MemoryPreferenceStore p;
        Engine e(s, p);
        e.setPhysics(std::make_unique<BulletPhysicsWorld>(e));
        std::vector<GameObject*> boxes;
        e.build([&] {
            e.createObject("Ground").addComponent<BoxCollider>(glm::vec3(50, 1, 50));
            for (int i = 0; i < 6; ++i) {
                auto& b = e.createObject("B" + std::to_string(i));
                const float fi = static_cast<float>(i);
                b.transform().setLocalPosition({0.3f * fi, 1.5f + 1.1f * fi, 0.2f * fi});
                b.transform().setEulerAngles({10.0f * fi, 20.0f * fi, 0});
                b.addComponent<RigidBody>();
                b.addComponent<BoxCollider>();
                boxes.push_back(&b);
            }
        });
        e.run(150, Time::kFixedDelta);
        for (auto* b : boxes)
            out.push_back(b->transform().position());
    };
    std::vector<glm::vec3> a, b;
    run(a);
    run(b);
    EXPECT_EQ(a, b);
}

} // namespace
} // namespace pb::test
