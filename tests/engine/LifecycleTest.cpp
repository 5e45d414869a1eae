// Lifecycle order of components: created, start, physics steps, frames, late frames, and
// objects that are activated, enabled or created later.
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

namespace pb::test {
namespace {

using ::testing::ElementsAre;

// Each hook adds "name.hook" to a list the component does not own. The list is written to as late
// as onDestroyed, so it must outlive the component.
struct Recorder : Component {
    Recorder(std::vector<std::string>& into, std::string called)
        : log(into), name(std::move(called)) {}
    void onCreated() override { log.push_back(name + ".created"); }
    void onEnabled() override { log.push_back(name + ".enabled"); }
    void onStart() override { log.push_back(name + ".start"); }
    void onPhysicsStep() override { log.push_back(name + ".step"); }
    void onFrame() override { log.push_back(name + ".frame"); }
    void onLateFrame() override { log.push_back(name + ".late"); }
    void onDisabled() override { log.push_back(name + ".disabled"); }
    void onDestroyed() override { log.push_back(name + ".destroyed"); }
    std::vector<std::string>& log;
    std::string name;
};

class LifecycleTest : public EngineFixture {
  protected:
    std::vector<std::string>& log = events;
};

// Inside build the created calls wait until the lambda returns, so "build-done" comes first and
// code in the lambda can still set fields after addComponent. Each component then gets created and
// enabled as a pair before the next one's turn.
TEST_F(LifecycleTest, BuildRunsCreatedInCreationOrderAfterFieldsAreSet) {
    build([&] {
        engine.createObject("a").addComponent<Recorder>(log, "a");
        auto& b = engine.createObject("b");
        b.addComponent<Recorder>(log, "b1");
        b.addComponent<Recorder>(log, "b2");
        log.push_back("build-done");
    });
    EXPECT_THAT(log, ElementsAre("build-done", "a.created", "a.enabled", "b1.created", "b1.enabled",
                                 "b2.created", "b2.enabled"));
}

// A physics step is 0.02 s and unused time carries over: 0.04 gives two steps and leaves nothing,
// the first 0.01 gives none, and the second brings the sum to 0.02 for one step. Start comes
// before the first step, not just before the first frame.
TEST_F(LifecycleTest, FrameOrderIsStartThenPhysicsStepsThenFrameThenLate) {
    build([&] { engine.createObject("a").addComponent<Recorder>(log, "a"); });
    log.clear();
    frames(1, 0.04f); // two physics steps due
    EXPECT_THAT(log, ElementsAre("a.start", "a.step", "a.step", "a.frame", "a.late"));
    log.clear();
    frames(1, 0.01f); // half a step accumulated: none this frame
    EXPECT_THAT(log, ElementsAre("a.frame", "a.late"));
    log.clear();
    frames(1, 0.01f); // the other half: one step
    EXPECT_THAT(log, ElementsAre("a.step", "a.frame", "a.late"));
}

// The object is switched off before the build ends, so even created is held back. Activating it
// later runs created and enabled inside setActive itself, while start waits for the next frame.
TEST_F(LifecycleTest, InactiveObjectIsCreatedWhenFirstActivated) {
    GameObject* late = nullptr;
    build([&] {
        late = &engine.createObject("late");
        late->addComponent<Recorder>(log, "late");
        late->setActive(false);
    });
    frames(3);
    EXPECT_TRUE(log.empty());

    late->setActive(true);
    EXPECT_THAT(log, ElementsAre("late.created", "late.enabled"));
    log.clear();
    frames(1, 0.02f);
    EXPECT_THAT(log, ElementsAre("late.start", "late.step", "late.frame", "late.late"));

    log.clear();
    late->setActive(false);
    late->setActive(true);
    // A frame of zero length adds no physics time, so no step appears in the list.
    frames(1, 0.0f);
    // Created and start run once only; enable and disable follow the active flag.
    EXPECT_THAT(log, ElementsAre("late.disabled", "late.enabled", "late.frame", "late.late"));
}

// The child's own flag is never switched off; the inactive parent alone holds it back, and
// activating the parent creates the child within the same call.
TEST_F(LifecycleTest, ChildOfInactiveParentWaitsForTheParent) {
    GameObject* parent = nullptr;
    build([&] {
        parent = &engine.createObject("parent");
        parent->setActive(false);
        engine.createObject("child", parent).addComponent<Recorder>(log, "child");
    });
    frames(1);
    EXPECT_TRUE(log.empty());
    parent->setActive(true);
    EXPECT_THAT(log, ElementsAre("child.created", "child.enabled"));
}

// Unlike an inactive object, a disabled component is still created with the build. Enabled and
// start are what wait, and start then comes in the first frame after enabling.
TEST_F(LifecycleTest, DisabledComponentGetsNoFramesUntilEnabled) {
    Recorder* r = nullptr;
    build([&] {
        r = &engine.createObject("a").addComponent<Recorder>(log, "a");
        r->setEnabled(false);
    });
    EXPECT_THAT(log, ElementsAre("a.created"));
    frames(2);
    log.clear();
    r->setEnabled(true);
    frames(1, 0.0f);
    EXPECT_THAT(log, ElementsAre("a.enabled", "a.start", "a.frame", "a.late"));
}

TEST_F(LifecycleTest, ComponentAddedOutsideABuildIsCreatedAtOnceAndStartsNextFrame) {
    auto& o = engine.createObject("runtime");
    o.addComponent<Recorder>(log, "r");
    EXPECT_THAT(log, ElementsAre("r.created", "r.enabled"));
    log.clear();
    frames(1, 0.0f);
    EXPECT_THAT(log, ElementsAre("r.start", "r.frame", "r.late"));
}

// The new object gets created and enabled at once, in the middle of the frame, but neither its
// frame nor its late call until the next one.
TEST_F(LifecycleTest, ObjectCreatedDuringAFrameStartsBeforeItsFirstFrame) {
    struct Spawner : Component {
        explicit Spawner(std::vector<std::string>& l) : log(l) {}
        void onFrame() override {
            if (!spawned) {
                // Without this flag the second frame would spawn another object and add its
                // created and enabled calls to the list.
                spawned = true;
                engine().createObject("spawned").addComponent<Recorder>(log, "s");
            }
        }
        std::vector<std::string>& log;
        bool spawned = false;
    };
    build([&] { engine.createObject("spawner").addComponent<Spawner>(log); });
    frames(1, 0.0f);
    EXPECT_THAT(log, ElementsAre("s.created", "s.enabled"));
    log.clear();
    frames(1, 0.0f);
    EXPECT_THAT(log, ElementsAre("s.start", "s.frame", "s.late"));
}

// destroy only marks the object, so the component may go on using gameObject() in the same call
// and still gets its late frame. The object goes after that, before frames returns.
TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrame) {
    struct SelfDestruct : Component {
        explicit SelfDestruct(std::vector<std::string>& l) : log(l) {}
        void onFrame() override {
            engine().destroy(gameObject());
            log.push_back(gameObject().pendingDestroy() ? "marked" : "not-marked");
        }
        void onLateFrame() override { log.push_back("late-still-runs"); }
        void onDestroyed() override { log.push_back("destroyed"); }
        std::vector<std::string>& log;
    };
    // Turns false once the object is gone, where a plain pointer would be left dangling.
    LiveRef<GameObject> ref;
    build([&] {
        auto& o = engine.createObject("doomed");
        o.addComponent<SelfDestruct>(log);
        ref.reset(&o);
    });
    frames(1);
    EXPECT_THAT(log, ElementsAre("marked", "late-still-runs", "destroyed"));
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine.findByName("doomed"), nullptr);
}

// The destroy call is made between frames and takes effect in the next one, after which parent
// must not be used. The sibling moves from index 1 to index 0 of the grandparent's children.
TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildrenAndDetachesFromGrandparent) {
    GameObject *grand = nullptr, *parent = nullptr;
    build([&] {
        grand = &engine.createObject("grand");
        parent = &engine.createObject("parent", grand);
        engine.createObject("child", parent).addComponent<Recorder>(log, "child");
        engine.createObject("sibling", grand);
    });
    engine.destroy(*parent);
    frames(1);
    EXPECT_EQ(grand->childCount(), 1u);
    EXPECT_EQ(grand->child(0)->name, "sibling");
    EXPECT_EQ(engine.findByName("child"), nullptr);
    EXPECT_EQ(log.back(), "child.destroyed");
}

} // namespace
} // namespace pb::test
