// The frames a browser's script run takes between two pictures: the wall time in whole fixed
// frames, the part of a frame carried to the next picture, never none, and never more than a
// player's frame may step.
#include "app/CatchUpFrames.h"

#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <vector>

namespace pb::test {
namespace {

struct Case {
    const char* what;
    std::vector<double> wallSeconds; // between pictures, in turn
    std::vector<int> frames;         // the frames each picture runs
};

TEST(CatchUpFrames, RunsTheWallTimeInWholeFixedFrames) {
    constexpr double f = 1.0 / 60.0;
    constexpr int cap = Time::kMaxStepsPerFrame;
    const Case cases[] = {
        {"a display at 60 a second runs one frame a picture", {f, f, f, f}, {1, 1, 1, 1}},
        {"exact multiples of a frame are not lost to rounding", {3 * f, 5 * f, 2 * f}, {3, 5, 2}},
        {"the part of a frame left over counts towards the next",
         {1.5 * f, 1.5 * f, 1.5 * f, 1.5 * f},
         {1, 2, 1, 2}},
        {"a fast display still runs a frame a picture", {0.25 * f, 0.25 * f, 0.0}, {1, 1, 1}},
        {"ten pictures a second run six frames each", {0.1, 0.1, 0.1}, {6, 6, 6}},
        {"a long stall runs the cap and owes nothing after it", {2.0, f}, {cap, 1}},
        {"a picture just over the cap drops the rest", {(cap + 0.5) * f, 1.5 * f}, {cap, 1}},
        {"a clock that went back runs one frame", {-1.0, f}, {1, 1}},
    };
    for (const Case& c : cases) {
        CatchUpFrames catchUp;
        std::vector<int> got;
        for (double s : c.wallSeconds)
            got.push_back(catchUp.framesFor(s));
        EXPECT_EQ(got, c.frames) << c.what;
    }
}

TEST(CatchUpFrames, KeepsUpWithTheWallClockOverALongRun) {
    // A page at 9 pictures a second for a minute: the game clock ends within a frame of it.
    CatchUpFrames catchUp;
    int frames = 0;
    for (int i = 0; i < 9 * 60; ++i)
        frames += catchUp.framesFor(1.0 / 9.0);
    EXPECT_NEAR(frames, 60 * 60, 1);
}

} // namespace
} // namespace pb::test
