// The content check (`--check-content`): the shipped data passes with a summary line, and broken
// level files are refused with a message naming the file, the level and what is wrong.
#include "content/tools/ContentCheck.h"
#include "CarTestData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

namespace pb::test {
namespace {

using nlohmann::json;

// Calls runContentCheck() on whole data folders and judges it by its exit code and two streams: a
// summary on out when all is well, a message on err when not. The fixture builds a temporary
// folder with good copies of the cars and shop files, and each test supplies levels.json, so a
// failure can be traced to the one thing that was spoilt. Most refusals are table rows that edit
// the shipped levels and name the expected message. Those texts quote shipped level names,
// positions and obstacle numbers, so changing levels.json can mean changing them here.
TEST(ContentCheck, ShippedContentPassesWithASummary) {
    std::ostringstream out, err;
    EXPECT_EQ(runContentCheck(carDataDir(), out, err), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(out.str().rfind("content ok: ", 0), 0u) << out.str();
    EXPECT_NE(out.str().find(" day levels, "), std::string::npos) << out.str();
}

// A data folder of its own for each case, holding the shipped cars and prices and a levels file.
class ContentCheckFolder : public ::testing::Test {
  protected:
    // The process id keeps test processes that run at the same time out of each other's folder.
    // Tests within one process share the name and rely on TearDown() to clear it between them.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("parkbay-check-" + std::to_string(::getpid()));
    // Can be called again in the middle of a test to put back good copies of both files, which is
    // why existing ones are overwritten. It leaves levels.json alone.
    void SetUp() override {
        std::filesystem::create_directories(dir);
        for (const char* file : {"cars.json", "shop.json"})
            std::filesystem::copy_file(carDataDir() + "/" + file, dir / file,
                                       std::filesystem::copy_options::overwrite_existing);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Parsed anew on each call, so a caller may spoil the result without touching another case.
    static json shipped() {
        std::ifstream in(carDataDir() + "/levels.json");
        return json::parse(in);
    }
    // Runs the check on `levels` written as the folder's levels.json; the exit code and err.
    std::pair<int, std::string> check(const std::string& levels) {
        // The unnamed stream closes at the end of the statement, so the text is on disk before the
        // check opens it. Opening also truncates, so a test may call this repeatedly.
        std::ofstream(dir / "levels.json") << levels;
        std::ostringstream out, err;
        const int code = runContentCheck(dir.string(), out, err);
        // Ties the summary to the result: out has text exactly when the code is 0.
        EXPECT_EQ(out.str().empty(), code != 0) << out.str();
        return {code, err.str()};
    }
};

struct BrokenLevels {
    const char* name;
    std::function<std::string(json&)> spoil; // the file's text after spoiling the shipped file
    const char* expected;                    // after "DIR/levels.json: "
};

// Found by the test framework when it prints a parameter. Without it a failure would show the
// struct as raw bytes.
void PrintTo(const BrokenLevels& c, std::ostream* os) {
    *os << c.name;
}

// The folder fixture is already a Test, so the parameter comes in through WithParamInterface
// instead of TestWithParam, which would bring a second Test base.
class ContentCheckRefusal : public ContentCheckFolder,
                            public ::testing::WithParamInterface<BrokenLevels> {};

TEST_P(ContentCheckRefusal, ExitsOneNamingFileLevelAndProblem) {
    json file = shipped();
    // spoil() edits `file` in place and also returns the text to write, which lets a row hand back
    // something that is not JSON at all.
    const auto [code, err] = check(GetParam().spoil(file));
    EXPECT_EQ(code, 1);
    const std::string prefix = (dir / "levels.json").string() + ": ";
    EXPECT_EQ(err.rfind(prefix, 0), 0u) << err;
    EXPECT_NE(err.find(GetParam().expected), std::string::npos) << err;
    // The first line break is also the last character, so the message is a single finished line.
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err; // one line
}

std::string text(const json& f) {
    return f.dump();
}

// `extra` is merged last, so it can add fields such as size or heading and would replace kind or
// position if it held them.
json obstacle(const char* kind, double x, double z, json extra = json::object()) {
    json o = {{"kind", kind}, {"position", {x, z}}};
    o.update(extra);
    return o;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, ContentCheckRefusal,
    ::testing::Values(
        BrokenLevels{"BayOffTheLot",
                     [](json& f) {
                         // The expected text is the complaint about the lot's edge, so 42 has to
                         // get past the range check on the field itself and fail on the bay's
                         // extent.
                         f["day"][0]["bay"]["position"] = {0, 42};
                         return text(f);
                     },
                     "day level 1 'First bay': the bay [0, 42] reaches past the lot's edge"},
        BrokenLevels{"BayUnderAParkedCar",
                     [](json& f) {
                         // Messages about the layout count from 1 while field paths count from 0.
                         // The level ships four obstacles, so the one added here is "obstacle 5",
                         // and in the rows further down the same slot is "obstacles[4]".
                         f["day"][0]["obstacles"].push_back(obstacle("car", 0, 20));
                         return text(f);
                     },
                     "day level 1 'First bay': the bay [0, 20] overlaps obstacle 5 (car at "
                     "[0, 20])"},
        BrokenLevels{
            "SpawnInAWall",
            [](json& f) {
                // The expected text stops before the obstacle's number, so this row survives
                // obstacles being added to or removed from the level.
                f["day"][2]["obstacles"].push_back(obstacle("wall", 0, -32, {{"size", {6, 0.4}}}));
                return text(f);
            },
            "day level 3 'Cone alley': the car at the spawn [0, -32] stands on obstacle"},
        BrokenLevels{"SpawnInWater",
                     [](json& f) {
                         f["day"][1]["spawn"]["position"] = {10, -20};
                         return text(f);
                     },
                     "day level 2 'Round the island': the car at the spawn [10, -20] stands on "
                     "water 1"},
        BrokenLevels{"CheckpointInAVerge",
                     [](json& f) {
                         f["day"][1]["checkpoints"][0] = {-8, -8};
                         return text(f);
                     },
                     "day level 2 'Round the island': checkpoint 1 [-8, -8] lies inside verge 1"},
        BrokenLevels{"BayWalledOff",
                     [](json& f) {
                         // Turned by 90 degrees, the 86 m wall runs across the lot at z 12,
                         // between the spawn at z -30 and the bay at z 20. It touches neither, so
                         // only the search for a drivable route can find the problem.
                         f["day"][0]["obstacles"].push_back(
                             obstacle("wall", 0, 12, {{"heading", 90}, {"size", {0.4, 86}}}));
                         return text(f);
                     },
                     "day level 1 'First bay': the bay [0, 20] cannot be reached from checkpoint "
                     "1 by a car"},
        BrokenLevels{"PassengerSideBlocked",
                     [](json& f) {
                         // The cone stands 4 m from the bay's centre, outside the bay itself, so
                         // it is the space for the passenger that is refused and not an overlap.
                         f["day"][6]["obstacles"].push_back(obstacle("cone", -16, 0));
                         return text(f);
                     },
                     "day level 7 'Passenger pick-up': the passenger's side of the pick-up bay "
                     "[-20, 0] is taken by obstacle 8 (cone at [-16, 0])"},
        BrokenLevels{"NightLevelBayInAWall",
                     [](json& f) {
                         f["night"][9]["bay"]["position"] = {-23, -27.4};
                         return text(f);
                     },
                     "night level 10 'Back it in by night': the bay [-23, -27.4] overlaps"},
        BrokenLevels{"TooLittleTime",
                     [](json& f) {
                         f["day"][13]["time"] = 30;
                         return text(f);
                     },
                     "day level 14 'Grand tour': the time 30 s is too short: a careful drive of"},
        BrokenLevels{"WallPastTheEdge",
                     [](json& f) {
                         // The wall's centre at x 40 is on the lot, but half of its 8 m width
                         // carries it to x 44.
                         f["freeDriving"]["obstacles"].push_back(
                             obstacle("wall", 40, 0, {{"size", {8, 2}}}));
                         return text(f);
                     },
                     "the free-driving area 'Free driving': obstacle"},
        BrokenLevels{"FreeDrivingStartOnAProp",
                     [](json& f) {
                         // The prop is in the free-driving area, yet the message names the level,
                         // because free driving starts from that level's spawn. The cone sits
                         // exactly on it.
                         f["freeDriving"]["obstacles"].push_back(obstacle("cone", 34, -36));
                         return text(f);
                     },
                     "day level 14 'Grand tour': free driving from its spawn [34, -36] puts the "
                     "car on obstacle 51 (cone at [34, -36]) of the free-driving area"},
        BrokenLevels{"FreeDrivingStartFacingAProp",
                     [](json& f) {
                         // Ten metres ahead of the same spawn, so the car does not stand on the
                         // cone and the check for room to drive off has to catch it.
                         f["freeDriving"]["obstacles"].push_back(obstacle("cone", 34, -26));
                         return text(f);
                     },
                     "night level 14 'Grand tour by night': free driving from its spawn [34, -36] "
                     "leaves the car no room to drive off before obstacle 51 (cone at [34, -26])"},
        BrokenLevels{"FreeDrivingStartOnARamp",
                     [](json& f) {
                         // Moves the existing ramp rather than adding one. Its centre is 2 m from
                         // the spawn at z -30, so the clash comes from the ramp's and the car's
                         // extents.
                         f["freeDriving"]["obstacles"][4]["position"] = {0, -32};
                         return text(f);
                     },
                     "day level 1 'First bay': free driving from its spawn [0, -30] puts the car "
                     "on obstacle 5 (ramp at [0, -32]) of the free-driving area"},
        BrokenLevels{"BadFieldNamesTheLevel",
                     [](json& f) {
                         // A value refused while the fields are read is reported with the level's
                         // number and the field's path, without the quoted level name that the
                         // layout messages carry.
                         f["day"][6]["pickAndDrop"]["drop"]["width"] = 1.2;
                         return text(f);
                     },
                     "day level 7: pickAndDrop.drop.width: must be between 2 and 8, not 1.2"},
        BrokenLevels{"NaNIsNotANumber",
                     [](json& f) {
                         f["day"][0]["time"] = 77;
                         const std::string time = "\"time\": 77";
                         // JSON has no NaN and the library would write null, so the text is edited
                         // after dumping. The indented dump puts a space after the colon, which
                         // the search string needs; the compact form would not match. Setting the
                         // time to 77 first gives a known text to find.
                         std::string s = f.dump(1);
                         return s.replace(s.find(time), time.size(), "\"time\": NaN");
                     },
                     "is not valid JSON at line"},
        BrokenLevels{"WrongType",
                     [](json& f) {
                         f["day"][4]["obstacles"] = "many";
                         return text(f);
                     },
                     "day level 5: obstacles: must be a list"},
        BrokenLevels{"HugeObstacleList",
                     [](json& f) {
                         // Emptied first so that the list holds nothing but the 100000 cones. The
                         // limit on the count must answer before any placement check, since they
                         // all lie on one spot.
                         f["day"][3]["obstacles"] = json::array();
                         for (int i = 0; i < 100000; ++i)
                             f["day"][3]["obstacles"].push_back(obstacle("cone", 0, 0));
                         return text(f);
                     },
                     "day level 4: obstacles: must hold at most 120 items"},
        BrokenLevels{"TooManyLamps",
                     [](json& f) {
                         // Spaced 4 m apart from z 0 to 24. The message counts seven, one over the
                         // limit, so the level itself must ship without lamps.
                         for (int i = 0; i < 7; ++i)
                             f["day"][0]["obstacles"].push_back(obstacle("lamp", -40, i * 4.0));
                         return text(f);
                     },
                     "day level 1: obstacles: must hold at most 6 lamps, not 7"},
        BrokenLevels{"LampOffTheLot",
                     [](json& f) {
                         f["day"][0]["obstacles"].push_back(obstacle("lamp", 60, 0));
                         return text(f);
                     },
                     "day level 1: obstacles[4].position: both numbers must be between -43 and 43"},
        BrokenLevels{"WallTooTall",
                     [](json& f) {
                         f["day"][0]["obstacles"].push_back(
                             obstacle("wall", 30, 0, {{"size", {0.3, 4}}, {"height", 9}}));
                         return text(f);
                     },
                     "day level 1: obstacles[4].height: must be between 0.5 and 5, not 9"},
        BrokenLevels{"RampTooLong",
                     [](json& f) {
                         // The second number of a size is the one along the ramp, so 2.5 is what
                         // breaks the minimum of 3 while the width of 4 passes.
                         f["freeDriving"]["obstacles"][4]["size"] = {4, 2.5};
                         return text(f);
                     },
                     "freeDriving.obstacles[4].size: along must be between 3 and 20 for a ramp, "
                     "not 2.5"},
        // The kerbside gap as it once was, 9.2 m between the parked cars: room for the small
        // cars to back in, none for the 7.6 m shuttle.
        BrokenLevels{"KerbGapTooShortForTheLongestCar",
                     [](json& f) {
                         // These z positions put the two parked cars' centres 13.5 m apart, and
                         // the halves of the cars that face each other take up 4.3 m of it.
                         f["day"][10]["obstacles"][0]["position"] = {34.7, 9.7};
                         f["day"][10]["obstacles"][3]["position"] = {34.7, -3.8};
                         return text(f);
                     },
                     "day level 11 'Kerbside': the bay [34.7, 4] has no straight run-in of 7.6 m "
                     "that a car turning in 5.48"},
        // A street lamp on the garage's line, close enough out that a long car cannot line up
        // for the straight run-in.
        BrokenLevels{"LampOnTheGarageApproach",
                     [](json& f) {
                         // Finds the lamp by its position, not by index, so reordering the
                         // obstacles does no harm. If no lamp matches, nothing is moved and the
                         // row fails because the check passes.
                         for (json& o : f["night"][17]["obstacles"])
                             if (o["kind"] == "lamp" && o["position"] == json{-26, 26})
                                 o["position"] = {-20, 24};
                         return text(f);
                     },
                     "night level 18 'Garage drop by night': the drop bay [-20, 35.4] has no "
                     "straight run-in of "},
        // A bay at the end of a walled lane with a cone on its line near the mouth: a car can
        // pass the cone, but the longest car cannot come onto the lane's line in time.
        BrokenLevels{"ConeOnTheDeadEndLanesLine",
                     [](json& f) {
                         // On the same x as the bay and 16.4 m before its centre, which leaves too
                         // little straight lane behind the cone.
                         f["day"][15]["obstacles"].push_back(obstacle("cone", -30, 20));
                         return text(f);
                     },
                     "day level 16 'Dockside reverse': the bay [-30, 36.4] has no straight "
                     "run-in"},
        BrokenLevels{"NotJson", [](json&) { return std::string("{ \"day\": ["); },
                     "is not valid JSON at line 1"}),
    [](const auto& test) { return std::string(test.param.name); });

// A bay facing a lane beside a long wall: a lane of 9 m leaves every car room to turn in, one
// of 6 m is too short a run-in for the longest car, and the check names the level and the car.
TEST_F(ContentCheckFolder, RefusesABayTheLongestCarCannotTurnInto) {
    struct Lane {
        // Metres from the bay's mouth to the centre line of the wall opposite.
        double width;
        int code;
        const char* expected;
    };
    for (const Lane& lane :
         {Lane{9.0, 0, ""},
          Lane{6.0, 1,
               "day level 1 'Side pocket': the bay [10, 0] has no straight run-in of 7.6 m that a "
               "car turning in 5.48207 m can come onto, nor room to back in between the cars "
               "beside it (City Shuttle)"}}) {
        // The bay is turned by 90 degrees, so its 5 m length runs from x 7.5 to 12.5 and its mouth
        // is at 7.5. The wall's centre therefore lies at x -1.5 for the 9 m lane and at 1.5 for
        // the 6 m one. The spawn at x 4.5 is inside both lanes.
        const json level = {
            {"name", "Side pocket"},
            {"spawn", {{"position", {4.5, -30}}, {"heading", 0}}},
            {"time", 300},
            {"reward", 10},
            {"bay", {{"position", {10, 0}}, {"heading", 90}, {"width", 3.0}, {"length", 5.0}}},
            {"obstacles", {obstacle("wall", 7.5 - lane.width, 0, {{"size", {0.3, 40}}})}}};
        // The night level is a renamed copy with the same layout, so it has the same problem; the
        // expected text shows that the day level is the one reported.
        json night = level;
        night["name"] = "Side pocket by night";
        const json file = {
            {"freeDriving", {{"name", "Free"}, {"spawn", {{"position", {4.5, -30}}}}}},
            {"day", {level}},
            {"night", {night}}};
        const auto [code, err] = check(file.dump());
        EXPECT_EQ(code, lane.code) << lane.width << " m: " << err;
        EXPECT_NE(err.find(lane.expected), std::string::npos) << lane.width << " m: " << err;
    }
}

TEST_F(ContentCheckFolder, MissingFilesAreNamed) {
    std::filesystem::remove(dir / "cars.json");
    // A good levels file is written so that the missing cars file is the only thing wrong.
    std::ofstream(dir / "levels.json") << shipped().dump();
    std::ostringstream out, err;
    EXPECT_EQ(runContentCheck(dir.string(), out, err), 1);
    EXPECT_EQ(err.str(), (dir / "cars.json").string() + ": cannot be read\n");
    std::ostringstream out2, err2;
    EXPECT_EQ(runContentCheck((dir / "nowhere").string(), out2, err2), 1);
    // The whole folder is absent here, and the message names levels.json, which shows that it is
    // the first file to be asked for. Comparing the full text also rules out a second message.
    EXPECT_EQ(err2.str(), (dir / "nowhere" / "levels.json").string() + ": cannot be read\n");
}

// The garage's files are content too: a paint code the colour parser rejects, or a shop file
// that is missing or wrong, fails the check with the file and field named, never a crash.
TEST_F(ContentCheckFolder, GarageDataProblemsAreNamed) {
    // Valid levels stay in place for the whole test, so each failure below can come only from the
    // garage file in question.
    std::ofstream(dir / "levels.json") << shipped().dump();
    json cars;
    std::ifstream(carDataDir() + "/cars.json") >> cars;
    const struct {
        const char* file;
        std::function<std::string()> contents;
        std::string expected;
    } cases[] = {
        {"cars.json",
         [&] {
             // Spoils a copy, because `cars` is shared by reference and has to stay as loaded.
             json spoilt = cars;
             // G is not a hexadecimal digit, so the code has the right length and still cannot be
             // parsed.
             spoilt["cars"][2]["paints"][3]["color"] = "#12345G";
             return spoilt.dump();
         },
         "cars.json: cars[2].paints[3].color: '#12345G' is not an HTML colour code"},
        {"shop.json", [] { return std::string(R"({"rimPrices": [0], "paintPrices": [0]})"); },
         "shop.json: rimPrices: must hold exactly 9 prices, not 1"},
        {"shop.json", [] { return std::string(); }, "shop.json: "},
    };
    for (const auto& c : cases) {
        // Puts back good copies before each case. Otherwise the spoilt cars.json of the first case
        // would still be there and could be reported in place of the shop file.
        SetUp();
        std::ofstream(dir / c.file) << c.contents();
        std::ostringstream out, err;
        EXPECT_EQ(runContentCheck(dir.string(), out, err), 1) << c.expected;
        EXPECT_NE(err.str().find(c.expected), std::string::npos) << err.str();
        EXPECT_EQ(out.str(), "");
    }
    // The last case spoilt only shop.json and cars.json was restored before it, so removing the
    // shop file leaves a folder with that single fault.
    std::filesystem::remove(dir / "shop.json");
    std::ostringstream out, err;
    EXPECT_EQ(runContentCheck(dir.string(), out, err), 1);
    EXPECT_EQ(err.str(), (dir / "shop.json").string() + ": cannot be read\n");
}

} // namespace
} // namespace pb::test
