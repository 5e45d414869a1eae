// The desktop start-up's first-scene build: the scene is built on a worker that is handed the
// engine (or makes it, through the app's preparation), what the main thread logs meanwhile waits
// for the build, and the main thread owns the engine again once finish() returns, also when the
// build or the preparation threw or the preparation stopped the run.
#include "backends/FirstSceneBuild.h"
#include "support/EngineFixture.h"

#include <memory>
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

// A preparation that makes its own engine on the worker, as the app's does with the profile and
// the content: the scene is built in that engine, on that thread, and the engine is the main
// thread's once finish() returns.
class PreparedEngineTest : public ::testing::Test {
  protected:
    enum class Ends { Ready, StopsTheRun, Throws };
    // Makes the engine with the scene "Lot" registered and ends as `ends` asks.
    EnginePreparation preparation(Ends ends) {
        return [this, ends] {
            madeOn = std::this_thread::get_id();
            made = std::make_unique<Engine>(services, prefs);
            made->scenes().registerScene("Lot", [this](Engine& e) {
                builtOn = std::this_thread::get_id();
                e.createObject("Gate");
            });
            PreparedEngine prepared;
            prepared.engine = made.get();
            prepared.messages = "parkbay: a warning\n";
            if (ends == Ends::StopsTheRun)
                prepared.exitCode = 2;
            if (ends == Ends::Throws)
                prepared.failure = std::make_exception_ptr(std::runtime_error("bad content"));
            return prepared;
        };
    }
    RecordingHostServices services;
    MemoryPreferenceStore prefs;
    std::unique_ptr<Engine> made;
    std::thread::id madeOn, builtOn;
};

TEST_F(PreparedEngineTest, TheEngineMadeOnTheWorkerComesBackWithItsSceneBuilt) {
    FirstSceneBuild first(preparation(Ends::Ready), "Lot");
    first.log("window opened");
    first.finish();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(first.prepared().engine, made.get());
    EXPECT_EQ(first.prepared().messages, "parkbay: a warning\n");
    EXPECT_TRUE(first.started());
    EXPECT_TRUE(made->owner().ownedByCaller());
    EXPECT_NE(madeOn, std::this_thread::get_id());
    EXPECT_EQ(builtOn, madeOn);
    EXPECT_NE(made->findByName("Gate"), nullptr);
    EXPECT_EQ(services.logs, (std::vector<std::string>{"window opened"}));
    made->frame(1.0f / 60.0f);
}

// A preparation that stops the run or throws builds nothing; the engine it made comes back
// with the main thread's held lines, and what it threw reaches the main thread.
TEST_F(PreparedEngineTest, APreparationThatFailsBuildsNothingAndStillHandsTheEngineBack) {
    for (const Ends ends : {Ends::StopsTheRun, Ends::Throws}) {
        SCOPED_TRACE(ends == Ends::Throws ? "throws" : "stops the run");
        services.logs.clear();
        {
            FirstSceneBuild first(preparation(ends), "Lot");
            first.log("window opened");
            if (ends == Ends::Throws)
                EXPECT_THROW(first.finish(), std::runtime_error);
            else
                first.finish();
            EXPECT_FALSE(first.started());
            EXPECT_EQ(first.prepared().engine, made.get());
        }
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(made->owner().ownedByCaller());
        EXPECT_EQ(made->findByName("Gate"), nullptr);
        EXPECT_EQ(services.logs, (std::vector<std::string>{"window opened"}));
        made.reset();
    }
}

// With no engine made there is nowhere to log: the held lines are dropped, nothing crashes.
TEST(PreparedEngine, APreparationThatMakesNoEngineDropsTheHeldLines) {
    FirstSceneBuild first(
        [] {
            PreparedEngine none;
            none.exitCode = 1;
            none.messages = "parkbay: profile path /p is a folder, not a file\n";
            return none;
        },
        "Lot");
    first.log("window opened");
    first.finish();
    EXPECT_FALSE(first.started());
    EXPECT_EQ(first.prepared().engine, nullptr);
    EXPECT_EQ(first.prepared().exitCode, 1);
    first.log("renderer ready");
}

} // namespace
} // namespace pb::test
