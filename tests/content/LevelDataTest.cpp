// The level data file: what the shipped levels give the driving scene, and the loader's refusals
// of broken files, each named by file and field.
#include "CarTestData.h"
#include "content/data/LevelDataLoader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

namespace pb::test {
namespace {

using nlohmann::json;

std::string shippedPath() {
    return carDataDir() + "/levels.json";
}

// A load failure is recorded with the loader's own message and an empty-handed LevelData{} is
// returned, because a fatal gtest assertion cannot be used in a function that returns a value. The
// calling test therefore keeps running after the failure.
LevelData shipped() {
    std::string error;
    auto data = LevelDataLoader::load(shippedPath(), error);
    EXPECT_TRUE(data) << error;
    return data.value_or(LevelData{});
}

// Matches the kind by exact text; a level without obstacles gives false.
bool has(const LevelDef& level, const std::string& kind) {
    return std::any_of(level.obstacles.begin(), level.obstacles.end(),
                       [&](const LevelObstacle& o) { return o.kind == kind; });
}

TEST(LevelData, ShippedFileHoldsParkingAndPickAndDropLevelsThatGetHarder) {
    const LevelData data = shipped();
    // Fatal on purpose: the code below calls front() on the day list and indexes both lists.
    ASSERT_GE(data.day.size(), 20u);
    ASSERT_GE(data.night.size(), 20u);
    EXPECT_FALSE(data.freeDriving.bay);
    EXPECT_FALSE(data.freeDriving.pickAndDrop);
    EXPECT_TRUE(data.freeDriving.checkpoints.empty());
    // The curve: rewards rise with every level and parking bays never widen again.
    float lastWidth = 1e9f;
    // Starting at -1 lets a first reward of 0 pass the strict comparison, just as the huge
    // starting width lets the first bay pass.
    int lastReward = -1, pickAndDropDays = 0;
    for (const LevelDef& level : data.day) {
        SCOPED_TRACE(level.name);
        // Comparing the two flags for inequality is an exclusive or: a level with both tasks
        // fails, and so does one with neither.
        EXPECT_NE(level.bay.has_value(), level.pickAndDrop.has_value());
        EXPECT_FALSE(level.fails.empty() && level.terrain.empty());
        EXPECT_GT(level.reward, lastReward);
        lastReward = level.reward;
        if (level.pickAndDrop) {
            ++pickAndDropDays;
            EXPECT_TRUE(level.checkpoints.empty());
            // A pick-and-drop level has no bay to dereference, so it leaves the loop here and
            // lastWidth still holds the previous parking level's width. Its reward has already
            // been checked, as the reward curve runs through both kinds.
            continue;
        }
        EXPECT_FALSE(level.checkpoints.empty());
        // Equal widths are accepted, unlike equal rewards.
        EXPECT_LE(level.bay->width, lastWidth);
        lastWidth = level.bay->width;
    }
    // lastWidth is now the width of the last parking level. It has to be more than 1 below the
    // first day's, so a curve that stays flat, which the loop would accept, fails here. Day level
    // 1 must be a parking level for this dereference.
    EXPECT_LT(lastWidth, data.day.front().bay->width - 1.0f);
    EXPECT_GE(pickAndDropDays, 4);
    int pickAndDropNights = 0;
    for (std::size_t n = 0; n < data.night.size(); ++n) {
        // Night and day levels are paired by their place in the list, not by the basedOn entry.
        // The index into day stays in range because the loader refuses a file with more night
        // levels than day levels.
        const LevelDef& night = data.night[n];
        const LevelDef& day = data.day[n];
        SCOPED_TRACE(night.name);
        EXPECT_NE(night.name, day.name);
        // A night level sets the day level's task somewhere else on the lot.
        if (night.bay && day.bay) {
            EXPECT_NE(night.bay->position, day.bay->position);
        }
        if (night.pickAndDrop) {
            ++pickAndDropNights;
            // Ends the test before the next line dereferences a day task that is not there.
            ASSERT_TRUE(day.pickAndDrop);
            EXPECT_NE(night.pickAndDrop->pickUp.position, day.pickAndDrop->pickUp.position);
        }
        // Past the first levels the night lights its own way.
        if (n >= 7) {
            // The index counts from zero, so this applies from night level 8 on.
            EXPECT_TRUE(has(night, "lamp"));
        }
    }
    EXPECT_GE(pickAndDropNights, 3);
    EXPECT_GT(data.stars.three, data.stars.two);
}

TEST(LevelData, LaterLevelsUseWallsKerbsAndTheFreeAreaIsATown) {
    const LevelData data = shipped();
    int walled = 0, kerbed = 0;
    for (const LevelDef& level : data.day) {
        // The bool adds 0 or 1, so these totals count levels that have such a piece, not the
        // pieces.
        walled += has(level, "wall");
        kerbed += has(level, "kerb");
    }
    EXPECT_GE(walled, 5);
    EXPECT_GE(kerbed, 5);
    const LevelDef& town = data.freeDriving;
    EXPECT_TRUE(has(town, "building"));
    EXPECT_TRUE(has(town, "ramp"));
    EXPECT_GE(std::count_if(town.obstacles.begin(), town.obstacles.end(),
                            [](const LevelObstacle& o) { return o.kind == "car"; }),
              20);
    for (const LevelObstacle& o : town.obstacles)
        if (o.sized()) {
            EXPECT_GT(o.size.x, 0.0f) << o.kind;
            EXPECT_GT(o.height, 0.0f) << o.kind;
        }
}

TEST(LevelData, TablesAreIndexedByLevelNumberWithTheFreeAreaAsEntryZero) {
    const LevelData data = shipped();
    const auto rewards = data.rewardTable();
    const auto times = data.timeTable();
    // The extra entry is the free area at index 0, which shifts day level n to index n. Entry 3 is
    // thus day level 3, held in day[2]. The size checks are fatal because they guard that
    // indexing.
    ASSERT_EQ(rewards.size(), data.day.size() + 1);
    ASSERT_EQ(times.size(), data.day.size() + 1);
    EXPECT_EQ(rewards[0], data.freeDriving.reward);
    EXPECT_FLOAT_EQ(times[0], data.freeDriving.time);
    EXPECT_EQ(rewards[3], data.day[2].reward);
    EXPECT_FLOAT_EQ(times[3], data.day[2].time);
}

TEST(LevelData, NightLevelTakesTheDayLayoutAndReplacesOnlyWhatItLists) {
    const LevelData data = shipped();
    // Index 5 is level 6 in both lists. The equalities below hold while the shipped night level 6
    // leaves spawn, checkpoints and bay width to the day level and moves the bay, so changing
    // those in the data file can fail this test.
    const LevelDef& day = data.day[5];
    const LevelDef& night = data.night[5];
    EXPECT_EQ(night.spawn.position, day.spawn.position);
    EXPECT_EQ(night.checkpoints, day.checkpoints);
    EXPECT_FLOAT_EQ(night.bay->width, day.bay->width); // merged, not replaced
    EXPECT_NE(night.bay->position, day.bay->position);
}

// Parses the file anew on each call, so a test can alter its copy without affecting another.
json shippedJson() {
    std::ifstream in(shippedPath());
    return json::parse(in);
}

TEST(LevelData, NightLevelDropsWhatItSetsToNullAndKeepsTheRest) {
    json file = shippedJson();
    // Looks for a day level that really lists obstacles; otherwise an empty night list would prove
    // nothing about the null.
    const auto withObstacles = std::find_if(file["day"].begin(), file["day"].end(),
                                            [](const json& d) { return d.contains("obstacles"); });
    ASSERT_NE(withObstacles, file["day"].end());
    // basedOn counts from 1, so a match at index 0 gives 1; the lookup further down subtracts it
    // again.
    const int base = static_cast<int>(withObstacles - file["day"].begin()) + 1;
    // Replaces night level 1 entirely. Whatever is not among these three keys, such as spawn and
    // name, can then come only from the day level.
    file["night"][0] = {{"basedOn", base}, {"obstacles", nullptr}, {"time", 99}};
    std::string error;
    const auto data = LevelDataLoader::parse(file.dump(), "levels.json", error);
    ASSERT_TRUE(data) << error;
    const LevelDef& day = data->day[static_cast<std::size_t>(base - 1)];
    const LevelDef& night = data->night[0];
    // Dropping the obstacles at night must not remove them from the day level it is based on.
    EXPECT_FALSE(day.obstacles.empty());
    EXPECT_TRUE(night.obstacles.empty());
    EXPECT_FLOAT_EQ(night.time, 99.0f);
    EXPECT_EQ(night.spawn.position, day.spawn.position);
    EXPECT_EQ(night.name, day.name);
}

// One way to break a good file. `spoil` edits the parsed copy, while `field` and `what` are pieces
// of text the error must contain. `name` becomes part of the test's name, so it has to stay
// alphanumeric and unique.
struct BadCase {
    const char* name;
    std::function<void(json&)> spoil;
    const char* field;
    const char* what;
};

// gtest finds this by argument type and prints the case's name instead of the struct's raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelDataRefusal : public ::testing::TestWithParam<BadCase> {};

TEST_P(LevelDataRefusal, NamesTheFileAndTheField) {
    // Each case starts from the intact shipped file, so the spoiled entry is the one difference
    // that can cause the refusal.
    json file = shippedJson();
    GetParam().spoil(file);
    std::string error;
    EXPECT_FALSE(LevelDataLoader::parse(file.dump(), "data/levels.json", error));
    // rfind with position 0 matches only at the start, so the message has to open with the file
    // label passed to parse.
    EXPECT_EQ(error.rfind("data/levels.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().field), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().what), std::string::npos) << error;
}

// The edits index levels from 0 while the messages number them from 1: day[1] is reported as "day
// level 2". Positions inside a level stay zero-based in both, as in checkpoints[1]. The edits also
// rely on what the shipped levels hold, for example a pick-and-drop task in day[6].
INSTANTIATE_TEST_SUITE_P(
    BrokenFiles, LevelDataRefusal,
    ::testing::Values(
        BadCase{"NoDayLevels", [](json& f) { f.erase("day"); }, "day:", "is missing"},
        BadCase{"EmptyNightList", [](json& f) { f["night"] = json::array(); },
                "night:", "at least one level"},
        BadCase{"BayTooNarrow", [](json& f) { f["day"][1]["bay"]["width"] = 1.0; },
                "data/levels.json: day level 2: bay.width: ", "must be between 2 and 8, not 1.0"},
        BadCase{"TimeAsText", [](json& f) { f["day"][0]["time"] = "soon"; },
                "day level 1: time: ", "must be a number"},
        BadCase{"NoTimeInTimedLevel", [](json& f) { f["day"][3].erase("time"); },
                "day level 4: time: ", "is missing"},
        BadCase{"RewardNotWhole", [](json& f) { f["day"][2]["reward"] = 10.5; },
                "day level 3: reward: ", "whole number"},
        BadCase{"SpawnOffTheWorld",
                [](json& f) {
                    f["day"][0]["spawn"]["position"] = {0, 900};
                },
                "day level 1: spawn.position: ", "between -150 and 150"},
        BadCase{"CheckpointNotAPair", [](json& f) { f["day"][1]["checkpoints"][1] = {3}; },
                "day level 2: checkpoints[1]: ", "pair of numbers"},
        BadCase{"UnknownObstacle", [](json& f) { f["day"][2]["obstacles"][0]["kind"] = "tree"; },
                "day level 3: obstacles[0].kind: ",
                "cone, barrier, car, wall, kerb, lamp, ramp, building"},
        BadCase{"BadCarColour", [](json& f) { f["day"][0]["obstacles"][0]["color"] = "reddish"; },
                "day level 1: obstacles[0].color: ", "not a colour code"},
        BadCase{"NightBasedOnMissingDay", [](json& f) { f["night"][0]["basedOn"] = 99; },
                "night level 1: basedOn: ", "between 1 and"},
        BadCase{"NightFieldBrokenAfterMerge", [](json& f) { f["night"][2]["bay"]["length"] = 40; },
                "night level 3: bay.length: ", "between 3 and 14, not 40"},
        BadCase{"MoreNightThanDayLevels",
                [](json& f) {
                    // Grows the night list until it is one longer than the day list, the smallest
                    // excess that has to be refused.
                    while (f["night"].size() <= f["day"].size())
                        f["night"].push_back(f["day"][0]);
                },
                "night:", "more levels than day"},
        BadCase{"CheckpointsInFreeArea",
                [](json& f) {
                    // The pair itself is well formed, so it is the presence of checkpoints that
                    // gets refused here.
                    f["freeDriving"]["checkpoints"] = {{0, 0}};
                },
                "freeDriving.checkpoints", "no checkpoints"},
        BadCase{"BayAndPickAndDrop",
                [](json& f) { f["day"][0]["pickAndDrop"] = f["day"][6]["pickAndDrop"]; },
                "day level 1: bay: ", "no other bay"},
        BadCase{"CheckpointsInPickAndDrop",
                [](json& f) {
                    f["day"][6]["checkpoints"] = {{0, 0}};
                },
                "day level 7: checkpoints: ", "no checkpoints"},
        BadCase{"DropBayTooNarrow",
                [](json& f) { f["day"][6]["pickAndDrop"]["drop"]["width"] = 1.2; },
                "day level 7: pickAndDrop.drop.width: ", "between 2 and 8, not 1.2"},
        BadCase{"StarSharesOutOfOrder",
                [](json& f) {
                    // The upper limit for `two` is the value of `three`: 0.6 exceeds 0.3, hence
                    // the expected range of 0 to 0.3.
                    f["stars"] = {{"three", 0.3}, {"two", 0.6}};
                },
                "stars.two", "between 0 and 0.3"},
        BadCase{"ObstacleNotAnObject", [](json& f) { f["day"][1]["obstacles"][1] = 3; },
                "day level 2: obstacles[1]: ", "must be an object"},
        BadCase{"NightWallOffTheLot",
                [](json& f) {
                    // The list holds a single wall whose second coordinate, 60, lies beyond the
                    // limit of 43; its first, 0, is within it.
                    f["night"][3]["obstacles"] = {
                        {{"kind", "wall"}, {"position", {0, 60}}, {"size", {1, 2}}}};
                },
                "night level 4: obstacles[0].position: ", "between -43 and 43"},
        BadCase{"NotAnObject", [](json& f) { f = json::array(); }, "file", "must be an object"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(LevelData, UnreadableOrNonJsonFilesAreRefusedByName) {
    std::string error;
    EXPECT_FALSE(LevelDataLoader::load("/nonexistent/levels.json", error));
    EXPECT_EQ(error, "/nonexistent/levels.json: cannot be read");
    EXPECT_FALSE(LevelDataLoader::parse("{ day: ", "levels.json", error));
    // The column points at the unquoted key: the brace is column 1, the space column 2 and the "d"
    // column 3. Only the start of the message is compared, leaving the parser's own wording free.
    // As `error` still held the previous refusal, this also shows that it is overwritten rather
    // than appended to.
    EXPECT_EQ(error.rfind("levels.json: is not valid JSON at line 1, column 3: ", 0), 0u) << error;
}

} // namespace
} // namespace pb::test
