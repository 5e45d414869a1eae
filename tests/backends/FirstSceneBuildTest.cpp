// The desktop start-up's first-scene build: the scene is built on a worker that is handed the
// engine, what the main thread logs meanwhile waits for the build, and the main thread owns the
// engine again once finish() returns, also when the build threw.
#include "backends/FirstSceneBuild.h"
#include "support/EngineFixture.h"

#include <stdexcept>
#include <thread>

namespace pb::test {
namespace {

class FirstSceneBuildTest : public EngineFixture {
  protected:
    void SetUp() override {
        engine.scenes().registerScene("Lot", [this](Engine& e) {
            builtOn = std::this_thread::get_id();
            e.createObject("Gate");
            e.log("lot built");
        });
        engine.scenes().registerScene("Broken", [](Engine& e) {
            e.log("broken scene");
            throw std::runtime_error("no gate");
        });
    }
    std::thread::id builtOn;
};

TEST_F(FirstSceneBuildTest, BuildsOnAWorkerAndHandsTheEngineBack) {
    FirstSceneBuild first(engine, "Lot");
    ASSERT_TRUE(first.started());
    first.log("window opened");
    first.finish();
    EXPECT_TRUE(engine.owner().ownedByCaller());
    EXPECT_NE(builtOn, std::this_thread::get_id());
    EXPECT_NE(engine.findByName("Gate"), nullptr);
    // The main thread's line was held until the build was done.
    EXPECT_EQ(services.logs, (std::vector<std::string>{"lot built", "window opened"}));
    first.log("renderer ready");
    EXPECT_TRUE(services.logged("renderer ready"));
}

TEST_F(FirstSceneBuildTest, AFailedBuildStillHandsTheEngineBack) {
    FirstSceneBuild first(engine, "Broken");
    first.log("window opened");
    EXPECT_THROW(first.finish(), std::runtime_error);
    EXPECT_TRUE(engine.owner().ownedByCaller());
    EXPECT_EQ(services.logs, (std::vector<std::string>{"broken scene", "window opened"}));
    engine.frame(1.0f / 60.0f);
}

TEST_F(FirstSceneBuildTest, AnUnknownSceneStartsNothingAndLogsAtOnce) {
    FirstSceneBuild first(engine, "Nowhere");
    EXPECT_FALSE(first.started());
    first.log("window opened");
    EXPECT_EQ(services.logs, (std::vector<std::string>{"window opened"}));
    EXPECT_TRUE(engine.owner().ownedByCaller());
}

} // namespace
} // namespace pb::test
