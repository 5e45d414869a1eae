// SIGINT and SIGTERM end the real game within a frame, headless and in a window: the main loop
// stops at its next frame, logs the signal, main returns normally (exit status 128 + the
// signal's number) and the profile is closed cleanly, so it opens again without complaint.
// Before the frames too: a signal that comes while the game starts, checks its content or
// waits for another program to let go of the profile ends it as soon as that step is done (the
// wait is cut short), never with the step's own verdict.
#include "app/GameProcess.h"
#include "engine/ProfileFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace pb::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct StopCase {
    const char* name;
    int signal;
    bool window;
};

void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.name;
}

class StopSignalTest : public ::testing::TestWithParam<StopCase> {
  protected:
    std::string dir;
    void SetUp() override {
        char tmpl[] = "/tmp/parkbay-stop-XXXXXX";
        dir = mkdtemp(tmpl);
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_P(StopSignalTest, EndsAtTheNextFrameAndClosesTheProfile) {
    const StopCase& c = GetParam();
    const char* display = std::getenv("DISPLAY");
    if (c.window && !(display && *display))
        GTEST_SKIP() << "no display for a window";
    const std::string profile = dir + "/profile.sqlite", log = profile + ".log";
    std::vector<std::string> args{"--profile", profile, "--frames", "100000000"};
    if (!c.window)
        args.push_back("--headless");
    GameProcess game(args, dir);
    ASSERT_TRUE(game.started());
    // Running: headless once the start scene is named, in a window once a frame is on screen.
    const std::string running = c.window ? "first frame presented" : "starting in scene";
    ASSERT_TRUE(game.waitForText(log, running, 60s)) << game.err() << GameProcess::slurp(log);

    game.signal(c.signal);
    const auto status = game.waitForExit(5s);
    ASSERT_TRUE(status.has_value()) << "still running 5 s after signal " << c.signal;
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by the signal itself, not by returning from main";
    EXPECT_EQ(WEXITSTATUS(*status), 128 + c.signal);
    EXPECT_NE(GameProcess::slurp(log).find("stopped by signal " + std::to_string(c.signal)),
              std::string::npos)
        << GameProcess::slurp(log);
    // A profile closed by its destructor has folded its write-ahead log back in.
    EXPECT_FALSE(fs::exists(profile + "-wal")) << "the profile was not closed";

    GameProcess dump({"--profile", profile, "--dump-profile"}, dir);
    const auto dumped = dump.waitForExit(30s);
    ASSERT_TRUE(dumped.has_value());
    EXPECT_TRUE(WIFEXITED(*dumped) && WEXITSTATUS(*dumped) == 0) << dump.err();
    EXPECT_EQ(dump.err().find("moved it to"), std::string::npos) << dump.err();
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalTest,
                         ::testing::Values(StopCase{"HeadlessTerm", SIGTERM, false},
                                           StopCase{"HeadlessInterrupt", SIGINT, false},
                                           StopCase{"WindowTerm", SIGTERM, true},
                                           StopCase{"WindowInterrupt", SIGINT, true}),
                         [](const auto& test) { return test.param.name; });

// A script stopped by a signal says so at the line it had reached, not that the run ended early.
TEST(StopSignalScript, AScriptStoppedByASignalSaysSo) {
    char tmpl[] = "/tmp/parkbay-stop-script-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    const std::string profile = dir + "/profile.sqlite", log = profile + ".log";
    const std::string script = dir + "/long.txt";
    // The free-coins shop's carousel logs a line every frame once the shop is open.
    std::ofstream(script) << "wait 1 frames\n"
                             "click Canvas/PrivacyPolicyPanel/Card/AcceptButton\n"
                             "type Canvas/NameData/Card/InputName = \"Ann\"\n"
                             "click Canvas/NameData/Card/EnterButton\n"
                             "click Canvas/BottomButtons/LetsGoButton\n"
                             "wait 0.5\n"
                             "click Canvas/MainMenuBottomButtons/FreeCoinsButton\n"
                             "wait 86400\n";
    GameProcess game({"--profile", profile, "--script", script}, dir);
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.waitForText(log, "Current Selected Level", 60s)) << game.err();
    game.signal(SIGTERM);
    const auto status = game.waitForExit(5s);
    ASSERT_TRUE(status.has_value()) << "still running 5 s after the signal";
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 128 + SIGTERM);
    EXPECT_NE(game.err().find("long.txt:8: wait 86400: stopped by signal 15 here"),
              std::string::npos)
        << game.err();
    EXPECT_EQ(game.err().find("ended before the script did"), std::string::npos) << game.err();
    fs::remove_all(dir);
}

