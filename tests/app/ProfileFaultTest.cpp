// The game binary against a faulty profile: for each fault (a lock held by another program, a
// read-only folder, a full disk, a newer game's profile, a wrong schema, a half-made profile, a
// second copy of the game, a profile folder that cannot be made, a read that fails while the
// profile opens) the exit code, the message and
// what becomes of the file. Read-only folders and full disks are real: a small tmpfs in a private
// mount namespace (unshare), else a write-failure shim preloaded into the game, else chmod.
#include "engine/ProfileFiles.h"
#include "engine/prefs/ProfileCheck.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <ostream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace pb::test {
namespace {

namespace fs = std::filesystem;

const std::string kBin = PARKBAY_TEST_BIN;
const std::string kOurId = std::to_string(ProfileCheck::kApplicationId);

struct GameRun {
    int code = -1;
    std::string err;
};

// The command that runs a script in a private mount namespace where it may mount a tmpfs, or ""
// when this machine allows none.
const std::string& namespaceCommand() {
    static const std::string command = [] {
        TempDir probe;
        for (const char* candidate : {"unshare -rm", "unshare -m"}) {
            const std::string cmd = std::string(candidate) +
                                    " sh -c 'mount -t tmpfs -o size=64k none \"$0\"' " +
                                    probe.path() + " >/dev/null 2>&1";
            if (std::system(cmd.c_str()) == 0)
                return std::string(candidate);
        }
        return std::string();
    }();
    return command;
}

// chmod only takes write access away from a user without root's powers.
bool chmodProtects() {
    return geteuid() != 0;
}

// Runs `script` with sh (in a mount namespace when `privateMounts`); the game's exit code and
// stderr come from the files the script writes: $D/rc and $D/err.
GameRun runScript(const TempDir& dir, const std::string& script, bool privateMounts = false) {
    writeAll(dir.file("run.sh"), "D=" + dir.path() + "\nBIN=" + kBin + "\n" + script);
    const std::string cmd =
        (privateMounts ? namespaceCommand() + " " : std::string()) + "sh " + dir.file("run.sh");
    std::system(cmd.c_str());
    GameRun r;
    const std::string rc = readAll(dir.file("rc"));
    r.code = rc.empty() ? -1 : std::stoi(rc);
    r.err = readAll(dir.file("err"));
    return r;
}

// Starts the game on `profile` and records its exit code and stderr.
std::string game(const std::string& env, const std::string& profile, int frames = 10) {
    return env + " \"$BIN\" --headless --frames " + std::to_string(frames) + " --profile " +
           profile + " >\"$D/out\" 2>\"$D/err\"; echo $? >\"$D/rc\"\n";
}

GameRun runGame(const TempDir& dir, const std::string& profile, const std::string& env = "") {
    return runScript(dir, game(env, profile));
}

std::string dump(const std::string& profile) {
    TempDir dir;
    runScript(dir, "\"$BIN\" --dump-profile --profile " + profile +
                       " >\"$D/err\" 2>/dev/null; echo $? >\"$D/rc\"\n");
    return readAll(dir.file("err"));
}

// What a first start leaves in a new profile: the menu's defaults and nothing of an old one.
bool freshStart(const std::string& dump) {
    return dump.find("TotalGold=0\n") != std::string::npos &&
           dump.find("SelectedCarNo=0\n") != std::string::npos &&
           dump.find("5000") == std::string::npos;
}

void goodProfile(const std::string& path) {
    TempDir dir;
    ASSERT_EQ(runGame(dir, path).code, 0);
    runSql(path, "INSERT OR REPLACE INTO profile VALUES('TotalGold', 5000)");
}

enum class Fault { None, LockedByAnotherProgram, ReadOnlyFolder, DiskFull };
enum class File { Untouched, MovedAside, Fresh, NotCreated };

struct ProfileFault {
    const char* name;
    // Leaves the profile at `path` as the case needs it, before the fault starts.
    std::function<void(const std::string& path)> prepare;
    Fault fault;
    int exitCode;
    // Part of stderr; for a clean start, text that must not be there.
    const char* message;
    File file;
};

void PrintTo(const ProfileFault& c, std::ostream* os) {
    *os << c.name;
}

class GameOnAFaultyProfile : public ::testing::TestWithParam<ProfileFault> {
  protected:
    TempDir dir;
    std::string folder() const { return dir.file("disk"); }
    std::string profile() const { return folder() + "/P.sqlite"; }

