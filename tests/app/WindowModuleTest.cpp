// The window stack lives in its own module: a headless game loads none of the windowed
// libraries, and a windowed run without a usable module says so and exits 1 instead of
// crashing. The module is found beside the binary or in the install folder.
#include "app/WindowModule.h"
#include "app/ShellRun.h"
#include "engine/ProfileFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace pb::test {
namespace {

namespace fs = std::filesystem;

class WindowModuleTest : public ::testing::Test {
  protected:
    TempDir temp;
    const fs::path dir = temp.path();
    std::string args() const {
        return "--frames 2 --profile '" + (dir / "p.sqlite").string() + "'";
    }
};

// What the dynamic loader would map for the binary, as ldd shows it.
std::string loadedLibraries(const std::string& binary, const fs::path& scratch) {
    return ShellRun::of(binary, "--version", scratch, "LD_TRACE_LOADED_OBJECTS=1").out;
}

TEST_F(WindowModuleTest, TheGameItselfNeedsNoWindowedLibrary) {
    const std::string libs = loadedLibraries(PARKBAY_TEST_BIN, dir);
    ASSERT_NE(libs.find("libc.so"), std::string::npos) << libs;
    for (const char* windowed :
         {"libSDL2", "libopenal", "libfreetype", "libepoxy", "libX11", "libpulse", "libwayland"})
        EXPECT_EQ(libs.find(windowed), std::string::npos) << windowed << " in\n" << libs;
    // The module beside the binary carries them.
    const fs::path module = fs::path(PARKBAY_TEST_BIN).parent_path() / WindowModule::kFileName;
    ASSERT_TRUE(fs::exists(module));
    const ShellRun ldd = ShellRun::of("ldd", "'" + module.string() + "'", dir);
    EXPECT_NE(ldd.out.find("libSDL2"), std::string::npos) << ldd.out;
}

struct BrokenModule {
    const char* name;
    const char* contents; // the module file beside the binary; null for none
    const char* says;     // what the message names after "cannot open the window module: "
};

void PrintTo(const BrokenModule& c, std::ostream* os) {
    *os << c.name;
}

class UnusableModule : public WindowModuleTest,
                       public ::testing::WithParamInterface<BrokenModule> {};

TEST_P(UnusableModule, IsReportedWithExitCode1AndTheHeadlessRunStillPlays) {
    const BrokenModule& c = GetParam();
    // A copy of the game in a folder of its own, with no install folder beside it.
    const fs::path bin = dir / "bin";
    fs::create_directories(bin);
    // A hard link runs as a binary of that folder and costs no disk; a copy where it cannot be.
    std::error_code ec;
    fs::create_hard_link(PARKBAY_TEST_BIN, bin / "parkbay", ec);
    if (ec)
        fs::copy_file(PARKBAY_TEST_BIN, bin / "parkbay");
    if (c.contents)
        std::ofstream(bin / WindowModule::kFileName) << c.contents;
    const std::string data = "PARKBAY_DATA='" + std::string(PARKBAY_TEST_DATA) + "'";

    const ShellRun windowed = ShellRun::of((bin / "parkbay").string(), args(), dir, data);
    EXPECT_EQ(windowed.code, 1) << windowed.err;
    const std::string lead = "parkbay: cannot open the window module: ";
    EXPECT_NE(windowed.err.find(lead), std::string::npos) << windowed.err;
    EXPECT_NE(windowed.err.find(c.says), std::string::npos) << windowed.err;
    EXPECT_NE(windowed.err.find("--headless"), std::string::npos) << windowed.err;

    const ShellRun headless =
        ShellRun::of((bin / "parkbay").string(), "--headless " + args(), dir, data);
    EXPECT_EQ(headless.code, 0) << headless.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableModule,
    ::testing::Values(BrokenModule{"missing", nullptr, "lib/parkbay/libparkbay-window.so"},
                      BrokenModule{"not_a_library", "not a library\n", "libparkbay-window.so"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(WindowModulePlaces, BesideTheBinaryFirstThenTheInstallFolder) {
    const auto places = WindowModule::places("/usr/bin");
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0], "/usr/bin/libparkbay-window.so");
    EXPECT_EQ(places[1], "/usr/lib/parkbay/libparkbay-window.so");
}

} // namespace
} // namespace pb::test
