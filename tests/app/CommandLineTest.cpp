// The command line: good flags fill RunOptions, anything else is refused with a reason; the
// binary itself exits with the documented codes.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

namespace pb::test {
namespace {

namespace fs = std::filesystem;

TEST(CommandLine, AcceptsTheDocumentedFlags) {
    auto r = CommandLine::parse({"--headless", "--frames", "600", "--profile", "/tmp/p.db",
                                 "--size", "1920x1080", "--scene", "GamePlay", "--log", "/tmp/l"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 600);
    EXPECT_EQ(r.options.profilePath, "/tmp/p.db");
    EXPECT_EQ(r.options.width, 1920);
    EXPECT_EQ(r.options.height, 1080);
    EXPECT_EQ(r.options.scene, "GamePlay");
    EXPECT_EQ(r.options.logPath, "/tmp/l");
    EXPECT_EQ(CommandLine::parse({}).error, "");
    // A screenshot is accepted here because a frame count comes with it; without one it is among
    // the refused cases below.
    EXPECT_EQ(CommandLine::parse({"--screenshot", "a.png", "--frames", "30"}).error, "");
}

// The lists cover unknown flags, missing values, numbers that are zero, negative, followed by
// letters or too large for a 32-bit int, malformed or tiny sizes, and flags that need or exclude
// one another. Only the presence of an error is checked, not its wording.
TEST(CommandLine, RefusesBadFlagsAndValues) {
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"-x"},
        {"--frames"},
        {"--frames", "0"},
        {"--frames", "-5"},
        {"--frames", "12abc"},
        {"--frames", "999999999999"},
        {"--headless"},
        {"--profile"},
        {"--profile", "--headless"},
        {"--size", "1280"},
        {"--size", "10x10"},
        {"--size", "1280x720x3"},
        {"--screenshot", "a.png"},
        {"--screenshot", "a.png", "--frames", "3", "--headless"},
        {"--scene"},
    };
    for (const auto& args : bad) {
        // The joined arguments name the failing case, since all lists share one assertion.
        std::string joined;
        for (const auto& a : args)
            joined += a + " ";
        EXPECT_NE(CommandLine::parse(args).error, "") << joined;
    }
}

TEST(CommandLine, RenderScaleTakesAutoOrAFixedScale) {
    EXPECT_EQ(CommandLine::parse({}).options.renderScale, -1); // the profile's choice
    // Fixed scales come back as percentages, 0.75 as 75, and auto as 0, which keeps both apart
    // from the -1 of an absent flag.
    const struct {
        const char* value;
        int choice;
    } good[] = {{"auto", 0}, {"1", 100}, {"0.75", 75}, {"0.5", 50}};
    for (const auto& g : good) {
        const auto r = CommandLine::parse({"--render-scale", g.value});
        EXPECT_EQ(r.error, "") << g.value;
        EXPECT_EQ(r.options.renderScale, g.choice) << g.value;
    }
    // 75 is refused although 0.75 is held as 75: the flag takes the factor, not the percentage.
    for (const char* bad : {"0.3", "fast", "75"})
        EXPECT_EQ(CommandLine::parse({"--render-scale", bad}).error,
                  "--render-scale needs auto, 1, 0.75 or 0.5")
            << bad;
    EXPECT_NE(CommandLine::parse({"--render-scale"}).error, "");
    // A flag that follows must not be swallowed as the missing value.
    EXPECT_NE(CommandLine::parse({"--render-scale", "--window"}).error, "");
}

// Runs the built program through the shell with a fresh temporary folder per test, so profiles,
// pictures and captured output do not mix between tests and are deleted afterwards.
class Binary : public ::testing::Test {
  protected:
    struct Run {
        int code;
        std::string out;
        std::string err;
    };
    std::string dir;
    void SetUp() override {
        // mkdtemp() writes the chosen name over the X characters, so the template must be a
        // writable array.
        char tmpl[] = "/tmp/parkbay-app-XXXXXX";
        dir = mkdtemp(tmpl);
    }
    void TearDown() override { fs::remove_all(dir); }
    Run run(const std::string& args) {
        const std::string out = dir + "/out", err = dir + "/err";
        // The shell splits args at spaces and sends both streams to files, which the next run in
        // the same test overwrites.
        const std::string cmd =
            std::string(PARKBAY_TEST_BIN) + " " + args + " >" + out + " 2>" + err;
        const int status = std::system(cmd.c_str());
        auto slurp = [](const std::string& p) {
            std::ifstream in(p);
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        // When the shell did not exit normally the code is -1, a value no test here expects.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(out), slurp(err)};
    }
};

TEST_F(Binary, HelpVersionAndBadFlags) {
    auto help = run("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("--dump-profile"), std::string::npos);
    EXPECT_EQ(run("--version").code, 0);
    auto bad = run("--frames nope");
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.err.find("--frames"), std::string::npos);
    EXPECT_NE(bad.err.find("usage:"), std::string::npos);
    EXPECT_EQ(run("--profile " + dir + "/p.db --headless --frames 3 --scene NoSuchScene").code, 2);
}

TEST_F(Binary, RenderScaleReachesThePictureAndAutoHoldsOneInFixedFrames) {
    // A screenshot cannot be combined with --headless, so this test needs a display.
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    auto shot = [&](const std::string& scale) {
        // Each scale gets its own profile and picture, so no run starts from what another one
        // stored.
        const std::string png = dir + "/" + scale + ".png";
        const Run r = run("--profile " + dir + "/" + scale + ".sqlite --level 1 --frames 20 " +
                          "--render-scale " + scale + " --screenshot " + png);
        EXPECT_EQ(r.code, 0) << r.err;
        std::ifstream in(png, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string full = shot("1"), half = shot("0.5"), automatic = shot("auto");
    ASSERT_FALSE(full.empty());
    EXPECT_NE(full, half);
    // A run of fixed frames keeps its pictures the same from run to run: auto stays at 1.
    EXPECT_EQ(full, automatic);
}

TEST_F(Binary, HeadlessRunThenDumpProfile) {
    const std::string profile = dir + "/profile.sqlite";
    EXPECT_EQ(run("--profile " + profile + " --headless --frames 600").code, 0);
    // The dump is a second process, so it sees only what the first one left on disk.
    auto dump = run("--profile " + profile + " --dump-profile");
    EXPECT_EQ(dump.code, 0);
    // Every line is key=value and the keys come sorted.
    std::string prev;
    std::size_t start = 0;
    while (start < dump.out.size()) {
        const std::size_t end = dump.out.find('\n', start);
        const std::string line = dump.out.substr(start, end - start);
        ASSERT_NE(line.find('='), std::string::npos) << line;
        const std::string key = line.substr(0, line.find('='));
        // The strict comparison also refuses duplicate keys, and the empty starting value makes it
        // refuse an empty first key.
        EXPECT_LT(prev, key);
        prev = key;
        start = end + 1;
    }
}

TEST_F(Binary, CorruptProfileIsMovedAsideWithAMessage) {
    const std::string profile = dir + "/profile.sqlite";
    // The unnamed stream closes at the end of this statement, so the text is written out before
    // the program starts.
    std::ofstream(profile) << "not a profile at all";
    auto r = run("--profile " + profile + " --headless --frames 10");
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.err.find("moved it to"), std::string::npos) << r.err;
    // Exactly one renamed copy must exist, with its bytes unchanged. It is found by prefix because
    // the end of its name is not fixed here.
    int kept = 0;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find("profile.sqlite.unreadable-") == 0) {
            std::ifstream in(e.path());
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a profile at all");
            ++kept;
        }
    EXPECT_EQ(kept, 1);
    // No --log was given, so the log is looked for beside the profile; the message has to reach it
    // as well as stderr.
    std::ifstream log(profile + ".log");
    EXPECT_NE(std::string(std::istreambuf_iterator<char>(log), {}).find("moved it to"),
              std::string::npos);
}

} // namespace
} // namespace pb::test
