// The whole game loop through the real binary, headless, from a fresh profile: the first-run
// script (tests/scripts/first-run.txt) accepts the privacy notice, types a name, passes the
// garage and level selection into day level 1, wins it, goes on to level 2, comes home, fills
// two free-coin packs and buys the second car and a paint; the profile then holds all of it.
#include "ShellRun.h"

#include <gtest/gtest.h>

#include <regex>
#include <unistd.h>

namespace pb::test {
namespace {

namespace fs = std::filesystem;

TEST(FirstRunScript, PlaysTheWholeLoopAndTheProfileKeepsIt) {
    const fs::path dir =
        fs::temp_directory_path() / ("parkbay-first-run-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string profile = "--profile '" + (dir / "p.sqlite").string() + "' ";
    const std::string script = std::string(PARKBAY_TEST_SCRIPTS) + "/first-run.txt";
    const ShellRun r = ShellRun::of(PARKBAY_TEST_BIN, profile + "--script '" + script + "'", dir);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("expectations held"), std::string::npos) << r.out;
    // The last run followed is level 2, left through Home; its line gives the coins it began
    // with: level 1's winnings.
    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        r.out, m,
        std::regex(
            R"(level 2 day: left after [0-9.]+ s \(frame [0-9]+\), coins ([0-9]+) -> ([0-9]+))")))
        << r.out;
    const int won = std::stoi(m[1]);
    EXPECT_GE(won, 100) << "level 1 pays at least its reward";
    // Packs of 500 and 1200 coins came in; the car (1500) and the paint (300) went out.
    EXPECT_EQ(std::stoi(m[2]), won + 500 + 1200 - 1500 - 300);

    const ShellRun dump = ShellRun::of(PARKBAY_TEST_BIN, profile + "--dump-profile", dir);
    ASSERT_EQ(dump.code, 0) << dump.err;
    for (const std::string& line :
         {"TotalGold=" + std::string(m[2]), std::string("UnlockedLevelNo=2"),
          std::string("SelectedLevelNo=2"), std::string("UnlockedCarNo0=1"),
          std::string("UnlockedCarNo1=1"), std::string("SelectedCarNo=1"),
          std::string("UnlockedPaintNo11=1"), std::string("SelectedPaintNo11=1"),
          std::string("SelectedPaintNo10=2"), std::string("UnlockedRimNo10=1"),
          std::string("SelectedRimNo10=1"), std::string("PrivacyPolicyAccept=1"),
          std::string("UserName=Ann"), std::string("Pack1=0"), std::string("Pack2=0")})
        EXPECT_NE(dump.out.find(line + "\n"), std::string::npos) << line << "\n" << dump.out;
    fs::remove_all(dir);
}

} // namespace
} // namespace pb::test
