// Where the game finds its data folder: $PARKBAY_DATA first, then data/ beside the binary, then
// ../share/parkbay of an installed prefix, then the source tree it was built from; and the log
// line that says which folder a run uses.
#include "app/DataFolder.h"
#include "ShellRun.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace pb::test {
namespace {

namespace fs = std::filesystem;

class DataFolderTest : public ::testing::Test {
  protected:
    fs::path root = fs::temp_directory_path() / ("parkbay-data-" + std::to_string(::getpid()));
    fs::path bin = root / "prefix" / "bin";
    void SetUp() override { fs::create_directories(bin); }
    void TearDown() override { fs::remove_all(root); }
};

struct FolderCase {
    const char* name;
    const char* env;        // PARKBAY_DATA, null when unset
    bool beside, installed; // which folders exist around the binary
    const char* expected;   // relative to the prefix; "env": PARKBAY_DATA, "src": the source tree
    const char* reason;
};

void PrintTo(const FolderCase& c, std::ostream* os) {
    *os << c.name;
}

class DataFolderOrder : public DataFolderTest, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(DataFolderOrder, PicksTheFirstFolderThatApplies) {
    const FolderCase& c = GetParam();
    if (c.beside)
        fs::create_directories(bin / "data");
    if (c.installed)
        fs::create_directories(root / "prefix" / "share" / "parkbay");
    const std::string source = "/src/parkbay/data";
    const DataFolder::Choice choice = DataFolder::choose(c.env, bin.string(), source);
    std::string expected = (root / "prefix" / c.expected).string();
    if (std::string(c.expected) == "env")
        expected = c.env;
    if (std::string(c.expected) == "src")
        expected = source;
    EXPECT_EQ(choice.path, expected);
    EXPECT_EQ(choice.reason, c.reason);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, DataFolderOrder,
    ::testing::Values(
        FolderCase{"EnvironmentFirst", "/elsewhere/data", true, true, "env", "from PARKBAY_DATA"},
        // An explicit choice is honoured even when it is wrong: the loaders then say so.
        FolderCase{"EnvironmentEvenIfMissing", "/no/such/folder", false, false, "env",
                   "from PARKBAY_DATA"},
        FolderCase{"EmptyEnvironmentIsUnset", "", true, false, "bin/data", "beside the binary"},
        FolderCase{"BesideTheBinaryBeforeThePrefix", nullptr, true, true, "bin/data",
                   "beside the binary"},
        FolderCase{"InstalledPrefix", nullptr, false, true, "share/parkbay", "installed prefix"},
        FolderCase{"SourceTreeLast", nullptr, false, false, "src",
                   "source tree the binary was built from"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(DataFolderTest, AnUnknownBinaryFolderFallsBackToTheSourceTree) {
    EXPECT_EQ(DataFolder::choose(nullptr, "", "/src/data").path, "/src/data");
}

// A copy of the game in a prefix of its own finds the data installed beside it, says so in the
// log, and prefers a data folder right beside the binary.
TEST_F(DataFolderTest, ACopiedGameUsesTheDataAroundItAndLogsWhich) {
    const fs::path game = bin / "parkbay";
    fs::copy_file(PARKBAY_TEST_BIN, game);
    const fs::path installed = root / "prefix" / "share" / "parkbay";
    fs::create_directories(installed.parent_path());
    fs::copy(PARKBAY_TEST_DATA, installed, fs::copy_options::recursive);
    const std::string args =
        "--headless --frames 2 --profile '" + (root / "p.sqlite").string() + "'";

    const ShellRun fine = ShellRun::of(game.string(), args, root);
    EXPECT_EQ(fine.code, 0) << fine.err;
    EXPECT_NE(ShellRun::slurp(root / "p.sqlite.log")
                  .find("data folder: " + installed.string() + " (installed prefix)"),
              std::string::npos);

    // A data folder beside the binary wins; this one's level file is broken, which proves it.
    fs::create_directories(bin / "data");
    fs::copy_file(installed / "cars.json", bin / "data" / "cars.json");
    std::ofstream(bin / "data" / "levels.json") << "{ broken";
    const ShellRun broken = ShellRun::of(game.string(), args, root);
    EXPECT_EQ(broken.code, 1);
    EXPECT_NE(broken.err.find((bin / "data" / "levels.json").string() + ": is not valid JSON"),
              std::string::npos)
        << broken.err;
}

} // namespace
} // namespace pb::test
