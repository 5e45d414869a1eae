// The profile stores: the four operations on both implementations, the SQLite file across
// reopen, durability when the process is killed mid-burst, and unreadable files moved aside.
#include "engine/ProfileFiles.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"

#include <gtest/gtest.h>

#include <ostream>

#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pb::test {
namespace {

namespace fs = std::filesystem;

// --- the four operations, on both stores ---

class StoreContract : public ::testing::TestWithParam<bool> {
  protected:
    // Members are destroyed in reverse order, so the store declared after this goes first and has
    // closed its file before the directory object is torn down.
    TempDir dir;
    std::unique_ptr<PreferenceStore> store;
    void SetUp() override {
        if (GetParam())
            store = std::make_unique<SqlitePreferenceStore>(dir.file("p.db"), nullptr);
        else
            store = std::make_unique<MemoryPreferenceStore>();
    }
};

// Both an absent key and a stored 0 read as 0, so hasKey() is the only call here that tells them
// apart.
TEST_P(StoreContract, AbsentKeysReadZeroAndWritesAreVisibleAtOnce) {
    EXPECT_EQ(store->getInt("TotalGold"), 0);
    EXPECT_FALSE(store->hasKey("TotalGold"));
    store->setInt("TotalGold", 250);
    EXPECT_TRUE(store->hasKey("TotalGold"));
    EXPECT_EQ(store->getInt("TotalGold"), 250);
    store->setInt("TotalGold", -3);
    EXPECT_EQ(store->getInt("TotalGold"), -3);
    store->setInt("Zero", 0);
    EXPECT_TRUE(store->hasKey("Zero")) << "a stored 0 is present, unlike an absent key";
}

// The second setString() replaces the first, leaving one entry. The text has no leading digits, so
// it reads as 0. Its non-ASCII letter must also come back with the same bytes.
TEST_P(StoreContract, TextValuesArePresentButReadZeroAsIntegers) {
    store->setString("UserName", "first");
    store->setString("UserName", "Ana María");
    EXPECT_TRUE(store->hasKey("UserName"));
    EXPECT_EQ(store->getInt("UserName"), 0);
    const auto entries = store->entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].second, "Ana María");
}

// Pasted into a quoted SQL literal, the first key would close the quote and drop the table.
// Finding two entries afterwards shows that the table is still there and that each key was stored
// as its own row.
TEST_P(StoreContract, KeysAreDataNeverSql) {
    const std::string nasty = "x'); DROP TABLE profile; --";
    store->setInt(nasty, 7);
    store->setString("quote'\"key", "va'lue");
    EXPECT_EQ(store->getInt(nasty), 7);
    EXPECT_EQ(store->entries().size(), 2u);
}

TEST_P(StoreContract, EntriesAreSortedByKey) {
    // The insertion order is mixed on purpose. The expected order compares bytes: capitals come
    // before "b", which a case-blind sort would put second, and "UnlockedRimNo3" comes before the
    // longer key it begins.
    for (const char* k : {"b", "UnlockedRimNo30", "A", "UnlockedRimNo3"})
        store->setInt(k, 1);
    std::vector<std::string> keys;
    for (auto& [k, v] : store->entries())
        keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"A", "UnlockedRimNo3", "UnlockedRimNo30", "b"}));
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreContract, ::testing::Values(false, true),
                         [](const auto& test) { return test.param ? "Sqlite" : "Memory"; });

// --- the file on disk ---

TEST(SqlitePreferenceStore, ValuesAndTheirKindSurviveCloseAndReopen) {
    TempDir dir;
    const std::string path = dir.file("profile.sqlite");
    {
        // The inner scope closes this store before the next one opens the same path, so the values
        // below come from the file and not from memory.
        SqlitePreferenceStore s(path, nullptr);
        s.setInt("TotalGold", 1200);
        s.setInt("SelectedRimNo125", 1);
        s.setString("UserName", "Kim");
        s.setInt("Big", INT_MIN);
    }
    SqlitePreferenceStore s(path, nullptr);
    EXPECT_EQ(s.getInt("TotalGold"), 1200);
    EXPECT_EQ(s.getInt("SelectedRimNo125"), 1);
    EXPECT_EQ(s.getInt("UserName"), 0);
    EXPECT_EQ(s.getInt("Big"), INT_MIN);
    EXPECT_EQ(s.entries().size(), 4u);
    EXPECT_TRUE(s.movedAsideTo().empty());
}

