// Reading a profile without touching it (ProfileReader, behind --dump-profile): whatever the
// file, no file is made, moved or changed; and values a tampered profile holds where an integer
// belongs are read as the nearest integer or 0 with a report, and stay on disk until the game
// writes the key.
#include "engine/ProfileFiles.h"
#include "engine/prefs/ProfileReader.h"
#include "engine/prefs/SqlitePreferenceStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <ostream>

namespace pb::test {
namespace {

namespace fs = std::filesystem;

// Every file of `dir` with its bytes.
std::map<std::string, std::string> snapshot(const TempDir& dir) {
    std::map<std::string, std::string> out;
    for (const auto& name : dir.list())
        out[name] = readAll(dir.file(name));
    return out;
}

// A profile as the game leaves it: TotalGold 5000 and a name.
void goodProfile(const std::string& path) {
    SqlitePreferenceStore store(path, nullptr);
    store.setInt("TotalGold", 5000);
    store.setString("UserName", "Ann");
}

struct ReadCase {
    const char* name;
    std::function<void(const std::string& path)> make; // nullptr: no file at all
    // What the reader gives ("" for no entries) or, with `fails`, part of its error.
    const char* expected;
    bool fails;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadingAProfile : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadingAProfile, ChangesAndCreatesNoFile) {
    const ReadCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.file("P.sqlite");
    if (c.make)
        c.make(path);
    const auto before = snapshot(dir);

    std::string got;
    try {
        for (const auto& [key, value] : ProfileReader::entries(path, 200))
            got += key + "=" + value + "\n";
        EXPECT_FALSE(c.fails) << "read " << got;
        EXPECT_EQ(got, c.expected);
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(c.fails) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
    EXPECT_EQ(snapshot(dir), before) << "the folder holds the same files with the same bytes";
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadingAProfile,
    ::testing::Values(
        ReadCase{"GoodProfile", goodProfile, "TotalGold=5000\nUserName=Ann\n", false},
        ReadCase{"NoFile", nullptr, "there is no profile at", true},
        ReadCase{"EmptyFileOfANewProfile", [](const std::string& p) { writeAll(p, ""); }, "",
                 false},
        ReadCase{"NotADatabase", [](const std::string& p) { writeAll(p, std::string(8192, 'x')); },
                 "is not a ParkBay profile", true},
        ReadCase{"AnotherProgramsDatabase",
                 [](const std::string& p) { runSql(p, "CREATE TABLE t(x)"); },
                 "is not a ParkBay profile", true},
        ReadCase{"WrittenByANewerGame",
                 [](const std::string& p) {
                     goodProfile(p);
                     runSql(p, "PRAGMA user_version=9");
                 },
                 "newer ParkBay", true},
        ReadCase{"TamperedValuesAsStored",
                 [](const std::string& p) {
                     goodProfile(p);
                     runSql(p, "UPDATE profile SET value = 5000.5 WHERE key = 'TotalGold'");
                 },
                 "TotalGold=5000.5\nUserName=Ann\n", false}),
    [](const auto& test) { return std::string(test.param.name); });

// A game killed mid-run leaves its last writes in the journal (WAL): they are read, and neither
// the profile nor the journal changes.
TEST(ReadingAProfile, ReadsWhatACrashLeftInTheJournal) {
    TempDir dir;
    const std::string path = dir.file("P.sqlite");
    goodProfile(path);
    sqlite3* held = nullptr;
    sqlite3_open(path.c_str(), &held);
    sqlite3_exec(held,
                 "PRAGMA journal_mode=WAL; UPDATE profile SET value = 7000 WHERE key = 'TotalGold'",
                 nullptr, nullptr, nullptr);
    // Copies of the files while the writer is still open are what a kill leaves.
    TempDir crashed;
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::copy_file(path + suffix, crashed.file(std::string("P.sqlite") + suffix));
    sqlite3_close(held);
    const std::string copy = crashed.file("P.sqlite");
    const std::string profile = readAll(copy), journal = readAll(copy + "-wal");

    const auto entries = ProfileReader::entries(copy, 200);
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0], (std::pair<std::string, std::string>("TotalGold", "7000")));
    EXPECT_EQ(readAll(copy), profile);
    EXPECT_EQ(readAll(copy + "-wal"), journal);
}

struct TamperCase {
    const char* name;
    const char* stored; // SQL literal put in the profile under TotalGold
    int reads;
    const char* report; // part of the report; "" for none
};

void PrintTo(const TamperCase& c, std::ostream* os) {
    *os << c.name;
}

class TamperedInteger : public ::testing::TestWithParam<TamperCase> {};

TEST_P(TamperedInteger, ReadsAsTheNearestIntegerWithAReportAndStaysOnDisk) {
    const TamperCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.file("P.sqlite");
    goodProfile(path);
    runSql(path,
           std::string("UPDATE profile SET value = ") + c.stored + " WHERE key = 'TotalGold'");
    const auto storedBefore = ProfileReader::entries(path, 200);
    std::vector<std::string> reports;
    {
        SqlitePreferenceStore store(path, [&](const std::string& m) { reports.push_back(m); });
        EXPECT_EQ(store.getInt("TotalGold"), c.reads);
        EXPECT_EQ(store.getInt("TotalGold"), c.reads);
        EXPECT_EQ(store.getString("UserName"), "Ann");
    }
    if (*c.report == '\0') {
        EXPECT_TRUE(reports.empty()) << reports[0];
    } else {
        ASSERT_EQ(reports.size(), 1u) << "said once";
        EXPECT_NE(reports[0].find("TotalGold"), std::string::npos) << reports[0];
        EXPECT_NE(reports[0].find(c.report), std::string::npos) << reports[0];
    }
    EXPECT_EQ(ProfileReader::entries(path, 200), storedBefore) << "reading changed nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Values, TamperedInteger,
    ::testing::Values(TamperCase{"PlainInteger", "5000", 5000, ""},
                      TamperCase{"WholeReal", "5000.0", 5000, "read as 5000"},
                      TamperCase{"FractionalReal", "5000.7", 5000, "read as 5000"},
                      TamperCase{"NegativeReal", "-3.5", -3, "read as -3"},
                      TamperCase{"NumberAsText", "'5000'", 5000, "read as 5000"},
                      TamperCase{"HugeReal", "1e300", INT_MAX, "read as 2147483647"},
                      TamperCase{"HugeInteger", "9999999999", INT_MAX, "read as 2147483647"},
                      TamperCase{"Text", "'lots'", 0, "not a number; it is read as 0"},
                      TamperCase{"HexText", "'0x10'", 0, "not a number"}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace pb::test
