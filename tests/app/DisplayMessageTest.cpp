// What the real game says when no window can be shown: a DISPLAY naming a display that is not
// there is reported as that display not opening, an unset DISPLAY as unset; both point to
// --headless and exit 1.
#include "app/GameProcess.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace pb::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A display number no X server is using here.
std::string missingDisplay() {
    for (int n = 4391;; ++n)
        if (!fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
            !fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
            return ":" + std::to_string(n);
}

struct DisplayCase {
    const char* name;
    bool named; // DISPLAY names a display that does not exist, else it is unset
};

void PrintTo(const DisplayCase& c, std::ostream* os) {
    *os << c.name;
}

class DisplayMessageTest : public ::testing::TestWithParam<DisplayCase> {
  protected:
    std::string dir;
    void SetUp() override {
        char tmpl[] = "/tmp/parkbay-display-XXXXXX";
        dir = mkdtemp(tmpl);
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_P(DisplayMessageTest, SaysWhetherTheDisplayIsUnsetOrCouldNotBeOpened) {
    const std::string display = missingDisplay();
    GameProcess::EnvChanges env{{"WAYLAND_DISPLAY", std::nullopt},
                                {"SDL_VIDEODRIVER", std::nullopt}};
    env["DISPLAY"] = GetParam().named ? std::optional<std::string>(display) : std::nullopt;
    GameProcess game({"--profile", dir + "/profile.sqlite"}, dir, env);
    ASSERT_TRUE(game.started());
    const auto status = game.waitForExit(60s);
    ASSERT_TRUE(status.has_value()) << "a game without a display did not end";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << game.err();
    const std::string err = game.err();
    EXPECT_NE(err.find("--headless"), std::string::npos) << err;
    if (GetParam().named) {
        EXPECT_NE(err.find("the display '" + display + "' named in DISPLAY could not be opened"),
                  std::string::npos)
            << err;
        EXPECT_EQ(err.find("DISPLAY is not set"), std::string::npos) << err;
    } else {
        EXPECT_NE(err.find("DISPLAY is not set"), std::string::npos) << err;
    }
}

INSTANTIATE_TEST_SUITE_P(Environments, DisplayMessageTest,
                         ::testing::Values(DisplayCase{"NamedDisplayMissing", true},
                                           DisplayCase{"DisplayUnset", false}),
                         [](const auto& test) { return test.param.name; });

} // namespace
} // namespace pb::test
