// SIGINT and SIGTERM end the real game within a frame, headless and in a window: the main loop
// stops at its next frame, logs the signal, main returns normally (exit status 128 + the
// signal's number) and the profile is closed cleanly, so it opens again without complaint.
#include "app/GameProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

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

} // namespace
} // namespace pb::test
