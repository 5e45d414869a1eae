// The autopilot on the shipped levels: every day and night level is won by it on real physics
// within the level's time, the free-driving area is toured for a minute without failing, and a
// run is decided by the car's input alone (the same level twice ends on the same frame, and the
// recorded input played back without the autopilot wins it on that frame too).
#include "autopilot/Autopilot.h"
#include "autopilot/AutopilotRun.h"
#include "autopilot/InputTape.h"

#include <gtest/gtest.h>

namespace pb::test {
namespace {

constexpr float kFreeDrivingSeconds = 60.0f;

std::string caseName(const ::testing::TestParamInfo<ShippedLevel>& info) {
    return info.param.id;
}

class AutopilotLevel : public ::testing::TestWithParam<ShippedLevel> {};

TEST_P(AutopilotLevel, IsPlayedThroughWithoutFailing) {
    const ShippedLevel& level = GetParam();
    ASSERT_NE(level.id, "Unreadable") << "the shipped level file does not load";
    AutopilotRun run;
    ASSERT_TRUE(run.start(level)) << run.errors.str();
    auto& pilot = run.gm->gameObject().addComponent<Autopilot>();

    if (level.free) {
        const glm::vec3 from = run.carPosition();
        const Outcome outcome = run.play(kFreeDrivingSeconds);
        EXPECT_EQ(outcome, Outcome::TimedOut)
            << "the free drive ended after " << run.frames << " frames";
        EXPECT_FALSE(pilot.gaveUp()) << pilot.reason();
        // It drove about the area instead of standing still.
        EXPECT_GT(glm::length(run.carPosition() - from), 5.0f);
        EXPECT_GT(pilot.plans(), 2);
        return;
    }
    // The countdown fails a run that is too slow, so the level's time is the cap.
    const Outcome outcome = run.play(level.time + 1.0f);
    EXPECT_FALSE(pilot.gaveUp()) << pilot.reason();
    const glm::vec3 at = run.carPosition();
    EXPECT_EQ(outcome, Outcome::Completed)
        << (outcome == Outcome::Failed ? "failed" : "not finished") << " after "
        << static_cast<float>(run.frames) * AutopilotRun::kFrame << " s, car at (" << at.x << ", "
        << at.z << "), phase " << static_cast<int>(pilot.phase()) << ", arrow target " << run.gm->i;
    if (outcome != Outcome::Completed)
        for (const std::string& line : run.services.logs)
            if (line.rfind("autopilot", 0) == 0)
                std::cout << "  " << line << "\n";
    if (outcome == Outcome::Completed)
        std::cout << "[ autopilot ] " << level.id << " won in "
                  << static_cast<float>(run.frames) * AutopilotRun::kFrame << " s of game time, "
                  << pilot.plans() << " plans\n";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, AutopilotLevel,
                         ::testing::ValuesIn(AutopilotRun::shippedLevels()), caseName);

// The first parking level and the first pick-and-drop level of the shipped file, by day.
std::vector<ShippedLevel> sampleLevels() {
    std::vector<ShippedLevel> out;
    bool parking = false, passenger = false;
    for (const ShippedLevel& l : AutopilotRun::shippedLevels()) {
        if (l.free || l.night || l.id == "Unreadable")
            continue;
        if (!l.pickAndDrop && !parking) {
            parking = true;
            out.push_back(l);
        }
        if (l.pickAndDrop && !passenger) {
            passenger = true;
            out.push_back(l);
        }
    }
    return out;
}

struct Recorded {
    Outcome outcome = Outcome::TimedOut;
    int frames = 0;
    glm::vec3 end{0.0f};
    std::vector<DriveInput> tape;
};

Recorded driveWithAutopilot(const ShippedLevel& level) {
    AutopilotRun run;
    Recorded r;
    if (!run.start(level))
        return r;
    run.gm->gameObject().addComponent<Autopilot>();
    auto& tape = run.gm->gameObject().addComponent<InputTape>();
    r.outcome = run.play(level.time + 1.0f);
    r.frames = run.frames;
    r.end = run.carPosition();
    r.tape = tape.steps;
    return r;
}

class AutopilotInputOnly : public ::testing::TestWithParam<ShippedLevel> {};

TEST_P(AutopilotInputOnly, SameLevelTwiceEndsOnTheSameFrame) {
    const Recorded first = driveWithAutopilot(GetParam());
    const Recorded second = driveWithAutopilot(GetParam());
    ASSERT_EQ(first.outcome, Outcome::Completed);
    EXPECT_EQ(second.outcome, Outcome::Completed);
    EXPECT_EQ(first.frames, second.frames);
    EXPECT_EQ(first.end, second.end);
}

TEST_P(AutopilotInputOnly, ItsRecordedInputWinsTheLevelWithoutIt) {
    const Recorded recorded = driveWithAutopilot(GetParam());
    ASSERT_EQ(recorded.outcome, Outcome::Completed);

    AutopilotRun replay;
    ASSERT_TRUE(replay.start(GetParam()));
    auto& tape = replay.gm->gameObject().addComponent<InputTape>();
    tape.steps = recorded.tape;
    tape.playing = true;
    EXPECT_EQ(replay.play(GetParam().time + 1.0f), Outcome::Completed);
    // Had the autopilot moved the car or changed its physics, the input alone would not
    // bring it to the same place on the same frame.
    EXPECT_EQ(replay.frames, recorded.frames);
    EXPECT_EQ(replay.carPosition(), recorded.end);
}

INSTANTIATE_TEST_SUITE_P(SampleLevels, AutopilotInputOnly, ::testing::ValuesIn(sampleLevels()),
                         caseName);

} // namespace
} // namespace pb::test
