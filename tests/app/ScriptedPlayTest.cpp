// Scripted play and the autopilot through the real binary: a script that drives day level 1
// into its bay, the script runner's own errors (each naming its line), the same script giving
// the same output every time, and the autopilot's exit codes.
#include "ShellRun.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <regex>
#include <sys/stat.h>
#include <unistd.h>

namespace pb::test {
namespace {

namespace fs = std::filesystem;

// Day level 1: spawn at (0,-30) facing north, the gate at (0,-6), the bay at (0,20) between two
// parked cars. Throttle for the first half of the lane, coast, a touch of brake to stand still,
// then hold while the gauge fills.
constexpr const char* kDriveIn = "# straight up the lane into the bay\n"
                                 "hold throttle 3.7\n"
                                 "wait 4            # coast\n"
                                 "hold brake 0.3\n"
                                 "expect outcome driving\n"
                                 "wait 9            # the gauge fills\n"
                                 "expect outcome completed\n"
                                 "expect active Canvas/LevelCompletePanel = true\n"
                                 "expect text Canvas/LevelCompletePanel/Card/Level reward/Value = "
                                 "\"100\"\n"
                                 "screenshot end.png\n";

class ScriptedPlay : public ::testing::Test {
  protected:
    fs::path dir = fs::temp_directory_path() / ("parkbay-script-" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    std::string script(const std::string& name, const std::string& text) {
        const fs::path p = dir / name;
        std::ofstream(p) << text;
        return p.string();
    }
    // A run on a profile of its own (`profile` names it), with `env` before the command.
    ShellRun run(const std::string& profile, const std::string& args, const std::string& env = "") {
        return ShellRun::of(PARKBAY_TEST_BIN,
                            "--profile '" + (dir / profile).string() + "' " + args, dir, env);
    }
};

TEST_F(ScriptedPlay, DrivesDayLevelOneIntoItsBay) {
    const std::string s = script("drive.txt", kDriveIn);
    const ShellRun r = run("a.sqlite", "--level 1 --script '" + s + "'");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(std::regex_search(
        r.out,
        std::regex(
            R"(level 1 day: completed in [0-9]+\.[0-9] s \(frame [0-9]+\), coins 0 -> [0-9]+)")))
        << r.out;
    EXPECT_NE(r.out.find("drive.txt:10: screenshot end.png: skipped"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("4 expectations held"), std::string::npos) << r.out;
    // The coins of the win are in the profile.
    const ShellRun dump = run("a.sqlite", "--dump-profile");
    EXPECT_EQ(dump.out.find("TotalGold=0\n"), std::string::npos) << dump.out;
    EXPECT_NE(dump.out.find("TotalGold="), std::string::npos) << dump.out;
}

TEST_F(ScriptedPlay, FingersPressWhatTheUiHitTestFinds) {
    // The on-screen pedals held by fingers drive the same run as the keys.
    const std::string pedals = "Canvas/GameplayButtons/DrivingControls/";
    const std::string s = script("touch.txt", "touch " + pedals +
                                                  "Throttle for 3.7\n"
                                                  "wait 4\n"
                                                  "touch " +
                                                  pedals +
                                                  "Brake for 0.3\n"
                                                  "wait 9\n"
                                                  "expect outcome completed\n");
    const ShellRun r = run("a.sqlite", "--level 1 --script '" + s + "'");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("level 1 day: completed"), std::string::npos) << r.out;

    // A finger on a button behind the privacy notice lands on the notice, as a player's would;
    // the notice's own button takes it.
    const std::string menu =
        script("menu.txt", "wait 1 frames\n"
                           "tap Canvas/MainMenuBottomButtons/GarageButton\n"
                           "wait 2 frames\n"
                           "expect active Canvas/MainMenuBottomButtons/NextPreviousButtons"
                           " = false\n"
                           "tap Canvas/PrivacyPolicyPanel/Card/AcceptButton\n"
                           "wait 2 frames\n"
                           "expect active Canvas/PrivacyPolicyPanel = false\n");
    const ShellRun m = run("b.sqlite", "--script '" + menu + "'");
    EXPECT_EQ(m.code, 0) << m.out << m.err;
    EXPECT_NE(m.out.find("2 expectations held"), std::string::npos) << m.out;
}

TEST_F(ScriptedPlay, AnInterstitialAskedForBeforeAnyWinComesUpAndCloses) {
    // A fresh profile has no win, so the game's own pacing would show no interstitial: the
    // command brings one up once it has loaded, its close button after its wait takes it down,
    // and the menu under it takes taps again.
    const std::string ad = "HouseAds/HouseInterstitial";
    const std::string s = script("ad.txt", "wait 1 frames\n"
                                           "interstitial\n"
                                           "wait 1.5\n"
                                           "expect active " +
                                               ad +
                                               " = true\n"
                                               "wait 3.5\n"
                                               "tap " +
                                               ad +
                                               "/Card/Close\n"
                                               "wait 2 frames\n"
                                               "expect active " +
                                               ad +
                                               " = false\n"
                                               "tap Canvas/PrivacyPolicyPanel/Card/AcceptButton\n"
                                               "wait 2 frames\n"
                                               "expect active Canvas/PrivacyPolicyPanel = false\n");
    const ShellRun r = run("ad.sqlite", "--script '" + s + "'");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("3 expectations held"), std::string::npos) << r.out << r.err;
}

TEST_F(ScriptedPlay, FingerMistakesStopTheScriptAtTheirLine) {
    struct Case {
        const char* line;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"lift Canvas/PrivacyPolicyPanel/Card/AcceptButton", "no finger is on"},
        {"tap Canvas/NoSuchPanel", "no object 'NoSuchPanel'"},
        {"tap Canvas/UpgradePanel/DoneButton", "is not shown"},
    };
    for (const auto& c : cases) {
        const std::string s = script("bad.txt", std::string("wait 1 frames\n") + c.line + "\n");
        const ShellRun r = run("c.sqlite", "--script '" + s + "'");
        EXPECT_EQ(r.code, 1) << c.line;
        EXPECT_NE(r.err.find("bad.txt:2: " + std::string(c.line) + ": "), std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.line << " -> " << r.err;
    }
}

TEST_F(ScriptedPlay, TheSameScriptGivesTheSameRunEveryTime) {
    const std::string s = script(
        "drive.txt", std::string(kDriveIn) + "click Canvas/LevelCompletePanel/Card/NextButton\n"
                                             "hold throttle 2\n"
                                             "wait 1\n");
    const ShellRun first = run("one.sqlite", "--level 1 --script '" + s + "'");
    const ShellRun second = run("two.sqlite", "--level 1 --script '" + s + "'");
    EXPECT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(first.err, second.err);
    EXPECT_EQ(run("one.sqlite", "--dump-profile").out, run("two.sqlite", "--dump-profile").out);
}

TEST_F(ScriptedPlay, ErrorsNameTheLine) {
    struct Case {
        const char* name;
        const char* text;
        const char* message; // on stderr, after "FILE:"
    };
    const std::vector<Case> cases = {
        {"unknown command", "wait 1\nhonk twice\n", ":2: honk twice: unknown command 'honk'"},
        {"bad click path", "wait 2 frames\n\nclick Canvas/NoSuchPanel/Button\n",
         ":3: click Canvas/NoSuchPanel/Button: no object 'NoSuchPanel' under 'Canvas'"},
        {"bad root", "expect active Nowhere/Panel = true\n",
         ":1: expect active Nowhere/Panel = true: no root object named 'Nowhere'"},
        {"hidden button", "click Canvas/LevelCompletePanel/Card/NextButton\n",
         "is not shown, so it cannot be clicked"},
        {"failed profile expectation", "wait 1\nexpect profile SelectedLevelNo = 4\n",
         ":2: expect profile SelectedLevelNo = 4: found 1"},
        {"failed outcome expectation", "# too early\nwait 0.5\nexpect outcome completed\n",
         ":3: expect outcome completed: found driving"},
        {"failed active expectation", "expect active Canvas/LevelCompletePanel = true\n",
         ":1: expect active Canvas/LevelCompletePanel = true: found false"},
        {"autopilot outside the driving scene", "autopilot\n", ":1: autopilot: the autopilot"},
    };
    for (const auto& c : cases) {
        const std::string s = script("bad.txt", c.text);
        const std::string where = std::string(c.name) == "autopilot outside the driving scene"
                                      ? "--scene MainMenu"
                                      : "--level 1";
        const ShellRun r = run("bad.sqlite", where + " --script '" + s + "'");
        EXPECT_EQ(r.code, 1) << c.name;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
    }
    const ShellRun missing = run("bad.sqlite", "--script '" + (dir / "none.txt").string() + "'");
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("cannot read the script"), std::string::npos) << missing.err;
}

TEST_F(ScriptedPlay, AFailedExpectationDoesNotStopTheRest) {
    const std::string s = script("two.txt", "expect profile SelectedLevelNo = 9\n"
                                            "wait 1\n"
                                            "expect outcome failed\n"
                                            "expect profile SelectedLevelNo = 1\n");
    const ShellRun r = run("p.sqlite", "--level 1 --script '" + s + "'");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("two.txt:1:"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("two.txt:3:"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("two.txt:4:"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("level 1 day: still driving after 1.0 s (frame 60)"), std::string::npos)
        << r.out;
}

TEST_F(ScriptedPlay, FrameCapStopsAScript) {
    const std::string s = script("long.txt", "wait 10\nexpect outcome driving\n");
    const ShellRun r = run("p.sqlite", "--level 1 --frames 30 --script '" + s + "'");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("long.txt:1: wait 10: the run reached the frame cap of 30 frames"),
              std::string::npos)
        << r.err;
}

// A copy of the shipped content whose day level 1 gives only the shortest countdown allowed.
void shortCountdown(const fs::path& to) {
    fs::copy(PARKBAY_TEST_DATA, to, fs::copy_options::recursive);
    std::ifstream in(to / "levels.json");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const auto day = text.find("\"day\"");
    const auto time = text.find("\"time\"", day);
    ASSERT_NE(time, std::string::npos);
    const auto value = text.find_first_of("0123456789", time);
    const auto end = text.find_first_not_of("0123456789.", value);
    text.replace(value, end - value, "5");
    std::ofstream(to / "levels.json") << text;
}

TEST_F(ScriptedPlay, AutopilotExitCodes) {
#if !__has_include("autopilot/Autopilot.h")
    GTEST_SKIP() << "the autopilot (src/parking/Autopilot.h) is not in this tree yet";
#endif
    const ShellRun won = run("won.sqlite", "--level 1 --autopilot");
    EXPECT_EQ(won.code, 0) << won.out << won.err;
    EXPECT_NE(won.out.find("level 1 day: completed in"), std::string::npos) << won.out;

    const ShellRun capped = run("cap.sqlite", "--level 1 --autopilot --frames 60");
    EXPECT_EQ(capped.code, 4) << capped.out << capped.err;
    EXPECT_NE(capped.out.find("level 1 day: still driving after 1.0 s"), std::string::npos)
        << capped.out;
    // With a window, --screenshot pictures where the cap stopped the run.
    const fs::path shot = dir / "capped.png";
    const ShellRun pictured =
        run("pic.sqlite", "--level 1 --autopilot --frames 60 --screenshot '" + shot.string() + "'");
    EXPECT_EQ(pictured.code, 4) << pictured.out << pictured.err;
    EXPECT_GT(fs::exists(shot) ? fs::file_size(shot) : 0u, 1000u) << pictured.out << pictured.err;

    const fs::path data = dir / "data";
    shortCountdown(data);
    const ShellRun lost =
        run("lost.sqlite", "--level 1 --autopilot", "PARKBAY_DATA='" + data.string() + "'");
    EXPECT_EQ(lost.code, 3) << lost.out << lost.err;
    EXPECT_NE(lost.out.find("level 1 day: failed after 5."), std::string::npos) << lost.out;

    // In a script the autopilot runs until the outcome and the script goes on from there.
    const std::string s = script("pilot.txt", "autopilot\nexpect outcome completed\n");
    const ShellRun scripted = run("s.sqlite", "--level 1 --script '" + s + "'");
    EXPECT_EQ(scripted.code, 0) << scripted.err;
}

// An `autopilot` command that cannot reach an outcome (free driving has none) fails the script
// instead of passing it.
TEST_F(ScriptedPlay, AnAutopilotCommandWithoutAnOutcomeFailsTheScript) {
    const std::string s = script("free.txt", "autopilot\n");
    const ShellRun r = run("free.sqlite", "--free --script '" + s + "'");
    EXPECT_EQ(r.code, 1) << r.out << r.err;
    EXPECT_NE(r.out.find("free.txt:1: autopilot: the autopilot found no outcome"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.err.find("an autopilot command ended without an outcome"), std::string::npos)
        << r.err;
    EXPECT_EQ(r.out.find("expectations held"), std::string::npos) << r.out;
}

// What is no plain-text script is refused before anything runs (no profile is even made), with
// a message that names the file and what is wrong and that cannot drive the terminal.
TEST_F(ScriptedPlay, WhatIsNoScriptIsRefusedUpFront) {
    struct Case {
        const char* name;
        std::function<std::string()> make; // the script's path
        std::string message;
    };
    const std::string folder = (dir / "folder").string(), pipe = (dir / "pipe").string();
    const std::vector<Case> cases = {
        {"folder",
         [&] {
             fs::create_directory(folder);
             return folder;
         },
         "cannot read the script " + folder + ": it is a folder, not a file"},
        {"named pipe",
         [&] {
             ::mkfifo(pipe.c_str(), 0644);
             return pipe;
         },
         "cannot read the script " + pipe + ": it is a named pipe (FIFO), not a file"},
        {"endless device", [] { return std::string("/dev/zero"); },
         "cannot read the script /dev/zero: it is a device, not a file"},
        {"too large", [&] { return script("big.txt", std::string(2 << 20, '#')); },
         "big.txt: it is larger than 1 MiB (2097152 bytes)"},
        {"NUL inside a word", [&] { return script("nul.txt", std::string("wait 1\0junk\n", 12)); },
         "nul.txt:1: wait 1\\x00junk: holds a control character; a script is plain text"},
        {"escape sequence", [&] { return script("esc.txt", "wait 1\nclick \x1b[2JCanvas\n"); },
         "esc.txt:2: click \\x1b[2JCanvas: holds a control character"},
        {"a huge bad line",
         [&] { return script("huge.txt", "honk" + std::string(500000, 'k') + "\n"); },
         "huge.txt:1: honkkkk"},
    };
    for (const auto& c : cases) {
        const std::string path = c.make();
        const ShellRun r = run(std::string(c.name) + ".sqlite", "--script '" + path + "'");
        EXPECT_EQ(r.code, 1) << c.name;
        EXPECT_NE(r.err.find(c.message), std::string::npos)
            << c.name << ": " << r.err.substr(0, 500);
        EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << c.name;
        EXPECT_LT(r.err.size(), 1000u) << c.name << ": the refused line is not repeated in full";
        EXPECT_FALSE(fs::exists(dir / (std::string(c.name) + ".sqlite"))) << c.name;
    }
}

// A byte-order mark, as some editors write at the start of a UTF-8 file, is not a command.
TEST_F(ScriptedPlay, AByteOrderMarkIsNoCommand) {
    const std::string s =
        script("bom.txt", "\xEF\xBB\xBFwait 1 frames\nexpect profile TotalGold = 0\n");
    const ShellRun r = run("bom.sqlite", "--script '" + s + "'");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("script " + s + ": done, 1 expectation held"), std::string::npos) << r.out;
}

// The free-coins shop's carousel logs its selected pack every frame, as the game's menus do: an
// hour of it still leaves a small log, the line once with its count.
TEST_F(ScriptedPlay, AnHourOnTheFreeCoinsShopLeavesALogUnderTheCap) {
    const std::string s = script("shop.txt", "wait 1 frames\n"
                                             "click Canvas/PrivacyPolicyPanel/Card/AcceptButton\n"
                                             "type Canvas/NameData/Card/InputName = \"Ann\"\n"
                                             "click Canvas/NameData/Card/EnterButton\n"
                                             "click Canvas/BottomButtons/LetsGoButton\n"
                                             "wait 0.5\n"
                                             "click Canvas/MainMenuBottomButtons/FreeCoinsButton\n"
                                             "expect active Canvas/FreeShopPanel = true\n"
                                             "wait 3600\n");
    const ShellRun r = run("shop.sqlite", "--script '" + s + "'");
    ASSERT_EQ(r.code, 0) << r.err;
    const fs::path log = dir / "shop.sqlite.log";
    EXPECT_LT(fs::file_size(log), 64u << 10);
    EXPECT_FALSE(fs::exists(dir / "shop.sqlite.log.1"));
    const std::string text = ShellRun::slurp(log);
    EXPECT_NE(text.find("Current Selected Level0\n(repeated "), std::string::npos) << text;
}

} // namespace
} // namespace pb::test