TEST(SqlitePreferenceStore, TamperedValuesReadSafely) {
    TempDir dir;
    const std::string path = dir.file("p.db");
    { SqlitePreferenceStore s(path, nullptr); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Raw SQL puts in values that setInt() and setString() could not write as such: integers wider
    // than 32 bits, a real and a blob. The store opened and closed just above has already created
    // the table.
    sqlite3_exec(db,
                 "INSERT INTO profile VALUES('Huge', 99999999999), ('Tiny', -99999999999), "
                 "('Real', 2.5), ('Text', '12'), ('Blob', x'00ff')",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    SqlitePreferenceStore s(path, nullptr);
    // Out-of-range numbers are clamped to the nearest int limit. Merely keeping the low 32 bits of
    // 99999999999 would give 1215752191, a believable but false amount.
    EXPECT_EQ(s.getInt("Huge"), INT_MAX);
    EXPECT_EQ(s.getInt("Tiny"), INT_MIN);
    // A number stored as a real or as text reads as its whole part (reported), not as 0.
    EXPECT_EQ(s.getInt("Real"), 2);
    EXPECT_EQ(s.getInt("Text"), 12);
    EXPECT_EQ(s.getInt("Blob"), 0);
    EXPECT_TRUE(s.hasKey("Blob"));
}

TEST(SqlitePreferenceStore, EveryWriteThatReturnedSurvivesAKill) {
    TempDir dir;
    const std::string path = dir.file("profile.sqlite");
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    // The child opens its own store after the fork, because an SQLite connection must not be
    // carried across one.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        SqlitePreferenceStore s(path, nullptr);
        // The loop has no end of its own: the child stops when it is killed, or through _exit() if
        // the pipe fails, which skips the destructors and the test runner's cleanup in the copied
        // process.
        for (int i = 0;; ++i) {
            // Each value is computed from its key's number, so the parent can check every key
            // knowing only the last number it received.
            s.setInt("Key" + std::to_string(i), i * 3);
            s.setInt("TotalGold", i);
            // Only after both writes returned does the parent hear of them.
            if (write(pipeFds[1], &i, sizeof i) != sizeof i)
                _exit(1);
        }
    }
    // The parent must drop its own copy of the write end. Otherwise the draining loop below would
    // never see end of file after the child's death and would block for good.
    close(pipeFds[1]);
    int confirmed = -1, got = 0;
    // Stops at 300, or earlier if the child dies and the pipe closes; the later check on the
    // confirmed number then fails the test.
    while (confirmed < 300 && read(pipeFds[0], &got, sizeof got) == sizeof got)
        confirmed = got;
    kill(child, SIGKILL);
    // Writes the child finished after our last read count too: drain what is already in the pipe.
    while (read(pipeFds[0], &got, sizeof got) == sizeof got)
        confirmed = got;
    int status = 0;
    waitpid(child, &status, 0);
    close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GE(confirmed, 300);

    SqlitePreferenceStore s(path, nullptr);
    EXPECT_TRUE(s.movedAsideTo().empty()) << "a killed writer leaves a readable profile";
    // Not an exact match, because the kill may land after the child stored the next number but
    // before it reported it: with 412 confirmed, the file may hold 413.
    EXPECT_GE(s.getInt("TotalGold"), confirmed);
    for (int i = 0; i <= confirmed; ++i)
        ASSERT_EQ(s.getInt("Key" + std::to_string(i)), i * 3) << "write " << i << " was confirmed";
}

struct Unreadable {
    const char* name;
    std::function<void(const std::string& path)> make;
};

// Names the case in test listings.
void PrintTo(const Unreadable& c, std::ostream* os) {
    *os << c.name;
}

class UnreadableProfile : public ::testing::TestWithParam<Unreadable> {};

TEST_P(UnreadableProfile, IsMovedAsideUntouchedAndAFreshProfileStarts) {
    TempDir dir;
    const std::string path = dir.file("profile.sqlite");
    GetParam().make(path);
    // Read before the store opens, since opening moves the file away and puts a new one at the
    // same path.
    const std::string original = readAll(path);
    std::vector<std::string> reports;

    auto s = std::make_unique<SqlitePreferenceStore>(
        path, [&](const std::string& m) { reports.push_back(m); });

    const std::string aside = s->movedAsideTo();
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(readAll(aside), original) << "the old file is kept byte for byte";
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(path), std::string::npos);
    EXPECT_NE(reports[0].find(aside), std::string::npos);
    EXPECT_EQ(s->entries().size(), 0u);
    s->setInt("TotalGold", 5);
    s.reset();
    SqlitePreferenceStore reopened(path, nullptr);
    EXPECT_EQ(reopened.getInt("TotalGold"), 5);
    EXPECT_TRUE(reopened.movedAsideTo().empty()) << "the fresh profile is a profile";
}

