// Loading the levels file again in the same process: each load reads the file as it is then, so
// a second load of the same unchanged file gives the same levels and the same warnings, while a
// file that changed in between (another level count, a bad field, another path with the same
// text) is read as it now is.
#include "CarTestData.h"
#include "content/data/LevelDataLoader.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace pb::test {
namespace {

using nlohmann::json;

json shippedLevels() {
    std::ifstream in(carDataDir() + "/levels.json");
    return json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
}

// The shipped file with an unknown field, so that it loads with a warning.
json withWarning() {
    json file = shippedLevels();
    file["day"][0]["bay"]["widht"] = 3;
    return file;
}

json withoutLastLevels() {
    json file = withWarning();
    file["day"].erase(file["day"].size() - 1);
    file["night"].erase(file["night"].size() - 1);
    return file;
}

json withBadBay() {
    json file = withWarning();
    file["day"][1]["bay"]["width"] = 1.0;
    return file;
}

constexpr int kRefused = -1;

// One load of a sequence: the text the file holds then, at which of two paths, and how many day
// levels fewer than the shipped file the load must give (kRefused: none, the file is refused).
struct Load {
    json (*text)();
    int path;
    int fewer;
};

struct ReloadCase {
    const char* name;
    std::vector<Load> loads;
};

void PrintTo(const ReloadCase& c, std::ostream* os) {
    *os << c.name;
}

std::string caseName(const ::testing::TestParamInfo<ReloadCase>& info) {
    return info.param.name;
}

class LevelFileReload : public ::testing::TestWithParam<ReloadCase> {
  protected:
    TempDir folder_;
    std::string path(int which) const { return folder_.file(which == 0 ? "a.json" : "b.json"); }
};

TEST_P(LevelFileReload, EachLoadGivesWhatTheFileHoldsThen) {
    const std::size_t shipped = shippedLevels()["day"].size();
    int step = 0;
    for (const Load& load : GetParam().loads) {
        const std::string where = "load " + std::to_string(++step);
        const std::string file = path(load.path);
        std::ofstream(file, std::ios::trunc) << load.text().dump(2);
        std::string error;
        JsonFields::Warnings warnings;
        const auto levels = LevelDataLoader::load(file, error, &warnings);
        if (load.fewer == kRefused) {
            EXPECT_FALSE(levels) << where;
            EXPECT_NE(error.find(file + ": day level 2: bay.width"), std::string::npos)
                << where << ": " << error;
            continue;
        }
        ASSERT_TRUE(levels) << where << ": " << error;
        EXPECT_EQ(levels->day.size(), shipped - static_cast<std::size_t>(load.fewer)) << where;
        // Every load reports the file's warnings, under the path it was read from.
        ASSERT_EQ(warnings.size(), 1u) << where;
        EXPECT_EQ(warnings[0].rfind(file + ": ", 0), 0u) << where << ": " << warnings[0];
        EXPECT_NE(warnings[0].find("widht"), std::string::npos) << where << ": " << warnings[0];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, LevelFileReload,
    ::testing::Values(
        ReloadCase{"SameFileTwice", {{withWarning, 0, 0}, {withWarning, 0, 0}}},
        ReloadCase{"FileLosesALevel", {{withWarning, 0, 0}, {withoutLastLevels, 0, 1}}},
        ReloadCase{"FileTurnsBadThenGood",
                   {{withWarning, 0, 0}, {withBadBay, 0, kRefused}, {withWarning, 0, 0}}},
        ReloadCase{"SameTextAtAnotherPath", {{withWarning, 0, 0}, {withWarning, 1, 0}}},
        ReloadCase{"BackAndForth",
                   {{withWarning, 0, 0}, {withoutLastLevels, 0, 1}, {withWarning, 0, 0}}}),
    caseName);

} // namespace
} // namespace pb::test
