// Build hooks: they run around every scene's builder (the scene's name given), for an
// immediate load and for one that takes effect at the end of a frame, in the order they were
// added, until their id removes them; a hook may remove itself while it runs.
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

namespace pb::test {
namespace {

class SceneBuildHookTest : public EngineFixture {
  protected:
    void SetUp() override {
        for (const char* name : {"A", "B"})
            engine.scenes().registerScene(name, [this, name](Engine& e) {
                events.push_back(std::string("build ") + name);
                e.createObject(name);
            });
    }
    SceneManager::HookId record(bool before, const std::string& tag) {
        auto hook = [this, tag](const std::string& scene, Engine&) {
            events.push_back(tag + " " + scene);
        };
        return before ? engine.scenes().addBeforeBuild(hook) : engine.scenes().addAfterBuild(hook);
    }
};

TEST_F(SceneBuildHookTest, HooksRunAroundEveryBuildInTheOrderAdded) {
    record(true, "before1");
    record(false, "after1");
    record(true, "before2");
    record(false, "after2");
    engine.loadSceneNow("A");
    engine.scenes().load("B");
    frames(1);
    EXPECT_THAT(events, ::testing::ElementsAre("before1 A", "before2 A", "build A", "after1 A",
                                               "after2 A", "before1 B", "before2 B", "build B",
                                               "after1 B", "after2 B"));
}

TEST_F(SceneBuildHookTest, AnAfterHookSeesTheSceneItsBuilderMade) {
    int found = 0;
    engine.scenes().addAfterBuild(
        [&](const std::string& scene, Engine& e) { found += e.findByName(scene) != nullptr; });
    engine.loadSceneNow("A");
    engine.loadSceneNow("B");
    EXPECT_EQ(found, 2);
}

TEST_F(SceneBuildHookTest, ARemovedHookNoLongerRuns) {
    const auto before = record(true, "before");
    const auto after = record(false, "after");
    record(false, "kept");
    engine.loadSceneNow("A");
    engine.scenes().removeBuildHook(before);
    engine.scenes().removeBuildHook(after);
    engine.scenes().removeBuildHook(12345); // an id never given: nothing happens
    events.clear();
    engine.loadSceneNow("B");
    EXPECT_THAT(events, ::testing::ElementsAre("build B", "kept B"));
}

TEST_F(SceneBuildHookTest, AHookMayRemoveItselfWhileItRuns) {
    SceneManager::HookId self = 0;
    int runs = 0;
    self = engine.scenes().addBeforeBuild([&](const std::string&, Engine& e) {
        ++runs;
        e.scenes().removeBuildHook(self);
    });
    engine.loadSceneNow("A");
    engine.loadSceneNow("B");
    EXPECT_EQ(runs, 1);
}

// The browser's loading card holds a slow load back a frame: the gate is asked at the end of
// each frame while a load waits, the old scene runs on meanwhile, and an immediate load is not
// held and leaves nothing waiting.
TEST_F(SceneBuildHookTest, AGateHoldsALoadUntilItLetsItThrough) {
    engine.loadSceneNow("A");
    std::vector<std::string> asked;
    int holds = 2;
    engine.scenes().setLoadGate([&](const std::string& scene) {
        asked.push_back(scene);
        return holds-- <= 0;
    });
    events.clear();
    engine.scenes().load("B");
    frames(2);
    EXPECT_TRUE(events.empty()) << "held for two frames";
    EXPECT_EQ(engine.scenes().activeScene(), "A");
    frames(1);
    EXPECT_THAT(events, ::testing::ElementsAre("build B"));
    EXPECT_THAT(asked, ::testing::ElementsAre("B", "B", "B"));
    frames(3);
    EXPECT_EQ(asked.size(), 3u) << "nothing waits once the load is done";

    events.clear();
    holds = 100;
    engine.scenes().load("A");
    engine.loadSceneNow("B"); // supersedes the waiting load and is never held
    frames(2);
    EXPECT_THAT(events, ::testing::ElementsAre("build B"));
    engine.scenes().setLoadGate({});
    frames(1);
    EXPECT_THAT(events, ::testing::ElementsAre("build B"));
}

} // namespace
} // namespace pb::test
