// Suspending the game, as a phone suspends an app under a full-screen ad: the clocks, physics
// steps, routines, starts and frame hooks stand still except on objects marked to run while
// suspended, the application-paused hook fires both ways, and a suspension that a tap begins
// takes back that frame's time.
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiInputField.h"
#include "engine/ui/UiRect.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

namespace pb::test {
namespace {

using ::testing::ElementsAre;

// Counts every hook the engine gives it and a routine that ticks once a frame.
struct Counts {
    int starts = 0, frames = 0, lateFrames = 0, steps = 0, routineTicks = 0;
};

struct Counter : Component, Counts {
    std::vector<bool> pauses;

    void onStart() override {
        ++starts;
        startRoutine(tick());
    }
    void onFrame() override { ++frames; }
    void onLateFrame() override { ++lateFrames; }
    void onPhysicsStep() override { ++steps; }
    void onApplicationPaused(bool paused) override { pauses.push_back(paused); }
    Routine tick() {
        for (;;) {
            co_await NextFrame{};
            ++routineTicks;
        }
    }
};

class SuspensionTest : public EngineFixture {
  protected:
    Counter* game = nullptr;    // an ordinary object of the scene
    Counter* adChild = nullptr; // under an object marked to run while suspended
    void SetUp() override {
        build([&] {
            game = &engine.createObject("game").addComponent<Counter>();
            GameObject& ad = engine.createObject("ad");
            adChild = &engine.createObject("button", &ad).addComponent<Counter>();
            engine.runWhileSuspended(ad);
        });
        frames(6);
    }
    struct Clock {
        double time, unscaled;
        bool operator==(const Clock&) const = default;
    };
    Clock clock() { return {engine.time().time(), engine.time().unscaledTime()}; }
};

TEST_F(SuspensionTest, GameStandsStillWhileMarkedObjectsKeepRunning) {
    const Clock before = clock();
    const Counts g = *game, a = *adChild;
    const auto framesBefore = engine.time().frameCount();

    engine.setSuspended(true);
    engine.setSuspended(true); // no second hook for the same state
    frames(120);
    EXPECT_EQ(clock(), before) << "neither the scaled nor the unscaled clock moves";
    EXPECT_EQ(engine.time().deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(engine.time().realDeltaTime(), 1.0f / 60.0f) << "real time still comes";
    EXPECT_EQ(engine.time().frameCount(), framesBefore + 120);
    EXPECT_EQ(game->frames, g.frames);
    EXPECT_EQ(game->lateFrames, g.lateFrames);
    EXPECT_EQ(game->steps, g.steps);
    EXPECT_EQ(game->routineTicks, g.routineTicks);
    EXPECT_EQ(adChild->frames, a.frames + 120) << "the marked object's tree keeps running";
    EXPECT_EQ(adChild->lateFrames, a.lateFrames + 120);
    EXPECT_EQ(adChild->steps, a.steps) << "no physics steps for anybody";

    engine.setSuspended(false);
    frames(60);
    EXPECT_NEAR(engine.time().time() - before.time, 1.0, 1e-4);
    EXPECT_EQ(game->frames, g.frames + 60);
    EXPECT_EQ(game->steps, g.steps + 50);
    EXPECT_EQ(game->routineTicks, g.routineTicks + 60);
    EXPECT_THAT(game->pauses, ElementsAre(true, false));
    EXPECT_THAT(adChild->pauses, ElementsAre(true, false));
}

TEST_F(SuspensionTest, StartsOfObjectsMadeWhileSuspendedWaitForTheResume) {
    engine.setSuspended(true);
    Counter *late = nullptr, *lateAd = nullptr;
    build([&] {
        late = &engine.createObject("late").addComponent<Counter>();
        GameObject& ad = engine.createObject("late-ad");
        lateAd = &ad.addComponent<Counter>();
        engine.runWhileSuspended(ad);
    });
    frames(10);
    EXPECT_EQ(late->starts, 0);
    EXPECT_EQ(lateAd->starts, 1);
    EXPECT_EQ(lateAd->frames, 10);
    engine.setSuspended(false);
    frames(1);
    EXPECT_EQ(late->starts, 1);
    EXPECT_EQ(late->frames, 1);
}

TEST_F(SuspensionTest, ATapThatSuspendsTakesBackThatFramesTime) {
    // A game button that opens a full-screen ad, as Restart does.
    GameObject& canvas = engine.createObject("canvas");
    canvas.addComponent<UiCanvas>();
    GameObject& b = engine.createObject("restart", &canvas);
    b.addComponent<UiRect>(glm::vec2(0.0f), glm::vec2(200.0f, 200.0f), glm::vec2(100.0f));
    b.addComponent<UiImage>();
    b.addComponent<UiButton>().onClick([this] { engine.setSuspended(true); });
    frames(1);
    const Clock before = clock();
    const Counts g = *game;

    engine.input().pointer(PointerPhase::Down, {200.0f, 200.0f});
    engine.input().pointer(PointerPhase::Up, {200.0f, 200.0f});
    frames(1, 0.1f); // a long frame: five physics steps were due
    ASSERT_TRUE(engine.suspended());
    EXPECT_EQ(clock(), before);
    EXPECT_EQ(engine.time().deltaTime(), 0.0f);
    EXPECT_EQ(game->steps, g.steps);
    EXPECT_EQ(game->frames, g.frames);

    // The physics backlog of before the tap is kept for after the resume, not lost or doubled.
    engine.setSuspended(false);
    frames(50, 0.02f);
    EXPECT_EQ(game->steps, g.steps + 50);
}

TEST_F(SuspensionTest, TextBeingTypedIntoTheGameStopsAtTheSuspension) {
    UiInputField* field = nullptr;
    std::string ended;
    build([&] {
        field = &engine.createObject("name").addComponent<UiInputField>();
        field->onEndEdit = [&ended](const std::string& text) { ended = text; };
    });
    field->focus();
    engine.input().typeText("Ann");
    frames(1);
    engine.setSuspended(true);
    EXPECT_FALSE(field->focused());
    EXPECT_EQ(ended, "Ann");
    engine.input().typeText("xyz");
    frames(1);
    engine.setSuspended(false);
    frames(1);
    EXPECT_EQ(field->text, "Ann");
}

} // namespace
} // namespace pb::test
