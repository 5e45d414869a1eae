// A windowed start opens the profile and reads the content on a worker while the window opens:
// what goes wrong there is reported exactly as a headless start (which does it all in turn on
// one thread) reports it: the same lines on stderr and the same exit code, whether or not a
// display is there.
#include "ShellRun.h"
#include "engine/ProfileFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>

namespace pb::test {
namespace {

namespace fs = std::filesystem;

struct FaultyStart {
    const char* name;
    // Spoils the run's profile path or data folder, before each of the two runs; may return
    // what must stay alive while the game runs (another program's lock).
    std::function<std::shared_ptr<void>(const TempDir& dir)> spoil;
    const char* args; // besides --profile and --frames
    int code;
    const char* says; // part of the first line on stderr; {dir} stands for the run's folder
};

void PrintTo(const FaultyStart& c, std::ostream* os) {
    *os << c.name;
}

// The game's own lines ("parkbay: ..."): libraries the window stack loads may print lines of
// their own when no display is there.
std::string gameLines(const std::string& err) {
    std::istringstream in(err);
    std::string line, lines;
    while (std::getline(in, line))
        if (line.rfind("parkbay: ", 0) == 0 || line.rfind("usage: ", 0) == 0 ||
            line.rfind("    ", 0) == 0)
            lines += line + "\n";
    return lines;
}

// A display number no X server is using here.
std::string missingDisplay() {
    for (int n = 4391;; ++n)
        if (!fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
            !fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
            return ":" + std::to_string(n);
}

class WindowedStart : public ::testing::TestWithParam<FaultyStart> {
  protected:
    TempDir dir;
    ShellRun run(const std::string& mode, const std::string& env) {
        const FaultyStart& c = GetParam();
        const std::shared_ptr<void> held = c.spoil(dir);
        // A short wait for a profile another program holds.
        return ShellRun::of(
            PARKBAY_TEST_BIN,
            mode + " --frames 1 " + c.args + " --profile '" + dir.file("p.sqlite") + "'",
            dir.path(),
            env + " PARKBAY_PROFILE_WAIT_MS=300 PARKBAY_DATA='" + dir.file("data") + "'");
    }
};

TEST_P(WindowedStart, ReportsAProfileOrContentFaultAsAHeadlessStartDoes) {
    fs::copy(PARKBAY_TEST_DATA, dir.file("data"), fs::copy_options::recursive);
    const FaultyStart& c = GetParam();
    std::string says = c.says;
    if (const auto at = says.find("{dir}"); at != std::string::npos)
        says.replace(at, 5, dir.path());
    const ShellRun headless = run("--headless", "");
    EXPECT_EQ(headless.code, c.code) << headless.err;
    EXPECT_NE(headless.err.find(says), std::string::npos) << headless.err;
    // With the display the tests run on, and with none at all.
    for (const bool display : {true, false}) {
        SCOPED_TRACE(display ? "a display" : "no display");
        const ShellRun windowed = run(
            "", display ? "" : "-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=" + missingDisplay());
        EXPECT_EQ(windowed.code, c.code) << windowed.err;
        EXPECT_EQ(gameLines(windowed.err), gameLines(headless.err));
    }
}

std::shared_ptr<void> nothing(const TempDir&) {
    return nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, WindowedStart,
    ::testing::Values(FaultyStart{"ProfileIsAFolder",
                                  [](const TempDir& d) {
                                      fs::create_directories(d.file("p.sqlite"));
                                      return std::shared_ptr<void>();
                                  },
                                  "", 1,
                                  "parkbay: profile path {dir}/p.sqlite is a folder, not a file"},
                      FaultyStart{"ProfileLockedByAnotherProgram",
                                  [](const TempDir& d) -> std::shared_ptr<void> {
                                      if (!fs::exists(d.file("p.sqlite")))
                                          ShellRun::of(PARKBAY_TEST_BIN,
                                                       "--headless --frames 1 --profile '" +
                                                           d.file("p.sqlite") + "'",
                                                       d.path());
                                      return std::make_shared<ForeignLock>(
                                          d.file("p.sqlite"), ForeignLock::Kind::Exclusive);
                                  },
                                  "", 1, "parkbay: "},
                      FaultyStart{"RefusedLevelsFile",
                                  [](const TempDir& d) {
                                      writeAll(d.file("data/levels.json"), "{");
                                      return std::shared_ptr<void>();
                                  },
                                  "", 1, "levels.json: is not valid JSON"},
                      FaultyStart{"UnknownScene", nothing, "--scene Nowhere", 2,
                                  "parkbay: no scene named 'Nowhere'"}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace pb::test
