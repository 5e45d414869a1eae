// Scene loads: taking effect at the end of the frame, objects surviving loads, live references
// to objects of an unloaded scene, and a service that removes its later copies.
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

namespace pb::test {
namespace {

// Like the game's long-lived services: the first copy survives, later copies remove themselves.
struct Service : Component {
    // Static, so one reference serves every copy that the scenes build, and it outlives each
    // test's engine.
    static inline LiveRef<Service> instance;
    static inline int created = 0;
    void onCreated() override {
        ++created;
        // While the first copy lives, a later one destroys its own object and returns early, so it
        // neither takes over the reference nor gets kept across loads.
        if (instance && instance.get() != this) {
            engine().destroy(gameObject());
            return;
        }
        instance.reset(this);
        // Without this the first copy would go with its scene, the reference would read empty, and
        // the next scene's copy would take its place.
        engine().keepAcrossLoads(gameObject());
    }
};

struct Controller : Component {
    static inline LiveRef<Controller> instance;
    // Claims the reference only when it reads empty. This works across a load because the old
    // scene's controller is gone before the new scene's controller starts, a frame later.
    void onStart() override {
        if (!instance)
            instance.reset(this);
    }
};

struct SceneLoader : Component {
    std::string target;
    // Asks for the load from inside a frame, so the tests can see that the rest of that frame
    // still runs in the old scene. Clearing the target makes it one request, not one per frame.
    void onFrame() override {
        if (!target.empty()) {
            engine().scenes().load(target);
            target.clear();
        }
    }
};

class SceneTest : public EngineFixture {
  protected:
    void SetUp() override {
        // Statics carry over from test to test in one process, so each test starts with empty
        // references and a zero count.
        Service::instance.reset();
        Service::created = 0;
        Controller::instance.reset();
        for (const char* name : {"A", "B"})
            engine.scenes().registerScene(name, [name](Engine& e) {
                // The scene's name goes into the object names, so a test can tell which scene an
                // object came from.
                e.createObject(std::string("service-") + name).addComponent<Service>();
                e.createObject(std::string("controller-") + name).addComponent<Controller>();
                e.createObject("loader").addComponent<SceneLoader>();
            });
    }
    void requestLoad(const std::string& scene) {
        // Needs a loaded scene, since the loader is looked up in it. Nothing is loaded yet: the
        // next frame's onFrame passes the request on.
        engine.findComponent<SceneLoader>()->target = scene;
    }
};

TEST_F(SceneTest, LoadTakesEffectAtTheEndOfTheFrame) {
    engine.loadSceneNow("A");
    frames(1);
    requestLoad("B");
    struct Probe : Component {
        explicit Probe(std::vector<std::string>& l) : log(l) {}
        // Late hooks come after onFrame, where the loader has already asked for B, so logging "A"
        // here shows that the request alone does not switch scenes.
        void onLateFrame() override { log.push_back(engine().scenes().activeScene()); }
        void onDestroyed() override { log.push_back("probe-destroyed"); }
        std::vector<std::string>& log;
    };
    engine.createObject("probe").addComponent<Probe>(events);
    frames(1, 0.0f);
    // The frame ran to its end in scene A; then A (with the probe) went and B came.
    EXPECT_THAT(events, ::testing::ElementsAre("A", "probe-destroyed"));
    EXPECT_EQ(engine.scenes().activeScene(), "B");
    EXPECT_NE(engine.findByName("controller-B"), nullptr);
    EXPECT_EQ(engine.findByName("controller-A"), nullptr);
    EXPECT_EQ(engine.findByName("probe"), nullptr);
}

TEST_F(SceneTest, ReferencesToAnUnloadedSceneReadEmptyAndTheNextControllerReplacesThem) {
    engine.loadSceneNow("A");
    frames(1);
    Controller* first = Controller::instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name, "controller-A");

    requestLoad("B");
    frames(1);
    // The load ran at the end of this frame, so A's controller is gone while B's is built but not
    // started. The raw pointer taken above must not be read from here on.
    EXPECT_FALSE(Controller::instance) << "the controller of scene A no longer counts as live";
    frames(1);
    ASSERT_TRUE(Controller::instance);
    EXPECT_EQ(Controller::instance->gameObject().name, "controller-B");
}

TEST_F(SceneTest, ServiceSurvivesLoadsAndLaterCopiesRemoveThemselves) {
    engine.loadSceneNow("A");
    frames(1);
    Service* first = Service::instance.get();
    for (const char* scene : {"B", "A", "B"}) {
        requestLoad(scene);
        // The first frame performs the load at its end; the second lets the new scene's controller
        // start.
        frames(2);
        // The name alone would not prove survival, since reloading A builds another "service-A";
        // comparing with the first pointer does.
        EXPECT_EQ(Service::instance.get(), first) << "after loading " << scene;
        EXPECT_NE(engine.findByName("service-A"), nullptr);
        EXPECT_EQ(engine.findAllWithTag("Untagged").size(), 3u)
            << "one service, one controller, one loader";
    }
    // One copy from the first load of A and one from each of the three loads in the loop.
    EXPECT_EQ(Service::created, 4);
    EXPECT_EQ(engine.findByName("service-B"), nullptr);
}

TEST_F(SceneTest, UnknownSceneIsRefusedAndNothingChanges) {
    engine.loadSceneNow("A");
    // A deferred load reports an unknown name by returning false, while the immediate one throws.
    EXPECT_FALSE(engine.scenes().load("Nowhere"));
    frames(1);
    EXPECT_EQ(engine.scenes().activeScene(), "A");
    EXPECT_THROW(engine.loadSceneNow("Nowhere"), std::invalid_argument);
}

TEST_F(SceneTest, AnImmediateLoadSupersedesOneAskedForEarlier) {
    engine.loadSceneNow("A");
    engine.scenes().load("B");
    engine.loadSceneNow("A");
    // If the request for B were still waiting, it would take effect at the end of this frame.
    frames(1);
    EXPECT_EQ(engine.scenes().activeScene(), "A");
    EXPECT_NE(engine.findByName("controller-A"), nullptr);
}

TEST_F(SceneTest, TagAndTypeLookupsSkipInactiveAndDoomedObjects) {
    GameObject *a = nullptr, *b = nullptr;
    build([&] {
        a = &engine.createObject("a");
        b = &engine.createObject("b");
        a->tag = b->tag = "Wheels";
        b->addComponent<Controller>();
    });
    EXPECT_EQ(engine.findWithTag("Wheels"), a);
    a->setActive(false);
    EXPECT_EQ(engine.findWithTag("Wheels"), b);
    EXPECT_NE(engine.findComponent<Controller>(), nullptr);
    engine.destroy(*b);
    // No frame has run since destroy, so the lookups must pass over a doomed object at once and
    // not only after it is removed.
    EXPECT_EQ(engine.findWithTag("Wheels"), nullptr);
    EXPECT_EQ(engine.findComponent<Controller>(), nullptr);
}

} // namespace
} // namespace pb::test
