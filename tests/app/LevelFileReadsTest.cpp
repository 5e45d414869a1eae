// How often one run of the game reads the levels file, counted through the level loader's
// file-reading seam: once, whether the run opens on the menu or goes straight into a level, whose
// choice is checked against the content before the profile opens and whose scenes are then built
// from that same content. A choice the content does not have is refused after that one read.
#include "app/App.h"
#include "app/CommandLine.h"
#include "content/data/JsonDocument.h"
#include "content/data/LevelDataLoader.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace pb::test {
namespace {

int levelFileReads = 0;

std::optional<std::string> countingReader(const std::string& path, std::string& error) {
    ++levelFileReads;
    return JsonDocument::readFile(path, error);
}

struct RunCase {
    const char* name;
    std::vector<std::string> flags; // besides --headless, --frames and --profile
    int code;
    const char* says; // on stdout (or stderr for a refusal): the run went where it was asked
};

void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelFileReads : public ::testing::TestWithParam<RunCase> {
  protected:
    TempDir dir;
    LevelDataLoader::FileReader previous = nullptr;
    void SetUp() override {
        ::setenv("PARKBAY_DATA", PARKBAY_TEST_DATA, 1);
        previous = LevelDataLoader::setFileReader(&countingReader);
        levelFileReads = 0;
    }
    void TearDown() override {
        LevelDataLoader::setFileReader(previous);
        ::unsetenv("PARKBAY_DATA");
    }
};

TEST_P(LevelFileReads, OneRunReadsTheLevelsFileOnce) {
    const RunCase& c = GetParam();
    std::vector<std::string> args = c.flags;
    for (const char* a : {"--headless", "--frames", "2", "--profile"})
        args.emplace_back(a);
    args.push_back(dir.file("p.sqlite"));
    const CommandLine::Result parsed = CommandLine::parse(args);
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    std::ostringstream out, err;
    int code = -1;
    {
        App app(parsed.options, out, err);
        code = app.run();
    }
    EXPECT_EQ(code, c.code) << err.str();
    EXPECT_NE((out.str() + err.str()).find(c.says), std::string::npos) << out.str() << err.str();
    EXPECT_EQ(levelFileReads, 1) << out.str() << err.str();
}

INSTANTIATE_TEST_SUITE_P(
    Runs, LevelFileReads,
    ::testing::Values(
        RunCase{"MainMenu", {}, 0, ""}, RunCase{"DayLevel", {"--level", "3"}, 0, "level 3 day: "},
        RunCase{
            "NightLevelWithACar", {"--night", "--level", "2", "--car", "1"}, 0, "level 2 night: "},
        RunCase{"FreeDriving", {"--free"}, 0, "free driving: "},
        RunCase{"StoredLevel", {"--scene", "GamePlay"}, 0, "level 1 day: "},
        RunCase{"LevelTheContentLacks", {"--level", "999"}, 2, "--level 999: the day levels are"}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace pb::test
