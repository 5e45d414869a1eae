// The frame clock (time scale, fixed physics steps from scaled time, the per-frame cap) and
// routines waiting in scaled time.
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

namespace pb::test {
namespace {

struct StepCounter : Component {
    void onPhysicsStep() override {
        ++steps;
        stepDelta = engine().time().deltaTime();
    }
    int steps = 0;
    float stepDelta = 0.0f;
};

class TimeTest : public EngineFixture {
  protected:
    StepCounter* counter = nullptr;
    void SetUp() override {
        build([&] { counter = &engine.createObject("c").addComponent<StepCounter>(); });
    }
};

TEST_F(TimeTest, PhysicsStepsFollowScaledTime) {
    struct Case {
        float scale;
        int frames;
        float frameSeconds;
        int expectedSteps;
    };
    const Case cases[] = {
        {1.0f, 60, 1.0f / 60.0f, 50},             // one second of 60 Hz frames: 50 steps
        {1.0f, 50, 0.02f, 50},                    // exactly one step per frame, no drift
        {0.5f, 60, 1.0f / 60.0f, 25},             // half speed: half the steps
        {0.0001f, 600, 1.0f / 60.0f, 0},          // ten seconds at 0.0001: 0.001 s of game time
        {1.0f, 1, 1.0f, Time::kMaxStepsPerFrame}, // a one-second stall is capped
        {1.0f, 50, 0.02f, 50},                    // and the dropped backlog does not come back
    };
    for (const Case& c : cases) {
        counter->steps = 0;
        engine.time().timeScale = c.scale;
        frames(c.frames, c.frameSeconds);
        EXPECT_EQ(counter->steps, c.expectedSteps)
            << "scale " << c.scale << ", " << c.frames << " frames of " << c.frameSeconds << " s";
    }
}

TEST_F(TimeTest, ScaleBackToOneResumesStepsAndDeltaIsScaled) {
    engine.time().timeScale = 0.0001f;
    frames(120);
    EXPECT_EQ(counter->steps, 0);
    EXPECT_NEAR(engine.time().deltaTime(), 0.0001f / 60.0f, 1e-9);
    engine.time().timeScale = 1.0f;
    frames(60);
    EXPECT_EQ(counter->steps, 50);
    EXPECT_FLOAT_EQ(counter->stepDelta, Time::kFixedDelta); // inside a step: the fixed step
    EXPECT_NEAR(engine.time().unscaledTime(), 3.0, 1e-4);
}

class RoutineTest : public EngineFixture {};

struct RoutineOwner : Component {
    explicit RoutineOwner(std::vector<std::string>& l) : log(l) {}
    Routine waitTwice() {
        log.push_back("first");
        co_await WaitSeconds{1.0};
        log.push_back("after-1s");
        co_await NextFrame{};
        log.push_back("next-frame");
        co_await WaitSeconds{0.5};
        log.push_back("after-0.5s");
    }
    std::vector<std::string>& log;
};

TEST_F(RoutineTest, FirstStepRunsAtOnceAndWaitsAreInScaledTime) {
    RoutineOwner* owner = nullptr;
    build([&] { owner = &engine.createObject("o").addComponent<RoutineOwner>(events); });
    owner->startRoutine(owner->waitTwice());
    EXPECT_THAT(events, ::testing::ElementsAre("first"));

    frames(59, 1.0f / 60.0f);
    EXPECT_EQ(events.size(), 1u) << "0.98 s have passed";
    frames(1, 1.0f / 60.0f);
    EXPECT_EQ(events.back(), "after-1s");
    frames(1);
    EXPECT_EQ(events.back(), "next-frame");

    // At time scale 0.0001 the half-second wait takes (practically) forever...
    engine.time().timeScale = 0.0001f;
    frames(600);
    EXPECT_EQ(events.back(), "next-frame");
    // ...and runs out once time flows again.
    engine.time().timeScale = 1.0f;
    frames(30);
    EXPECT_EQ(events.back(), "after-0.5s");
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(RoutineTest, RoutinesEndWithTheirOwnerOrItsActiveFlag) {
    struct Looper : Component {
        Routine loop() {
            for (;;) {
                ++ticks;
                co_await NextFrame{};
            }
        }
        int ticks = 0;
    };
    Looper *a = nullptr, *b = nullptr;
    build([&] {
        a = &engine.createObject("a").addComponent<Looper>();
        b = &engine.createObject("b").addComponent<Looper>();
    });
    a->startRoutine(a->loop());
    b->startRoutine(b->loop());
    frames(3);
    EXPECT_EQ(a->ticks, 4);

    a->gameObject().setActive(false); // deactivating stops its routines for good
    a->gameObject().setActive(true);
    engine.destroy(b->gameObject());
    frames(3);
    EXPECT_EQ(a->ticks, 4);
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(RoutineTest, ARoutineMayDeactivateItsOwnObject) {
    struct Quitter : Component {
        Routine run() {
            co_await NextFrame{};
            gameObject().setActive(false);
            ++after; // still runs to the next suspension point
            co_await NextFrame{};
            ++after;
        }
        int after = 0;
    };
    Quitter* q = nullptr;
    build([&] { q = &engine.createObject("q").addComponent<Quitter>(); });
    q->startRoutine(q->run());
    frames(5);
    EXPECT_EQ(q->after, 1);
    EXPECT_EQ(engine.routines().count(), 0u);
}

} // namespace
} // namespace pb::test
