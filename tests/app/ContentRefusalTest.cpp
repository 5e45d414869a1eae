// The game at start with a copy of its data folder that has something wrong with it: a refused
// content file or a damaged font stops the run with the reason on stderr and exit code 1; an
// unknown field is only a warning, on stderr and in the log.
#include "ShellRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace pb::test {
namespace {

namespace fs = std::filesystem;

struct StartCase {
    const char* name;
    std::function<void(const fs::path& data)> spoil;
    const char* args; // besides --profile
    int code;
    const char* says; // on stderr and in the log; {data} stands for the data folder
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

void editJson(const fs::path& file, const std::function<void(nlohmann::json&)>& edit) {
    nlohmann::json doc = nlohmann::json::parse(ShellRun::slurp(file));
    edit(doc);
    std::ofstream(file) << doc.dump(2);
}

class GameStart : public ::testing::TestWithParam<StartCase> {
  protected:
    fs::path root = fs::temp_directory_path() / ("parkbay-start-" + std::to_string(::getpid()));
    fs::path data = root / "data";
    void SetUp() override {
        fs::create_directories(root);
        fs::copy(PARKBAY_TEST_DATA, data, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(root); }
};

TEST_P(GameStart, ReportsWhatIsWrongWithTheDataAndExitsAccordingly) {
    const StartCase& c = GetParam();
    c.spoil(data);
    const fs::path profile = root / "p.sqlite";
    const ShellRun run = ShellRun::of(PARKBAY_TEST_BIN,
                                      std::string(c.args) + " --profile '" + profile.string() + "'",
                                      root, "PARKBAY_DATA='" + data.string() + "'");
    EXPECT_EQ(run.code, c.code) << run.err;
    std::string says = c.says;
    says.replace(says.find("{data}"), 6, data.string());
    EXPECT_NE(run.err.find("parkbay: " + says), std::string::npos) << run.err;
    EXPECT_NE(ShellRun::slurp(profile.string() + ".log").find(says), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    DataFolders, GameStart,
    ::testing::Values(
        StartCase{"DeeplyNestedLevels",
                  [](const fs::path& d) {
                      std::string text = ShellRun::slurp(d / "levels.json");
                      const std::string list = "\"day\": [";
                      text.insert(text.find(list) + list.size(),
                                  std::string(130000, '[') + std::string(130000, ']') + ",");
                      std::ofstream(d / "levels.json") << text;
                  },
                  "--headless --frames 2", 1, "{data}/levels.json: nested deeper than 64 levels"},
        StartCase{"BadCarValue",
                  [](const fs::path& d) {
                      editJson(d / "cars.json",
                               [](auto& f) { f["cars"][1]["handling"]["mass"] = "heavy"; });
                  },
                  "--headless --frames 2", 1,
                  "{data}/cars.json: cars[1].handling.mass: must be a number"},
        StartCase{"UnknownCarField",
                  [](const fs::path& d) {
                      editJson(d / "cars.json",
                               [](auto& f) { f["cars"][2]["handling"]["grpi"] = 1.4; });
                  },
                  "--headless --frames 2", 0,
                  "{data}/cars.json: cars[2].handling.grpi: unknown field, ignored"},
        // The font check comes before any window, so this needs no display.
        StartCase{
            "DamagedFontInAWindowedRun",
            [](const fs::path& d) { fs::resize_file(d / "fonts" / "DejaVuSans-Bold.ttf", 100000); },
            "--frames 1 --screenshot /dev/null", 1,
            "font file {data}/fonts/DejaVuSans-Bold.ttf is damaged or not a font"},
        StartCase{"MissingFontInAWindowedRun",
                  [](const fs::path& d) { fs::remove(d / "fonts" / "DejaVuSans-Bold.ttf"); },
                  "--frames 1 --screenshot /dev/null", 1,
                  "font file {data}/fonts/DejaVuSans-Bold.ttf could not be opened"},
        // A font that is no plain file is refused before it is read: a pipe would block the
        // start, a device never ends and a folder is no font.
        StartCase{"FontIsANamedPipe",
                  [](const fs::path& d) {
                      const fs::path font = d / "fonts" / "DejaVuSans-Bold.ttf";
                      fs::remove(font);
                      ASSERT_EQ(::mkfifo(font.c_str(), 0644), 0);
                  },
                  "--frames 1 --screenshot /dev/null", 1,
                  "font file {data}/fonts/DejaVuSans-Bold.ttf is a named pipe (FIFO), not a file"},
        StartCase{"FontLinkedToAnEndlessDevice",
                  [](const fs::path& d) {
                      const fs::path font = d / "fonts" / "DejaVuSans-Bold.ttf";
                      fs::remove(font);
                      fs::create_symlink("/dev/zero", font);
                  },
                  "--frames 1 --screenshot /dev/null", 1,
                  "font file {data}/fonts/DejaVuSans-Bold.ttf is a device, not a file"},
        StartCase{"FontIsAFolder",
                  [](const fs::path& d) {
                      const fs::path font = d / "fonts" / "DejaVuSans-Bold.ttf";
                      fs::remove(font);
                      fs::create_directory(font);
                  },
                  "--frames 1 --screenshot /dev/null", 1,
                  "font file {data}/fonts/DejaVuSans-Bold.ttf is a folder, not a file"}),
    [](const auto& test) { return std::string(test.param.name); });

// A headless run draws no text, so it does not read the font at all.
TEST_F(GameStart, AHeadlessRunDoesNotNeedTheFont) {
    fs::remove(data / "fonts" / "DejaVuSans-Bold.ttf");
    const ShellRun run = ShellRun::of(
        PARKBAY_TEST_BIN, "--headless --frames 2 --profile '" + (root / "p.sqlite").string() + "'",
        root, "PARKBAY_DATA='" + data.string() + "'");
    EXPECT_EQ(run.code, 0) << run.err;
}

} // namespace
} // namespace pb::test
