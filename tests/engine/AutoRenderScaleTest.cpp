// The automatic render scale, fed whole seconds of frame costs: long seconds lower it a step,
// seconds with room raise it after a wait that grows when a raise has to be taken back, a
// single long frame does not count, and it stays between 0.5 and 1. Also the setting's values:
// what the profile keeps, what the flag accepts, the button's cycle.
#include "engine/render/AutoRenderScale.h"
#include "engine/render/RenderScaleChoice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pb::test {
namespace {

// One second of 60 frames, every frame costing `ms`.
void second(AutoRenderScale& a, float ms) {
    for (int i = 0; i < 60; ++i)
        a.addFrame(1.0f / 60.0f, ms);
}

// The scale after each second of `seconds` (each the cost of its frames, in ms).
std::vector<float> scales(const std::vector<float>& seconds) {
    AutoRenderScale a;
    std::vector<float> out;
    for (float ms : seconds) {
        second(a, ms);
        out.push_back(a.scale());
    }
    return out;
}

TEST(AutoRenderScale, FollowsTheSecondsItIsFed) {
    const struct {
        const char* what;
        std::vector<float> seconds;
        std::vector<float> expected;
    } cases[] = {
        {"holding 60 stays at 1", {14, 15, 16, 16.5f}, {1, 1, 1, 1}},
        {"room at 1 has nowhere to go", {5, 5, 5}, {1, 1, 1}},
        {"long seconds lower a step each", {25, 25, 25}, {0.875f, 0.75f, 0.625f}},
        {"never below a half", {40, 40, 40, 40, 40, 40}, {0.875f, 0.75f, 0.625f, 0.5f, 0.5f, 0.5f}},
        {"just over 16.7 is long", {16.8f}, {0.875f}},
        {"a raise waits for two seconds with room", {20, 9, 9, 9}, {0.875f, 0.875f, 1, 1}},
        {"a second in between resets the wait",
         {20, 9, 13, 9, 9},
         {0.875f, 0.875f, 0.875f, 0.875f, 1}},
        {"11 ms is not room", {20, 11, 11, 11}, {0.875f, 0.875f, 0.875f, 0.875f}},
        // Lowered, raised, and lowered again at once: the next raise waits four seconds.
        {"a raise taken back waits twice as long",
         {20, 9, 9, 20, 9, 9, 9, 9},
         {0.875f, 0.875f, 1, 0.875f, 0.875f, 0.875f, 0.875f, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scales(c.seconds), c.expected) << c.what;
}

TEST(AutoRenderScale, AFlappingSceneSettles) {
    // A scene that runs long at 1 and has room one step down: it goes back up ever less often.
    AutoRenderScale a;
    int raises = 0;
    for (int s = 0; s < 120; ++s) {
        const float before = a.scale();
        second(a, a.scale() >= 1.0f ? 18.0f : 10.0f);
        raises += a.scale() > before;
    }
    EXPECT_LE(raises, 6);
    EXPECT_EQ(a.raiseAfter(), 32);
}

TEST(AutoRenderScale, OneLongFrameIsOutvotedAndASlowSecondWaitsForEnoughFrames) {
    AutoRenderScale a;
    // A scene loading: one frame of two seconds, then quick ones.
    EXPECT_FALSE(a.addFrame(2.0f, 2000.0f));
    second(a, 8.0f);
    EXPECT_EQ(a.scale(), 1.0f);
    // Five frames a second: judged once eight frames are in, and lowered.
    AutoRenderScale slow;
    for (int i = 0; i < 7; ++i)
        EXPECT_FALSE(slow.addFrame(0.2f, 200.0f)) << i;
    EXPECT_TRUE(slow.addFrame(0.2f, 200.0f));
    EXPECT_EQ(slow.scale(), 0.875f);
}

TEST(RenderScaleChoice, StoredValuesFlagsAndTheButtonsCycle) {
    const struct {
        int stored, choice;
    } stored[] = {{0, 0}, {100, 100}, {75, 75}, {50, 50}, {60, 0}, {-1, 0}, {1, 0}};
    for (const auto& c : stored)
        EXPECT_EQ(RenderScaleChoice::fromStored(c.stored), c.choice) << c.stored;

    const struct {
        const char* text;
        int choice; // -1: refused
    } flags[] = {{"auto", 0},  {"1", 100},  {"1.0", 100}, {"0.75", 75}, {"0.5", 50},  {".5", -1},
                 {"0.50", 50}, {"0.6", -1}, {"2", -1},    {"", -1},     {"AUTO", -1}, {"0.5x", -1},
                 {"-0.5", -1}, {" 1", -1},  {"nan", -1},  {"75", -1},   {"1e0", 100}};
    for (const auto& f : flags)
        EXPECT_EQ(RenderScaleChoice::parseFlag(f.text).value_or(-1), f.choice) << f.text;

    std::string cycle;
    int c = RenderScaleChoice::kAuto;
    for (int i = 0; i < 5; ++i, c = RenderScaleChoice::next(c))
        cycle += RenderScaleChoice::label(c) + " ";
    EXPECT_EQ(cycle, "AUTO 100% 75% 50% AUTO ");
    EXPECT_EQ(RenderScaleChoice::scaleOf(75), 0.75f);
    EXPECT_EQ(RenderScaleChoice::scaleOf(0), 1.0f);
}

} // namespace
} // namespace pb::test