TEST_P(UnreadableProfile, TwoBadStartsKeepBothOldFiles) {
    TempDir dir;
    const std::string path = dir.file("profile.sqlite");
    GetParam().make(path);
    { SqlitePreferenceStore s(path, nullptr); }
    // Removes the fresh profile left by the first start along with its SQLite side files, so that
    // no old log is paired with the second bad file.
    fs::remove(path);
    fs::remove(path + "-wal");
    fs::remove(path + "-shm");
    GetParam().make(path);
    SqlitePreferenceStore s(path, nullptr);
    // Counts the main files set aside and skips their side files. Two means that the second move
    // picked a new name and did not overwrite the first.
    int aside = 0;
    for (const auto& name : dir.list())
        aside += name.find(".unreadable-") != std::string::npos &&
                 name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos;
    EXPECT_EQ(aside, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableProfile,
    ::testing::Values(
        Unreadable{"RandomBytes",
                   [](const std::string& p) {
                       std::string junk(4096, '\0');
                       // The pattern is the same on every run: it starts 0, 138, 25 and repeats
                       // after 251 bytes. It does not begin with SQLite's header text.
                       for (std::size_t i = 0; i < junk.size(); ++i)
                           junk[i] = static_cast<char>((i * 7919u) % 251u);
                       writeAll(p, junk);
                   }},
        Unreadable{"TextFile", [](const std::string& p) { writeAll(p, "TotalGold=999999\n"); }},
        Unreadable{"TruncatedProfile",
                   [](const std::string& p) {
                       {
                           SqlitePreferenceStore s(p, nullptr);
                           for (int i = 0; i < 500; ++i)
                               s.setInt("Key" + std::to_string(i), i);
                       }
                       const std::string bytes = readAll(p);
                       fs::remove(p + "-wal");
                       fs::remove(p + "-shm");
                       // The first third keeps a valid SQLite header but lacks later pages, so
                       // checking the header alone would not reveal the damage.
                       writeAll(p, bytes.substr(0, bytes.size() / 3));
                   }},
        Unreadable{
            "AnotherProgramsDatabase",
            [](const std::string& p) {
                // This is a sound SQLite database without the profile table, so it has to be told
                // apart by its contents.
                sqlite3* db = nullptr;
                sqlite3_open(p.c_str(), &db);
                sqlite3_exec(
                    db,
                    "CREATE TABLE users(id INTEGER, name TEXT); INSERT INTO users VALUES(1,'x')",
                    nullptr, nullptr, nullptr);
                sqlite3_close(db);
            }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(SqlitePreferenceStore, PathThatCannotHoldAProfileIsAClearError) {
    TempDir dir;
    fs::create_directory(dir.file("folder"));
    EXPECT_THROW(SqlitePreferenceStore(dir.file("folder"), nullptr), std::runtime_error);
    try {
        SqlitePreferenceStore s(dir.file("missing/sub/profile.sqlite"), nullptr);
        // FAIL() records the failure and returns without throwing, so the handler below cannot
        // swallow it.
        FAIL() << "opened a profile in a folder that does not exist";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("missing/sub/profile.sqlite"), std::string::npos);
    }
    // A folder at the profile's path is refused with an exception and, unlike an unreadable file,
    // is left where it was.
    EXPECT_TRUE(fs::is_directory(dir.file("folder")));
}

} // namespace
} // namespace pb::test