    // Runs the game once with the case's fault on; afterwards the profile's folder holds what
    // the game left (copied out of a tmpfs when one was used).
    GameRun runWithFault(Fault fault) {
        switch (fault) {
        case Fault::None:
            return runGame(dir, profile());
        case Fault::LockedByAnotherProgram: {
            ForeignLock lock(profile(), ForeignLock::Kind::Exclusive);
            return runGame(dir, profile(), "PARKBAY_PROFILE_WAIT_MS=300");
        }
        case Fault::ReadOnlyFolder:
            if (!namespaceCommand().empty())
                return onTmpfs("mount -o remount,ro \"$D/disk\"\n");
            if (chmodProtects()) {
                fs::permissions(folder(), fs::perms::owner_write | fs::perms::group_write,
                                fs::perm_options::remove);
                GameRun r = runGame(dir, profile());
                fs::permissions(folder(), fs::perms::owner_write, fs::perm_options::add);
                return r;
            }
            break;
        case Fault::DiskFull:
            if (!namespaceCommand().empty())
                return onTmpfs("dd if=/dev/zero of=\"$D/disk/filler\" bs=4096 2>/dev/null\n");
            if (fs::exists(PARKBAY_TEST_ENOSPC_SHIM))
                return runGame(dir, profile(),
                               std::string("LD_PRELOAD=") + PARKBAY_TEST_ENOSPC_SHIM +
                                   " PB_ENOSPC_DIR=" + fs::canonical(folder()).string());
            break;
        }
        return {};
    }

