// Every car of the garage on every day and night level: the autopilot, driving only through
// the player's controls, wins each within the level's time. A bigger car bought in the garage
// must not make a level unwinnable, so a level too tight for the longest car fails here.
#include "autopilot/Autopilot.h"
#include "autopilot/AutopilotRun.h"
#include "content/data/CarDataLoader.h"
#include "content/data/TimeMargin.h"

#include <gtest/gtest.h>
#include <iostream>

namespace pb::test {
namespace {

struct CarOnLevel {
    int car = 0;
    std::string carName;
    ShippedLevel level;
};

void PrintTo(const CarOnLevel& c, std::ostream* os) {
    *os << c.carName << " on " << c.level.id;
}

// Car × level for every shipped car and every timed level; one "Unreadable" entry when a
// content file does not load.
std::vector<CarOnLevel> everyCarOnEveryLevel() {
    std::string error;
    const auto cars =
        CarDataLoader::load(AutopilotRun::dataDir() + "/" + DrivingSceneBuilder::kCarFile, error);
    const std::vector<ShippedLevel> levels = AutopilotRun::shippedLevels();
    if (!cars || levels.front().id == "Unreadable")
        return {{0, "Unreadable", {"Unreadable"}}};
    std::vector<CarOnLevel> out;
    for (std::size_t car = 0; car < cars->size(); ++car)
        for (const ShippedLevel& level : levels)
            if (!level.free)
                out.push_back({static_cast<int>(car), (*cars)[car].name, level});
    return out;
}

std::string caseName(const ::testing::TestParamInfo<CarOnLevel>& info) {
    return "Car" + std::to_string(info.param.car) + "_" + info.param.level.id;
}

class EveryCar : public ::testing::TestWithParam<CarOnLevel> {};

TEST_P(EveryCar, WinsTheLevelInTime) {
    const CarOnLevel& c = GetParam();
    ASSERT_NE(c.level.id, "Unreadable") << "the shipped content does not load";
    AutopilotRun run;
    ASSERT_TRUE(run.start(c.level, c.car)) << run.errors.str();
    auto& pilot = run.gm->gameObject().addComponent<Autopilot>();

    const Outcome outcome = run.play(c.level.time + 1.0f);
    const float seconds = static_cast<float>(run.frames) * AutopilotRun::kFrame;
    const float margin = TimeMargin::forLevel(c.level.number, c.level.levels);
    EXPECT_FALSE(pilot.gaveUp()) << pilot.reason();
    const glm::vec3 at = run.carPosition();
    EXPECT_EQ(outcome, Outcome::Completed)
        << c.carName << ": " << (outcome == Outcome::Failed ? "failed" : "not finished")
        << " after " << seconds << " s, car at (" << at.x << ", " << at.z << "), phase "
        << static_cast<int>(pilot.phase()) << ", arrow target " << run.gm->i;
    if (outcome != Outcome::Completed)
        for (const std::string& line : run.services.logs)
            if (line.rfind("autopilot", 0) == 0)
                std::cout << "  " << line << "\n";
    if (outcome != Outcome::Completed)
        return;
    // The level's countdown must keep its margin over every car's time, so that a change of
    // layout that slows a car down shows here before a player runs out of time.
    EXPECT_LE(seconds * margin, c.level.time + 0.01f)
        << c.carName << " needs " << seconds << " s: the time of level " << c.level.number
        << " must be at least " << margin << " times that";
    EXPECT_GE(run.gm->starsEarned, 2)
        << c.carName << " in " << seconds << " s of " << c.level.time << " s";
    // Read by scripts/level-report.sh.
    std::cout << "[ autopilot ] " << c.carName << " won " << c.level.id << " in " << seconds
              << " s of " << c.level.time << " s, " << pilot.manoeuvres() << " manoeuvres, "
              << run.gm->starsEarned << " stars\n";
}

INSTANTIATE_TEST_SUITE_P(ShippedCarsAndLevels, EveryCar,
                         ::testing::ValuesIn(everyCarOnEveryLevel()), caseName);

} // namespace
} // namespace pb::test