// Signals that come before the first frame, in the step each case stops in.
struct EarlyStopCase {
    const char* name;
    int signal;
    std::vector<std::string> args;
    bool hasLog; // the log is open by the time the signal is read
};

void PrintTo(const EarlyStopCase& c, std::ostream* os) {
    *os << c.name;
}

class EarlyStopTest : public ::testing::TestWithParam<EarlyStopCase> {
  protected:
    std::string dir;
    void SetUp() override {
        char tmpl[] = "/tmp/parkbay-early-stop-XXXXXX";
        dir = mkdtemp(tmpl);
    }
    void TearDown() override { fs::remove_all(dir); }
};

// The signal is already waiting when the game starts, so it is read after the first step.
TEST_P(EarlyStopTest, ASignalBeforeTheFramesEndsTheRunAfterItsStep) {
    const EarlyStopCase& c = GetParam();
    const std::string profile = dir + "/profile.sqlite";
    std::vector<std::string> args{"--profile", profile};
    args.insert(args.end(), c.args.begin(), c.args.end());
    GameProcess game(args, dir, {}, c.signal);
    ASSERT_TRUE(game.started());
    const auto status = game.waitForExit(60s);
    ASSERT_TRUE(status.has_value()) << "still running a minute after signal " << c.signal;
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by the signal itself, not by returning from main";
    EXPECT_EQ(WEXITSTATUS(*status), 128 + c.signal) << game.out() << game.err();
    const std::string line = "stopped by signal " + std::to_string(c.signal);
    const std::string where = c.hasLog ? GameProcess::slurp(profile + ".log") : game.err();
    EXPECT_NE(where.find(line), std::string::npos) << where;
}

INSTANTIATE_TEST_SUITE_P(
    Steps, EarlyStopTest,
    ::testing::Values(
        EarlyStopCase{"CheckingTheContent", SIGTERM, {"--check-content"}, false},
        EarlyStopCase{
            "ReadingTheScript", SIGINT, {"--script", PARKBAY_TEST_SCRIPTS "/first-run.txt"}, false},
        EarlyStopCase{"DumpingTheProfile", SIGTERM, {"--dump-profile"}, false},
        EarlyStopCase{
            "StartingAHeadlessRun", SIGTERM, {"--headless", "--frames", "100000000"}, false}),
    [](const auto& test) { return test.param.name; });

// Another program holds the profile, and the game would wait half a minute for it: the signal
// ends the wait at once, and the game does not call the profile "in use".
TEST(StopSignalWait, ASignalEndsTheWaitForTheProfile) {
    char tmpl[] = "/tmp/parkbay-stop-wait-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    const std::string profile = dir + "/profile.sqlite", log = profile + ".log";
    {
        GameProcess first({"--profile", profile, "--headless", "--frames", "1"}, dir);
        const auto made = first.waitForExit(60s);
        ASSERT_TRUE(made && WIFEXITED(*made) && WEXITSTATUS(*made) == 0) << first.err();
    }
    fs::remove(log);
    ForeignLock lock(profile, ForeignLock::Kind::Exclusive);
    GameProcess game({"--profile", profile, "--headless", "--frames", "1"}, dir,
                     {{"PARKBAY_PROFILE_WAIT_MS", "30000"}});
    ASSERT_TRUE(game.started());
    // The log is opened just before the profile, after the signals are set up.
    for (int i = 0; i < 3000 && !fs::exists(log); ++i)
        std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(fs::exists(log)) << game.err();
    game.signal(SIGTERM);
    const auto status = game.waitForExit(10s);
    ASSERT_TRUE(status.has_value()) << "the game waited for the profile after the signal";
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 128 + SIGTERM);
    EXPECT_EQ(game.err().find("in use"), std::string::npos) << game.err();
    EXPECT_NE(GameProcess::slurp(log).find("stopped by signal 15"), std::string::npos)
        << GameProcess::slurp(log);
    lock.release();
    fs::remove_all(dir);
}

} // namespace
} // namespace pb::test
