// The level data file: what the shipped levels give the driving scene, and the loader's refusals
// of broken files, each named by file and field.
#include "CarTestData.h"
#include "content/LevelDataLoader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <sstream>

namespace pb::test {
namespace {

using nlohmann::json;

std::string shippedPath() {
    return carDataDir() + "/levels.json";
}

LevelData shipped() {
    std::string error;
    auto data = LevelDataLoader::load(shippedPath(), error);
    EXPECT_TRUE(data) << error;
    return data.value_or(LevelData{});
}

TEST(LevelData, ShippedFileHoldsParkingAndPickAndDropLevelsThatGetHarder) {
    const LevelData data = shipped();
    ASSERT_GE(data.day.size(), 8u);
    ASSERT_GE(data.night.size(), 7u);
    EXPECT_FALSE(data.freeDriving.bay);
    EXPECT_FALSE(data.freeDriving.pickAndDrop);
    EXPECT_TRUE(data.freeDriving.checkpoints.empty());
    float lastTime = 1e9f, lastArea = 1e9f;
    int lastReward = -1, pickAndDropDays = 0;
    for (const LevelDef& level : data.day) {
        SCOPED_TRACE(level.name);
        EXPECT_NE(level.bay.has_value(), level.pickAndDrop.has_value());
        EXPECT_FALSE(level.fails.empty() && level.terrain.empty());
        EXPECT_GT(level.reward, lastReward);
        lastReward = level.reward;
        if (level.pickAndDrop) {
            ++pickAndDropDays;
            EXPECT_TRUE(level.checkpoints.empty());
            continue;
        }
        EXPECT_FALSE(level.checkpoints.empty());
        EXPECT_LE(level.time, lastTime);
        EXPECT_LT(level.bay->width * level.bay->length, lastArea);
        lastTime = level.time;
        lastArea = level.bay->width * level.bay->length;
    }
    EXPECT_GE(pickAndDropDays, 2);
    int pickAndDropNights = 0;
    for (std::size_t n = 0; n < data.night.size(); ++n) {
        const LevelDef& night = data.night[n];
        const LevelDef& day = data.day[n];
        SCOPED_TRACE(night.name);
        EXPECT_NE(night.name, day.name);
        // A night level keeps the day layout but parks somewhere else.
        if (night.bay && day.bay)
            EXPECT_NE(night.bay->position, day.bay->position);
        if (night.pickAndDrop) {
            ++pickAndDropNights;
            ASSERT_TRUE(day.pickAndDrop);
            EXPECT_NE(night.pickAndDrop->pickUp.position, day.pickAndDrop->pickUp.position);
        }
    }
    EXPECT_GE(pickAndDropNights, 1);
    EXPECT_GT(data.stars.three, data.stars.two);
}

TEST(LevelData, TablesAreIndexedByLevelNumberWithTheFreeAreaAsEntryZero) {
    const LevelData data = shipped();
    const auto rewards = data.rewardTable();
    const auto times = data.timeTable();
    ASSERT_EQ(rewards.size(), data.day.size() + 1);
    ASSERT_EQ(times.size(), data.day.size() + 1);
    EXPECT_EQ(rewards[0], data.freeDriving.reward);
    EXPECT_FLOAT_EQ(times[0], data.freeDriving.time);
    EXPECT_EQ(rewards[3], data.day[2].reward);
    EXPECT_FLOAT_EQ(times[3], data.day[2].time);
}

TEST(LevelData, NightLevelTakesTheDayLayoutAndReplacesOnlyWhatItLists) {
    const LevelData data = shipped();
    const LevelDef& day = data.day[5];
    const LevelDef& night = data.night[5];
    EXPECT_EQ(night.spawn.position, day.spawn.position);
    EXPECT_EQ(night.checkpoints, day.checkpoints);
    EXPECT_FLOAT_EQ(night.bay->width, day.bay->width); // merged, not replaced
    EXPECT_NE(night.bay->position, day.bay->position);
}

json shippedJson() {
    std::ifstream in(shippedPath());
    return json::parse(in);
}

struct BadCase {
    const char* name;
    std::function<void(json&)> spoil;
    const char* field;
    const char* what;
};

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelDataRefusal : public ::testing::TestWithParam<BadCase> {};

TEST_P(LevelDataRefusal, NamesTheFileAndTheField) {
    json file = shippedJson();
    GetParam().spoil(file);
    std::string error;
    EXPECT_FALSE(LevelDataLoader::parse(file.dump(), "data/levels.json", error));
    EXPECT_EQ(error.rfind("data/levels.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().field), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().what), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    BrokenFiles, LevelDataRefusal,
    ::testing::Values(
        BadCase{"NoDayLevels", [](json& f) { f.erase("day"); }, "day:", "is missing"},
        BadCase{"EmptyNightList", [](json& f) { f["night"] = json::array(); },
                "night:", "at least one level"},
        BadCase{"BayTooNarrow", [](json& f) { f["day"][1]["bay"]["width"] = 1.0; },
                "day[1].bay.width", "between 2 and 8"},
        BadCase{"TimeAsText", [](json& f) { f["day"][0]["time"] = "soon"; }, "day[0].time",
                "must be a number"},
        BadCase{"NoTimeInTimedLevel", [](json& f) { f["day"][3].erase("time"); }, "day[3].time",
                "is missing"},
        BadCase{"RewardNotWhole", [](json& f) { f["day"][2]["reward"] = 10.5; }, "day[2].reward",
                "whole number"},
        BadCase{"SpawnOffTheWorld",
                [](json& f) {
                    f["day"][0]["spawn"]["position"] = {0, 900};
                },
                "day[0].spawn.position", "between -150 and 150"},
        BadCase{"CheckpointNotAPair", [](json& f) { f["day"][1]["checkpoints"][1] = {3}; },
                "day[1].checkpoints[1]", "pair of numbers"},
        BadCase{"UnknownObstacle", [](json& f) { f["day"][2]["obstacles"][0]["kind"] = "tree"; },
                "day[2].obstacles[0].kind", "cone, barrier, car"},
        BadCase{"BadCarColour", [](json& f) { f["day"][0]["obstacles"][0]["color"] = "reddish"; },
                "day[0].obstacles[0].color", "not a colour code"},
        BadCase{"NightBasedOnMissingDay", [](json& f) { f["night"][0]["basedOn"] = 99; },
                "night[0].basedOn", "between 1 and"},
        BadCase{"NightFieldBrokenAfterMerge", [](json& f) { f["night"][2]["bay"]["length"] = 40; },
                "night[2].bay.length", "between 3 and 14"},
        BadCase{"MoreNightThanDayLevels",
                [](json& f) {
                    while (f["night"].size() <= f["day"].size())
                        f["night"].push_back(f["day"][0]);
                },
                "night:", "more levels than day"},
        BadCase{"CheckpointsInFreeArea",
                [](json& f) {
                    f["freeDriving"]["checkpoints"] = {{0, 0}};
                },
                "freeDriving.checkpoints", "no checkpoints"},
        BadCase{"BayAndPickAndDrop",
                [](json& f) { f["day"][0]["pickAndDrop"] = f["day"][6]["pickAndDrop"]; },
                "day[0].bay", "no other bay"},
        BadCase{"CheckpointsInPickAndDrop",
                [](json& f) {
                    f["day"][6]["checkpoints"] = {{0, 0}};
                },
                "day[6].checkpoints", "no checkpoints"},
        BadCase{"DropBayTooNarrow",
                [](json& f) { f["day"][6]["pickAndDrop"]["drop"]["width"] = 1.2; },
                "day[6].pickAndDrop.drop.width", "between 2 and 8"},
        BadCase{"StarSharesOutOfOrder",
                [](json& f) {
                    f["stars"] = {{"three", 0.3}, {"two", 0.6}};
                },
                "stars.two", "between 0 and 0.3"},
        BadCase{"NotAnObject", [](json& f) { f = json::array(); }, "file", "must be an object"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelData, UnreadableOrNonJsonFilesAreRefusedByName) {
    std::string error;
    EXPECT_FALSE(LevelDataLoader::load("/nonexistent/levels.json", error));
    EXPECT_EQ(error, "/nonexistent/levels.json: cannot be read");
    EXPECT_FALSE(LevelDataLoader::parse("{ day: ", "levels.json", error));
    EXPECT_EQ(error.rfind("levels.json: is not valid JSON at line 1, column 3: ", 0), 0u) << error;
}

} // namespace
} // namespace pb::test