    // The profile's folder moved onto a 1 MiB tmpfs, `faultStep` run, the game run, the folder's
    // files copied back.
    GameRun onTmpfs(const std::string& faultStep) {
        fs::rename(folder(), dir.file("before"));
        fs::create_directory(folder());
        fs::create_directory(dir.file("after"));
        const std::string script = "mount -t tmpfs -o size=1m none \"$D/disk\" || exit 1\n"
                                   "cp -a \"$D/before/.\" \"$D/disk/\"\n" +
                                   faultStep + game("", profile()) +
                                   "rm -f \"$D/disk/filler\"\n"
                                   "cp -a \"$D/disk/.\" \"$D/after/\"\n";
        GameRun r = runScript(dir, script, true);
        fs::remove_all(folder());
        fs::rename(dir.file("after"), folder());
        return r;
    }
};

TEST_P(GameOnAFaultyProfile, StopsOrGoesOnSafely) {
    const ProfileFault& c = GetParam();
    const bool needsMounts = c.fault == Fault::ReadOnlyFolder || c.fault == Fault::DiskFull;
    if (needsMounts && namespaceCommand().empty() &&
        !(c.fault == Fault::ReadOnlyFolder ? chmodProtects()
                                           : fs::exists(PARKBAY_TEST_ENOSPC_SHIM)))
        GTEST_SKIP() << "this machine allows no mount namespace (unshare -m / -rm) and "
                     << (c.fault == Fault::ReadOnlyFolder ? "root ignores chmod"
                                                          : "the write-failure shim is missing");
    fs::create_directory(folder());
    if (c.prepare)
        c.prepare(profile());
    const bool existed = fs::exists(profile());
    const std::string before = readAll(profile());

    const GameRun r = runWithFault(c.fault);

    EXPECT_EQ(r.code, c.exitCode) << r.err;
    if (c.file == File::Fresh)
        EXPECT_EQ(r.err.find(c.message), std::string::npos) << r.err;
    else
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    std::string aside;
    for (const auto& e : fs::directory_iterator(folder()))
        if (const auto name = e.path().filename().string();
            name.find(".unreadable-") != std::string::npos && name.find("-wal") == name.npos &&
            name.find("-shm") == name.npos)
            aside = e.path().string();
    switch (c.file) {
    case File::Untouched:
        EXPECT_TRUE(aside.empty()) << aside;
        EXPECT_EQ(readAll(profile()), before) << "the profile is left as it was";
        // Once the fault is gone, every coin is still there.
        if (existed && c.exitCode != 0 && before.find("SQLite") == 0 &&
            std::string(c.message).find("newer") == std::string::npos) {
            EXPECT_NE(dump(profile()).find("TotalGold=5000"), std::string::npos);
        }
        break;
    case File::MovedAside:
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(readAll(aside), before) << "the old file is kept byte for byte";
        EXPECT_NE(r.err.find(aside), std::string::npos) << r.err;
        EXPECT_TRUE(freshStart(dump(profile()))) << "the game went on with a fresh profile";
        break;
    case File::Fresh:
        EXPECT_TRUE(aside.empty()) << aside;
        EXPECT_TRUE(freshStart(dump(profile())));
        break;
    case File::NotCreated:
        EXPECT_TRUE(aside.empty()) << aside;
        EXPECT_TRUE(!fs::exists(profile()) || fs::file_size(profile()) == 0)
            << "at most an empty file, which starts a new profile later";
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, GameOnAFaultyProfile,
    ::testing::Values(
        ProfileFault{"LockedByAnotherProgram", goodProfile, Fault::LockedByAnotherProgram, 1,
                     "the profile is in use by another program: ", File::Untouched},
        ProfileFault{"ReadOnlyFolder", goodProfile, Fault::ReadOnlyFolder, 1, "is read-only",
                     File::Untouched},
        ProfileFault{"DiskFullAtStart", goodProfile, Fault::DiskFull, 1, "the disk is full",
                     File::Untouched},
        ProfileFault{"DiskFullForANewProfile", nullptr, Fault::DiskFull, 1, "the disk is full",
                     File::NotCreated},
        ProfileFault{"WrittenByANewerGame",
                     [](const std::string& p) {
                         goodProfile(p);
                         runSql(p, "PRAGMA user_version=7");
                     },
                     Fault::None, 1, "this profile was written by a newer ParkBay",
                     File::Untouched},
        ProfileFault{"ProfileIsAView",
                     [](const std::string& p) {
                         runSql(p, "CREATE TABLE t(k, v); CREATE VIEW profile AS SELECT k AS "
                                   "key, v AS value FROM t; PRAGMA application_id=" +
                                       kOurId);
                     },
                     Fault::None, 0, "not a ParkBay profile", File::MovedAside},
        ProfileFault{"ProfileTableWithoutPrimaryKey",
                     [](const std::string& p) {
                         runSql(p, "CREATE TABLE profile(key, value); PRAGMA application_id=" +
                                       kOurId);
                     },
                     Fault::None, 0, "not a ParkBay profile", File::MovedAside},
        ProfileFault{"KilledWhileTheProfileWasMade",
                     [](const std::string& p) { runSql(p, "PRAGMA journal_mode=WAL"); },
                     Fault::None, 0, "not a ParkBay profile", File::Fresh}),
    [](const auto& test) { return std::string(test.param.name); });

struct ReadFault {
    const char* name;
    int error; // the errno the failed read gives
};

void PrintTo(const ReadFault& c, std::ostream* os) {
    *os << c.name;
}

class AReadFailsAtOpen : public ::testing::TestWithParam<ReadFault> {};

// One read of a healthy profile fails, in turn at each read opening it does: every such run stops
// with the read error and leaves the file as it was, never taking the failure for damage.
TEST_P(AReadFailsAtOpen, StopsAndLeavesTheProfileAsItIs) {
    const ReadFault& c = GetParam();
    ASSERT_TRUE(fs::exists(PARKBAY_TEST_READ_FAULT_SHIM));
    TempDir dir;
    fs::create_directory(dir.file("disk"));
    const std::string profile = dir.file("disk/P.sqlite");
    goodProfile(profile);
    const std::string before = readAll(profile);
    const std::string env = std::string("LD_PRELOAD=") + PARKBAY_TEST_READ_FAULT_SHIM +
                            " PB_READ_FAIL_DIR=" + fs::canonical(dir.file("disk")).string() +
                            " PB_READ_FAIL_ERRNO=" + std::to_string(c.error) +
                            " PB_READ_FAIL_MARK=" + dir.file("failed");
    int failedReads = 0;
    for (int n = 1; n < 200; ++n) {
        SCOPED_TRACE("read " + std::to_string(n));
        fs::remove(dir.file("failed"));
        const GameRun r = runGame(dir, profile, env + " PB_READ_FAIL_AT=" + std::to_string(n));
        if (!fs::exists(dir.file("failed")))
            break; // the run did fewer reads than n
        ++failedReads;
        EXPECT_EQ(r.code, 1) << r.err;
        EXPECT_NE(r.err.find("cannot read the profile " + profile), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(std::strerror(c.error)), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("not a ParkBay profile"), std::string::npos) << r.err;
        for (const auto& e : fs::directory_iterator(dir.file("disk")))
            EXPECT_EQ(e.path().filename().string().find(".unreadable-"), std::string::npos)
                << e.path();
        EXPECT_EQ(readAll(profile), before) << "the profile is byte for byte as it was";
    }
    EXPECT_GE(failedReads, 3) << "the open reads the header, the schema and the rows";
    const GameRun clean = runGame(dir, profile);
    EXPECT_EQ(clean.code, 0) << clean.err;
    EXPECT_NE(dump(profile).find("TotalGold=5000"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Errors, AReadFailsAtOpen,
                         ::testing::Values(ReadFault{"EIO", EIO}, ReadFault{"EAGAIN", EAGAIN},
                                           ReadFault{"ENOMEM", ENOMEM}, ReadFault{"EACCES", EACCES},
                                           ReadFault{"EBADF", EBADF}),
                         [](const auto& test) { return std::string(test.param.name); });

// Waits until the game writing `log` has opened its profile and built its first scene.
bool waitForStart(const std::string& log, pid_t game) {
    for (int i = 0; i < 2000; ++i) {
        if (readAll(log).find("starting in scene") != std::string::npos)
            return true;
        if (waitpid(game, nullptr, WNOHANG) != 0)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(TwoCopiesOfTheGame, TheSecondIsTurnedAwayAndAKillLeavesNoStaleLock) {
    TempDir dir;
    const std::string profile = dir.file("P.sqlite");
    goodProfile(profile);
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execl(kBin.c_str(), kBin.c_str(), "--headless", "--frames", "100000000", "--profile",
              profile.c_str(), "--log", dir.file("first.log").c_str(), nullptr);
        _exit(127);
    }
    ASSERT_TRUE(waitForStart(dir.file("first.log"), first)) << "the first copy did not start";

    // The same file under a second name (a hard link) is the same profile.
    fs::create_hard_link(profile, dir.file("second-name.sqlite"));
    for (const std::string& name : {profile, dir.file("second-name.sqlite")}) {
        const GameRun second = runGame(dir, name);
        EXPECT_EQ(second.code, 1);
        EXPECT_NE(second.err.find("the profile is in use by another copy of ParkBay: " + name),
                  std::string::npos)
            << second.err;
    }
    EXPECT_FALSE(fs::exists(dir.file("second-name.sqlite-wal")));
    EXPECT_EQ(waitpid(first, nullptr, WNOHANG), 0) << "the first copy plays on";

    kill(first, SIGKILL);
    int status = 0;
    waitpid(first, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    const GameRun third = runGame(dir, profile);
    EXPECT_EQ(third.code, 0) << third.err;
    EXPECT_NE(dump(profile).find("TotalGold=5000"), std::string::npos);
}

struct FolderCase {
    const char* name;
    // The environment for the game, given the test's folder.
    std::function<std::string(const std::string& dir)> env;
    // The folder to make read-only first ("" for none), relative to the test's folder.
    const char* readOnly;
    // Part of the message: where the profile would have been.
    const char* where;
};

void PrintTo(const FolderCase& c, std::ostream* os) {
    *os << c.name;
}

class ProfileFolderCannotBeMade : public ::testing::TestWithParam<FolderCase> {};

TEST_P(ProfileFolderCannotBeMade, StopsWithoutWritingToTheWorkingFolder) {
    const FolderCase& c = GetParam();
    TempDir dir;
    fs::create_directory(dir.file("cwd"));
    fs::create_directory(dir.file("home"));
    writeAll(dir.file("a-file"), "x");
    const bool readOnly = *c.readOnly != '\0';
    if (readOnly && namespaceCommand().empty() && !chmodProtects())
        GTEST_SKIP() << "this machine allows no mount namespace and root ignores chmod";
    std::string script;
    if (readOnly && !namespaceCommand().empty())
        script = std::string("mount -t tmpfs -o size=64k none \"$D/") + c.readOnly +
                 "\" && mount -o remount,ro \"$D/" + c.readOnly + "\" || exit 1\n";
    else if (readOnly)
        fs::permissions(dir.file(c.readOnly), fs::perms::owner_write, fs::perm_options::remove);
    script += "cd \"$D/cwd\" && env -u XDG_DATA_HOME -u HOME " + c.env(dir.path()) +
              " \"$BIN\" --headless --frames 3 >\"$D/out\" 2>\"$D/err\"; echo $? >\"$D/rc\"\n";
    const GameRun r = runScript(dir, script, readOnly && !namespaceCommand().empty());

    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find("cannot make the profile folder"), std::string::npos) << r.err;
    std::string where = c.where;
    if (where.find("DIR") == 0)
        where = dir.path() + where.substr(3);
    EXPECT_NE(r.err.find(where), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--profile PATH"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::is_empty(dir.file("cwd"))) << "nothing is written to the working folder";
}

INSTANTIATE_TEST_SUITE_P(
    Folders, ProfileFolderCannotBeMade,
    ::testing::Values(
        FolderCase{"DataHomeIsAFile",
                   [](const std::string& d) { return "XDG_DATA_HOME=" + d + "/a-file"; }, "",
                   "DIR/a-file/ParkBay/ParkBay/"},
        FolderCase{"NoHomeAtAll", [](const std::string&) { return std::string(); }, "",
                   "the user's data folder"},
        FolderCase{"ReadOnlyHome", [](const std::string& d) { return "HOME=" + d + "/home"; },
                   "home", "DIR/home/.local/share/ParkBay/ParkBay/"},
        FolderCase{"ReadOnlyDataHome",
                   [](const std::string& d) { return "XDG_DATA_HOME=" + d + "/home"; }, "home",
                   "DIR/home/ParkBay/ParkBay/"}),
    [](const auto& test) { return std::string(test.param.name); });

// An unset, empty or relative XDG_DATA_HOME all mean the default under HOME (a relative one is
// invalid by the XDG base directory rules and said so); an absolute one is used.
TEST(ProfileFolder, IsMadeInTheDataHomeAndNotInTheWorkingFolder) {
    struct {
        const char* env;
        const char* profile;
        const char* note;
    } const cases[] = {
        {"env -u XDG_DATA_HOME", "home/.local/share/ParkBay/ParkBay/profile.sqlite", ""},
        {"env XDG_DATA_HOME=", "home/.local/share/ParkBay/ParkBay/profile.sqlite", ""},
        {"env XDG_DATA_HOME=data", "home/.local/share/ParkBay/ParkBay/profile.sqlite",
         "XDG_DATA_HOME is not an absolute path (data); it is ignored"},
        {"env XDG_DATA_HOME=\"$D/xdg\"", "xdg/ParkBay/ParkBay/profile.sqlite", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.env);
        TempDir dir;
        fs::create_directory(dir.file("cwd"));
        const GameRun r = runScript(dir, std::string("cd \"$D/cwd\" && ") + c.env +
                                             " HOME=\"$D/home\" \"$BIN\" --headless --frames 3 "
                                             ">\"$D/out\" 2>\"$D/err\"; echo $? >\"$D/rc\"\n");
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_TRUE(fs::exists(dir.file(c.profile)));
        EXPECT_NE(r.err.find(c.note), std::string::npos) << r.err;
        EXPECT_TRUE(fs::is_empty(dir.file("cwd")));
    }
}

} // namespace
} // namespace pb::test
