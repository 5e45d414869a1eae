// The one frame loop every host drives: what ends a run (the frame count, a stop signal, an
// observer, the host's step, the game quitting), at which point of the frame, with which exit
// code, and that the observers hear of every frame and of the end exactly once.
#include "engine/core/FrameLoop.h"
#include "engine/core/FrameObserver.h"
#include "support/EngineFixture.h"

#include <csignal>

namespace pb::test {
namespace {

// Records the frame's phases into the fixture's event list.
struct Recorder : FrameObserver {
    std::vector<std::string>& events;
    int endBefore = -1; // beforeFrame answers false once this many frames have run
    int seen = 0;
    explicit Recorder(std::vector<std::string>& e) : events(e) {}
    bool beforeFrame() override {
        events.push_back("before");
        return endBefore < 0 || seen < endBefore;
    }
    void afterFrame() override {
        ++seen;
        events.push_back("after");
    }
    void loopStopped() override { events.push_back("stopped"); }
};

struct EndCase {
    const char* name;
    int frames;           // the loop's frame count
    int signalAfter;      // a SIGTERM is caught once this many frames have run; -1 never
    int observerEndAfter; // the observer ends the run after this many frames; -1 never
    int stepFailsAt;      // the host's step fails in this frame; -1 never
    int quitIn;           // the game quits during this frame; -1 never
    int framesRun;        // frames the engine ran
    int afterFrames;      // afterFrame calls
    int exitCode;
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class FrameLoopEndTest : public EngineFixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(FrameLoopEndTest, EndsWhereItShouldWithTheRightCode) {
    const EndCase& c = GetParam();
    FrameLoop::Settings settings;
    settings.frames = c.frames;
    settings.stopSignal = [&] {
        return c.signalAfter >= 0 && static_cast<int>(engine.time().frameCount()) >= c.signalAfter
                   ? SIGTERM
                   : 0;
    };
    std::vector<int> stepped;
    FrameLoop loop(engine, settings, [&](int frame) {
        stepped.push_back(frame);
        if (frame == c.stepFailsAt)
            return false;
        engine.frame(FrameLoop::kFixedFrame);
        if (frame == c.quitIn)
            services.quit();
        return true;
    });
    Recorder recorder(events);
    recorder.endBefore = c.observerEndAfter;
    loop.observe(recorder);
    loop.run();
    EXPECT_EQ(static_cast<int>(engine.time().frameCount()), c.framesRun);
    EXPECT_EQ(recorder.seen, c.afterFrames);
    EXPECT_EQ(loop.exitCode(), c.exitCode);
    EXPECT_FALSE(loop.running());
    EXPECT_EQ(std::count(events.begin(), events.end(), "stopped"), 1) << "told once of the end";
    EXPECT_EQ(events.back(), "stopped");
    for (std::size_t i = 0; i < stepped.size(); ++i)
        EXPECT_EQ(stepped[i], static_cast<int>(i) + 1) << "frames are counted from 1";
    EXPECT_EQ(services.logged("stopped by signal 15"), c.exitCode == 128 + SIGTERM);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, FrameLoopEndTest,
    ::testing::Values(EndCase{"FrameCount", 5, -1, -1, -1, -1, 5, 5, 0},
                      EndCase{"NoFrames", 0, -1, -1, -1, -1, 0, 0, 0},
                      EndCase{"SignalBeforeTheNextFrame", -1, 3, -1, -1, -1, 3, 3, 128 + SIGTERM},
                      EndCase{"FrameCountComesBeforeALateSignal", 3, 3, -1, -1, -1, 3, 3, 0},
                      EndCase{"ObserverEndsBeforeAFrame", -1, -1, 4, -1, -1, 4, 4, 0},
                      EndCase{"HostStepEndsTheRun", -1, -1, -1, 3, -1, 2, 2, 0},
                      EndCase{"QuitEndsAfterThatFrame", 100, -1, -1, -1, 2, 2, 2, 0}),
    [](const auto& test) { return test.param.name; });

TEST_F(EngineFixture, FramePhasesComeInOrderAndStopIsHeardOnce) {
    FrameLoop::Settings settings;
    settings.frames = 2;
    FrameLoop loop(engine, settings, [&](int) {
        events.push_back("step");
        return true;
    });
    Recorder first(events), second(events);
    loop.observe(first);
    loop.observe(second);
    loop.start();
    EXPECT_TRUE(loop.frame());
    EXPECT_TRUE(loop.frame());
    EXPECT_FALSE(loop.frame()) << "the frame count is reached";
    EXPECT_FALSE(loop.frame()) << "a stopped loop runs no more frames";
    loop.stop();
    const std::vector<std::string> frame = {"before", "before", "step", "after", "after"};
    std::vector<std::string> expected;
    for (int i = 0; i < 2; ++i)
        expected.insert(expected.end(), frame.begin(), frame.end());
    expected.insert(expected.end(), {"stopped", "stopped"});
    EXPECT_EQ(events, expected);
    EXPECT_EQ(loop.framesRun(), 2);
}

TEST_F(EngineFixture, ALoopThatWasNotStartedRunsNothing) {
    int steps = 0;
    FrameLoop loop(engine, {}, [&](int) { return ++steps > 0; });
    EXPECT_FALSE(loop.frame());
    EXPECT_EQ(steps, 0);
}

} // namespace
} // namespace pb::test
