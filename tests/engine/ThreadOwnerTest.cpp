// The engine's owner thread: a worker touching the engine without being handed it stops the run
// with a message naming the entry point and both threads, and an explicit handover lets a
// worker build a scene that the owner then runs.
#include "engine/core/ThreadOwner.h"
#include "support/EngineFixture.h"

#include <functional>
#include <thread>

namespace pb::test {
namespace {

// Touches the engine's checked services from its hooks, as the game's controllers do.
struct Touching : Component {
    static inline std::thread::id createdOn;
    void onCreated() override {
        createdOn = std::this_thread::get_id();
        engine().prefs().setInt("built", 1);
        engine().log("built " + gameObject().name);
    }
    void onStart() override { engine().log("started " + gameObject().name); }
};

class ThreadOwnerTest : public EngineFixture {
  protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        Touching::createdOn = {};
        engine.scenes().registerScene("Lot", [](Engine& e) {
            e.createObject("Gate").addComponent<Touching>();
            e.createObject("Kiosk", &e.createObject("Booth")).addComponent<Touching>();
        });
    }
    void onWorker(const std::function<void()>& fn) {
        std::thread worker(fn);
        worker.join();
    }
};

constexpr char kNoChecks[] = "the owner-thread check is compiled out of this build (NDEBUG without "
                             "PARKBAY_THREAD_CHECKS); the debug and sanitizer builds run it";

struct Touch {
    const char* entry;
    std::function<void(Engine&, GameObject&)> touch;
};

const Touch kTouches[] = {
    {"Engine::createObject", [](Engine& e, GameObject&) { e.createObject("Stray"); }},
    {"GameObject::addComponent", [](Engine&, GameObject& o) { o.addComponent<Touching>(); }},
    {"Engine::build", [](Engine& e, GameObject&) { e.build([] {}); }},
    {"Engine::destroy", [](Engine& e, GameObject& o) { e.destroy(o); }},
    {"Engine::keepAcrossLoads", [](Engine& e, GameObject& o) { e.keepAcrossLoads(o); }},
    {"Engine::frame", [](Engine& e, GameObject&) { e.frame(1.0f / 60.0f); }},
    {"Engine::loadSceneNow", [](Engine& e, GameObject&) { e.loadSceneNow("Lot"); }},
    {"Engine::scenes", [](Engine& e, GameObject&) { e.scenes().load("Lot"); }},
    {"Engine::services", [](Engine& e, GameObject&) { e.services().vibrate(); }},
    {"Engine::prefs", [](Engine& e, GameObject&) { e.prefs().setInt("coins", 5); }},
    {"Engine::log", [](Engine& e, GameObject&) { e.log("from a worker"); }},
    {"Engine::setSuspended", [](Engine& e, GameObject&) { e.setSuspended(true); }},
};

TEST_F(ThreadOwnerTest, AWorkerTouchingTheEngineUnhandedStopsTheRunNamingWhatAndWhere) {
    if (!ThreadOwner::kChecks)
        GTEST_SKIP() << kNoChecks;
    GameObject& made = engine.createObject("Made");
    for (const Touch& t : kTouches) {
        SCOPED_TRACE(t.entry);
        EXPECT_DEATH(onWorker([&] { t.touch(engine, made); }),
                     std::string(t.entry) + " was called on thread [0-9]+, but the engine " +
                         "belongs to thread [0-9]+ .the thread that made the engine.");
    }
}

TEST_F(ThreadOwnerTest, TheOwnerTouchingTheEngineWhileAWorkerHoldsItIsCaught) {
    if (!ThreadOwner::kChecks)
        GTEST_SKIP() << kNoChecks;
    // The first-scene build's rule: once handed over, the main thread keeps off.
    EXPECT_DEATH(
        {
            engine.owner().release("test");
            onWorker([&] { engine.owner().take("worker"); });
            engine.createObject("Meanwhile");
        },
        "Engine::createObject was called on thread [0-9]+ .the thread that made the engine., "
        "but the engine belongs to thread [0-9]+\\.");
    // Released and not taken: nobody may use it.
    EXPECT_DEATH(
        {
            engine.owner().release("test");
            engine.frame(1.0f / 60.0f);
        },
        "Engine::frame was called .*but the engine belongs to no thread");
    // Taking needs the owner to let go first.
    EXPECT_DEATH(onWorker([&] { engine.owner().take("the worker"); }),
                 "the worker on thread [0-9]+ tried to take the engine, but it still belongs to "
                 "thread [0-9]+ .the thread that made the engine.");
}

TEST_F(ThreadOwnerTest, AHandedOverWorkerBuildsASceneTheOwnerThenRuns) {
    engine.owner().release("test");
    onWorker([&] {
        engine.owner().take("worker");
        engine.loadSceneNow("Lot");
        engine.owner().release("worker");
    });
    engine.owner().take("test");
    ASSERT_TRUE(engine.owner().ownedByCaller());
    EXPECT_NE(Touching::createdOn, std::this_thread::get_id());
    EXPECT_EQ(engine.scenes().activeScene(), "Lot");
    EXPECT_EQ(prefs.getInt("built"), 1);
    engine.frame(1.0f / 60.0f);
    EXPECT_EQ(services.logs, (std::vector<std::string>{"built Gate", "built Kiosk", "started Gate",
                                                       "started Kiosk"}));
    // The owner goes on as before: another load, built on this thread.
    engine.loadSceneNow("Lot");
    EXPECT_EQ(Touching::createdOn, std::this_thread::get_id());
}

} // namespace
} // namespace pb::test
