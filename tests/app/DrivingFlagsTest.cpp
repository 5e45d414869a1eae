// The driving flags of the command line: --level, --night, --free, --car, --autopilot, --script,
// --window and --check-content, alone and together; and the binary's refusal of levels and cars
// the content does not have (exit 2, naming the valid range).
#include "ShellRun.h"
#include "app/CommandLine.h"
#include "app/DriveChoice.h"
#include "content/data/GameContentLoader.h"

#include <gtest/gtest.h>

#include <fstream>

#include <unistd.h>

namespace pb::test {
namespace {

namespace fs = std::filesystem;

// One row of the accepted sets: the arguments, then the options CommandLine::parse must produce.
// Fields the row's flags don't touch hold the expected defaults, so a flag that changes something
// besides its own option fails the row too.
struct GoodFlags {
    std::vector<std::string> args;
    // Driving flags imply "GamePlay" without --scene; a script on its own leaves the scene empty.
    std::string scene;
    // -1 means no level was given. 0 can't serve for that, because "--level 0" passes the parser
    // and is refused later by DriveChoice::check.
    int level;
    bool night, free;
    // Cars count from 0, so 0 is a real choice and -1 means none.
    int car;
    // The resulting mode, not whether --headless was typed: {"--autopilot"} expects true,
    // {"--autopilot", "--size", "640x360"} expects false because a size asks for a window.
    bool headless;
};

TEST(DrivingFlags, GoodSetsFillTheOptions) {
    const std::vector<GoodFlags> cases = {
        {{"--level", "3"}, "GamePlay", 3, false, false, -1, false},
        {{"--level", "2", "--night"}, "GamePlay", 2, true, false, -1, false},
        {{"--night"}, "GamePlay", -1, true, false, -1, false},
        {{"--free"}, "GamePlay", -1, false, true, -1, false},
        {{"--car", "4"}, "GamePlay", -1, false, false, 4, false},
        {{"--scene", "GamePlay", "--level", "1", "--car", "0"},
         "GamePlay",
         1,
         false,
         false,
         0,
         false},
        {{"--level", "5", "--headless", "--frames", "10"}, "GamePlay", 5, false, false, -1, true},
        // A script or the autopilot runs headless unless a window is asked for.
        {{"--autopilot"}, "GamePlay", -1, false, false, -1, true},
        {{"--autopilot", "--level", "2", "--frames", "600"}, "GamePlay", 2, false, false, -1, true},
        {{"--autopilot", "--window"}, "GamePlay", -1, false, false, -1, false},
        {{"--autopilot", "--screenshot", "end.png"}, "GamePlay", -1, false, false, -1, false},
        {{"--autopilot", "--size", "640x360"}, "GamePlay", -1, false, false, -1, false},
        {{"--script", "s.txt"}, "", -1, false, false, -1, true},
        {{"--script", "s.txt", "--level", "1"}, "GamePlay", 1, false, false, -1, true},
        {{"--script", "s.txt", "--window"}, "", -1, false, false, -1, false},
        {{"--script", "s.txt", "--headless", "--frames", "50"}, "", -1, false, false, -1, true},
    };
    // The joined arguments label each failure, since the rows share the same assertions and the
    // line number alone would not tell which row failed.
    for (const auto& c : cases) {
        std::string joined;
        for (const auto& a : c.args)
            joined += a + " ";
        const auto r = CommandLine::parse(c.args);
        // Fatal, unlike the checks below: after a parse error the options mean nothing, so the
        // remaining rows are given up as well.
        ASSERT_EQ(r.error, "") << joined;
        EXPECT_EQ(r.options.scene, c.scene) << joined;
        EXPECT_EQ(r.options.level, c.level) << joined;
        EXPECT_EQ(r.options.night, c.night) << joined;
        EXPECT_EQ(r.options.free, c.free) << joined;
        EXPECT_EQ(r.options.car, c.car) << joined;
        EXPECT_EQ(r.options.headless, c.headless) << joined;
    }
}

// The folder after --check-content is optional. The second call puts another flag behind it, which
// shows that the parser takes just one argument as the folder and carries on with --log.
TEST(DrivingFlags, CheckContentTakesAnOptionalFolder) {
    auto plain = CommandLine::parse({"--check-content"});
    ASSERT_EQ(plain.error, "");
    EXPECT_TRUE(plain.options.checkContent);
    EXPECT_EQ(plain.options.checkContentDir, "");
    auto folder = CommandLine::parse({"--check-content", "/tmp/levels", "--log", "/tmp/l"});
    ASSERT_EQ(folder.error, "");
    EXPECT_EQ(folder.options.checkContentDir, "/tmp/levels");
    EXPECT_EQ(folder.options.logPath, "/tmp/l");
}

// Each row pairs a refused set with a piece of text its error must contain, mostly the flag at
// fault. A set that parses by mistake fails too: its error is empty and no mention can be found in
// it.
TEST(DrivingFlags, BadSetsAreRefusedWithAReason) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> bad = {
        {{"--level"}, "--level"},
        {{"--level", "two"}, "--level"},
        {{"--level", "-1"}, "--level"},
        {{"--car"}, "--car"},
        {{"--car", "x"}, "--car"},
        {{"--script"}, "--script"},
        {{"--level", "1", "--scene", "MainMenu"}, "GamePlay"},
        {{"--autopilot", "--scene", "Empty"}, "GamePlay"},
        {{"--free", "--level", "2"}, "--free"},
        {{"--free", "--night"}, "--free"},
        {{"--autopilot", "--script", "s.txt"}, "--autopilot"},
        {{"--autopilot", "--headless", "--screenshot", "a.png"}, "--headless"},
        {{"--script", "s.txt", "--headless", "--fullscreen"}, "--headless"},
        {{"--headless", "--window", "--frames", "3"}, "--window"},
        {{"--level", "1", "--headless"}, "--frames"},
    };
    for (const auto& [args, mention] : bad) {
        std::string joined;
        for (const auto& a : args)
            joined += a + " ";
        const auto r = CommandLine::parse(args);
        EXPECT_NE(r.error.find(mention), std::string::npos) << joined << "-> " << r.error;
    }
}

// Checks the ranges without starting the game, on made-up counts, so the exact messages hold
// whatever the real content has.
TEST(DrivingFlags, ChoicesOutsideTheContentNameTheRange) {
    // In order: 8 day levels, 7 night levels, 5 cars. The valid ranges are thus 1 to 8, 1 to 7 and
    // 0 to 4.
    const DriveChoice::Counts counts{8, 7, 5};
    // Sets just the three fields a row varies; the other options keep their defaults.
    auto choose = [](int level, bool night, int car) {
        RunOptions o;
        o.level = level;
        o.night = night;
        o.car = car;
        return o;
    };
    // The last day level and the last car together: both upper ends are inclusive.
    EXPECT_EQ(DriveChoice::check(choose(8, false, 4), counts), "");
    // The last night level with the first car, the lower end of the car range.
    EXPECT_EQ(DriveChoice::check(choose(7, true, 0), counts), "");
    // Nothing chosen is no error: -1 skips the range check instead of counting as below it.
    EXPECT_EQ(DriveChoice::check(choose(-1, false, -1), counts), "");
    EXPECT_EQ(DriveChoice::check(choose(9, false, -1), counts),
              "--level 9: the day levels are numbered from 1 to 8");
    // Level 8 was accepted by day above; with night set the limit is the night count, 7.
    EXPECT_EQ(DriveChoice::check(choose(8, true, -1), counts),
              "--level 8: the night levels are numbered from 1 to 7");
    EXPECT_EQ(DriveChoice::check(choose(0, false, -1), counts),
              "--level 0: the day levels are numbered from 1 to 8");
    // The level is valid here, so the message has to come from the car: with 5 cars numbered from
    // 0, 5 is the first number past the end.
    EXPECT_EQ(DriveChoice::check(choose(1, false, 5), counts),
              "--car 5: the cars are numbered from 0 to 4");
}

// Runs the real binary on a profile in a folder of its own. Each run is a new process, so within a
// test one run's effect reaches the next only through the files in that folder.
class DrivingFlagsBinary : public ::testing::Test {
  protected:
    // The process id keeps test processes running at the same time out of each other's folders.
    fs::path dir = fs::temp_directory_path() / ("parkbay-drive-" + std::to_string(::getpid()));
    // Just the path: the file appears when a game run creates it, which lets a test check that a
    // refused run did not. It is built from dir, so it must stay declared after it.
    std::string profile = (dir / "p.sqlite").string();
    // Read from the test data in SetUp, so the expected ranges follow the content when levels or
    // cars are added.
    DriveChoice::Counts counts;
    void SetUp() override {
        fs::create_directories(dir);
        const GameContentLoader::Reading content = GameContentLoader::read(PARKBAY_TEST_DATA);
        // A fatal failure in SetUp keeps the test body from running, so no test works with
        // unfilled counts.
        ASSERT_TRUE(content.content) << content.error;
        counts = DriveChoice::countsOf(*content.content);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Puts the shared profile in front of the given arguments; the quotes keep a temporary path
    // with spaces in one piece.
    ShellRun run(const std::string& args) {
        return ShellRun::of(PARKBAY_TEST_BIN, "--profile '" + profile + "' " + args, dir);
    }
};

TEST_F(DrivingFlagsBinary, OutOfRangeLevelsAndCarsExitTwoNamingTheRange) {
    // The last car is one less than the count because cars start at 0, while the last level equals
    // its count.
    const std::string day = std::to_string(counts.dayLevels),
                      night = std::to_string(counts.nightLevels),
                      lastCar = std::to_string(counts.cars - 1);
    // The first value past each range is count + 1 for levels but the count itself for cars.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"--level " + std::to_string(counts.dayLevels + 1), "numbered from 1 to " + day},
        {"--level 0", "numbered from 1 to " + day},
        {"--night --level " + std::to_string(counts.nightLevels + 1),
         "night levels are numbered from 1 to " + night},
        {"--car " + std::to_string(counts.cars), "numbered from 0 to " + lastCar},
        {"--autopilot --car 1000", "numbered from 0 to " + lastCar},
        // The largest number a flag takes is out of range like any other.
        {"--level 2147483647", "--level 2147483647: the day levels are numbered from 1 to " + day},
        {"--car 2147483647", "--car 2147483647: the cars are numbered from 0 to " + lastCar},
    };
    for (const auto& [args, message] : cases) {
        // A headless level without --frames is already refused by the parser, so the frame limit
        // is needed to reach the range check. It also ends the run quickly should a choice be
        // accepted by mistake.
        const ShellRun r = run(args + " --headless --frames 1");
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_NE(r.err.find(message), std::string::npos) << args << ": " << r.err;
        EXPECT_NE(r.err.find("usage:"), std::string::npos) << args;
    }
    // A refused choice leaves the profile alone.
    EXPECT_FALSE(fs::exists(profile));
}

// Three runs on one profile, in an order that matters: night, day, then free driving, each having
// to overwrite what the one before it left.
TEST_F(DrivingFlagsBinary, TheChoiceIsWrittenAsLevelSelectionWould) {
    ASSERT_EQ(run("--night --level 2 --car 1 --headless --frames 2").code, 0);
    const std::string night = run("--dump-profile").out;
    EXPECT_NE(night.find("NightMode=1\n"), std::string::npos) << night;
    // The night level has a key of its own, SelectedLevelNo2; the day level goes to
    // SelectedLevelNo. The newline in the searched text keeps 2 from matching 20.
    EXPECT_NE(night.find("SelectedLevelNo2=2\n"), std::string::npos) << night;
    EXPECT_NE(night.find("FreeMode=0\n"), std::string::npos) << night;
    // Rims and paints stay as a fresh profile has them.
    EXPECT_EQ(night.find("SelectedRimNo"), std::string::npos) << night;
    EXPECT_EQ(night.find("SelectedPaintNo"), std::string::npos) << night;

    const ShellRun day = run("--level 3 --headless --frames 2");
    EXPECT_EQ(day.code, 0);
    // Two frames are too few to finish a level, so the outcome line reports a drive still under
    // way.
    EXPECT_NE(day.out.find("level 3 day: still driving after"), std::string::npos) << day.out;
    const std::string dump = run("--dump-profile").out;
    // The night run left NightMode at 1, so a day run has to write 0 and not merely leave the key
    // alone.
    EXPECT_NE(dump.find("NightMode=0\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("SelectedLevelNo=3\n"), std::string::npos) << dump;

    const ShellRun free = run("--free --headless --frames 2");
    EXPECT_NE(free.out.find("free driving: still driving after"), std::string::npos) << free.out;
    EXPECT_NE(run("--dump-profile").out.find("FreeMode=1\n"), std::string::npos);
}

// A headless run leaves without tearing its scene down: what it owes the disk and the terminal
// must all be there first: the outcome line, the reward in a closed profile (its write-ahead log
// folded in), the log's last line.
TEST_F(DrivingFlagsBinary, AnAutopilotRunEndsWithEverythingWritten) {
    // No --frames is given: the autopilot runs headless by itself and the run ends when the level
    // is completed.
    const ShellRun r = run("--level 1 --autopilot");
    ASSERT_EQ(r.code, 0) << r.err;
    // rfind from position 0 can match only at the very start, so nothing may be printed before the
    // outcome line.
    EXPECT_EQ(r.out.rfind("level 1 day: completed in ", 0), 0u) << r.out;
    EXPECT_EQ(r.out.back(), '\n');
    // SQLite removes the write-ahead log when the last connection closes properly. This check must
    // come before the dump below, which opens the profile again and could clear the file away
    // itself.
    EXPECT_FALSE(fs::exists(profile + "-wal")) << "the profile was not closed";
    // A new process reads the profile, so the unlocked level 2 was really on disk.
    const std::string dump = run("--dump-profile").out;
    EXPECT_NE(dump.find("UnlockedLevelNo=2\n"), std::string::npos) << dump;
    std::ifstream in(profile + ".log");
    std::string line, last;
    while (std::getline(in, line))
        last = line;
    EXPECT_NE(last.find("run finished after"), std::string::npos) << last;
}

TEST_F(DrivingFlagsBinary, CheckContentReportsOnTheDataFolder) {
    const ShellRun r = ShellRun::of(PARKBAY_TEST_BIN, "--check-content", dir);
    EXPECT_EQ(r.code, 0) << r.err;
    // A good folder gives exactly one line of output.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    const ShellRun missing =
        ShellRun::of(PARKBAY_TEST_BIN, "--check-content '" + (dir / "nowhere").string() + "'", dir);
    // A folder that does not exist exits with 1, not the 2 of a refused level or car, and must say
    // something on stderr.
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err, "");
}

} // namespace
} // namespace pb::test
