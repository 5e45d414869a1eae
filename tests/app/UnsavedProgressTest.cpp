// A run whose progress the profile could not store ends saying so: the values still queued at
// the end are reported on stderr and in the log and the game exits 5; a script's
// `expect profile` reads what the disk holds, so a value kept only in memory fails it. At exit
// the game waits for another program's lock as long as it waits when opening.
#include "GameProcess.h"
#include "engine/ProfileFiles.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <memory>
#include <sys/wait.h>
#include <thread>

namespace pb::test {
namespace {

namespace fs = std::filesystem;

constexpr int kUnsavedCode = 5;

// Accepting the privacy notice is the run's one write.
constexpr char kAccept[] = "wait 1 frames\n"
                           "click Canvas/PrivacyPolicyPanel/Card/AcceptButton\n";
constexpr char kExpectAccepted[] = "expect profile PrivacyPolicyAccept = 1\n";

std::string onDisk(const std::string& profile, const std::string& key) {
    sqlite3* db = nullptr;
    sqlite3_open(profile.c_str(), &db);
    sqlite3_stmt* st = nullptr;
    std::string out = "(absent)";
    sqlite3_prepare_v2(db, "SELECT value FROM profile WHERE key = ?1", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(st) == SQLITE_ROW)
        out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

enum class Fault { None, DiskFull, LockedPastTheWait };

struct SaveCase {
    const char* name;
    Fault fault;
    int exitCode;
    const char* reason; // the problem the messages give; "" when nothing is wrong
};

void PrintTo(const SaveCase& c, std::ostream* os) {
    *os << c.name;
}

class GameOnAProfile : public ::testing::Test {
  protected:
    TempDir dir;
    std::string folder() const { return dir.file("disk"); }
    std::string profile() const { return folder() + "/p.sqlite"; }

    void SetUp() override {
        fs::create_directory(folder());
        fs::create_directory(dir.file("run"));
        writeAll(dir.file("accept.txt"), kAccept);
        writeAll(dir.file("accept-and-expect.txt"), std::string(kAccept) + kExpectAccepted);
        // A profile from an earlier start, with the privacy notice not yet accepted.
        GameProcess first(
            {"--headless", "--frames", "3", "--profile", profile(), "--log", dir.file("first.log")},
            dir.file("run"));
        const auto status = first.waitForExit(std::chrono::minutes(1));
        ASSERT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << first.err();
    }

    std::unique_ptr<GameProcess> play(const std::string& script,
                                      const GameProcess::EnvChanges& env) {
        return std::make_unique<GameProcess>(std::vector<std::string>{"--profile", profile(),
                                                                      "--log", dir.file("game.log"),
                                                                      "--script", dir.file(script)},
                                             dir.file("run"), env);
    }
    static int exitCode(GameProcess& game) {
        const auto status = game.waitForExit(std::chrono::minutes(1));
        return status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
    }
};

class UnsavedProgress : public GameOnAProfile, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(UnsavedProgress, TheExitCodeAndTheScriptTellWhatReachedTheDisk) {
    const SaveCase& c = GetParam();
    GameProcess::EnvChanges env{{"PARKBAY_PROFILE_WAIT_MS", "300"}};
    std::unique_ptr<ForeignLock> lock;
    if (c.fault == Fault::LockedPastTheWait)
        lock = std::make_unique<ForeignLock>(profile(), ForeignLock::Kind::Writing);
    if (c.fault == Fault::DiskFull) {
        // Room for opening the profile, none for the run's write.
        env["LD_PRELOAD"] = PARKBAY_TEST_ENOSPC_SHIM;
        env["PB_ENOSPC_DIR"] = fs::canonical(folder()).string();
        env["PB_ENOSPC_AFTER"] = "64";
    }
    auto game = play("accept-and-expect.txt", env);
    const int code = exitCode(*game);
    lock.reset();

    EXPECT_EQ(code, c.exitCode) << game->err();
    const std::string err = game->err(), log = readAll(dir.file("game.log"));
    if (c.exitCode == 0) {
        EXPECT_EQ(err, "");
        EXPECT_EQ(onDisk(profile(), "PrivacyPolicyAccept"), "1");
        return;
    }
    EXPECT_EQ(onDisk(profile(), "PrivacyPolicyAccept"), "(absent)");
    // The expectation read the disk, not the game's memory.
    EXPECT_NE(err.find("expect profile PrivacyPolicyAccept = 1: found 1 in memory only, not "
                       "saved (Progress cannot be saved: " +
                       std::string(c.reason)),
              std::string::npos)
        << err;
    for (const std::string& said : {"changed values could not be saved to " + profile(),
                                    std::string("progress not saved: exit code 5 instead of 1")}) {
        EXPECT_NE(err.find(said), std::string::npos) << err;
        EXPECT_NE(log.find(said), std::string::npos) << log;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, UnsavedProgress,
    ::testing::Values(SaveCase{"NoFault", Fault::None, 0, ""},
                      SaveCase{"DiskFullDuringTheRun", Fault::DiskFull, kUnsavedCode,
                               "the disk is full"},
                      SaveCase{"LockedPastTheWait", Fault::LockedPastTheWait, kUnsavedCode,
                               "another program is holding the profile locked"}),
    [](const auto& test) { return std::string(test.param.name); });

// A backup tool that holds the profile for a moment at the end of a run: the game waits for
// it (as long as PARKBAY_PROFILE_WAIT_MS, as at open) and saves everything.
TEST_F(GameOnAProfile, ALockReleasedWithinTheWaitAtExitLosesNothing) {
    ForeignLock lock(profile(), ForeignLock::Kind::Writing);
    auto game = play("accept.txt", {{"PARKBAY_PROFILE_WAIT_MS", "60000"}});
    // Released only well after the run's write failed, so the game is waiting at its exit.
    ASSERT_TRUE(game->waitForText(dir.file("run/stderr"), "Progress cannot be saved",
                                  std::chrono::minutes(1)))
        << game->err();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    lock.release();
    EXPECT_EQ(exitCode(*game), 0) << game->err();
    EXPECT_EQ(onDisk(profile(), "PrivacyPolicyAccept"), "1");
}

} // namespace
} // namespace pb::test
