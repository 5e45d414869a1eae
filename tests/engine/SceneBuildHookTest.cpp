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

} // namespace
} // namespace pb::test
