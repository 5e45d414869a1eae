// The profile's folder is made by the game itself, by the XDG base directory rules: under
// XDG_DATA_HOME, else ~/.local/share, each missing folder made for the user alone, and a file in
// the way (or no place at all) reported instead of a folder.
#include "app/ProfileFolder.h"
#include "engine/ProfileFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace pb::test {
namespace {

namespace fs = std::filesystem;

class ProfileFolderTest : public ::testing::Test {
  protected:
    TempDir temp;
    const std::string dir = temp.path();
    // Sets or (null) unsets a variable for this test only.
    void set(const char* name, const char* value) {
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
};

struct Place {
    const char* name;
    const char* dataHome; // relative to the scratch folder; null for unset, "" for empty
    const char* home;
    const char* expected; // relative to the scratch folder
};

void PrintTo(const Place& c, std::ostream* os) {
    *os << c.name;
}

class ProfilePlace : public ProfileFolderTest, public ::testing::WithParamInterface<Place> {};

TEST_P(ProfilePlace, IsMadeWhereTheXdgRulesSayAndOnlyTheUserMayEnterIt) {
    const Place& c = GetParam();
    const auto inDir = [this](const char* p) { return p && *p ? dir + "/" + p : std::string(); };
    const std::string data = inDir(c.dataHome), home = inDir(c.home);
    set("XDG_DATA_HOME", c.dataHome ? data.c_str() : nullptr);
    set("HOME", c.home ? home.c_str() : nullptr);
    std::string error;
    const std::string made = ProfileFolder::make(error);
    EXPECT_EQ(made, dir + "/" + c.expected) << error;
    struct stat st {};
    ASSERT_EQ(::stat(made.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // A second start finds it there.
    EXPECT_EQ(ProfileFolder::make(error), made) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfilePlace,
    ::testing::Values(Place{"data_home", "data", "home", "data/ParkBay/ParkBay/"},
                      Place{"home_only", nullptr, "home", "home/.local/share/ParkBay/ParkBay/"},
                      Place{"empty_data_home", "", "home", "home/.local/share/ParkBay/ParkBay/"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ProfileFolderTest, AFileInTheWayOrNoPlaceAtAllIsReported) {
    std::ofstream(dir + "/data") << "a file, not a folder";
    set("XDG_DATA_HOME", (dir + "/data").c_str());
    std::string error;
    EXPECT_EQ(ProfileFolder::make(error), "");
    EXPECT_NE(error.find(dir + "/data"), std::string::npos) << error;

    set("XDG_DATA_HOME", nullptr);
    set("HOME", nullptr);
    error.clear();
    EXPECT_EQ(ProfileFolder::make(error), "");
    EXPECT_NE(error.find("HOME"), std::string::npos) << error;
}

} // namespace
} // namespace pb::test
