// Saving to the profile when the disk will not take it (a full disk, another program's lock, a
// value the database refuses): the value stays queued and readable, the store says why it is not
// saved, never claims it is, and stores it as soon as a later write or retry succeeds.
#include "engine/ProfileFiles.h"
#include "engine/prefs/SqlitePreferenceStore.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <memory>
#include <ostream>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pb::test {
namespace {

// Each test writes through an open SqlitePreferenceStore while something stops the profile from
// taking the write, then compares two views: what the store answers (getInt, unsavedCount,
// saveProblem, its reports) and what storedValue finds through a separate connection. The
// parameterized FailedWrite test runs in a forked child, because filling the disk alters
// process-wide state: the mount namespace, or SQLite's system call table together with the flag
// below. The ProfileSave tests need only a ForeignLock or a trigger, so they run in the test
// process itself. In all of them the store opens the profile before the fault begins.
std::atomic<bool> writesFail{false};

// Stands in for write(2) inside SQLite. It passes calls through while the flag is off, so it can
// stay installed after the fault ends. ENOSPC matters here: SQLite turns that errno into
// SQLITE_FULL, and other write errors into an I/O error.
ssize_t failingWrite(int fd, const void* buf, size_t n) {
    if (writesFail) {
        errno = ENOSPC;
        return -1;
    }
    return ::write(fd, buf, n);
}

ssize_t failingPwrite(int fd, const void* buf, size_t n, off_t at) {
    if (writesFail) {
        errno = ENOSPC;
        return -1;
    }
    return ::pwrite(fd, buf, n, at);
}

ssize_t failingPwrite64(int fd, const void* buf, size_t n, off64_t at) {
    if (writesFail) {
        errno = ENOSPC;
        return -1;
    }
    return ::pwrite64(fd, buf, n, at);
}

// Writes the text in a single call, since the kernel takes a uid_map or gid_map only as one write
// and only once. There is no O_CREAT, so a missing file gives false.
bool writeFile(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

// A private mount namespace for this process (root, or a user namespace where allowed).
bool enterMountNamespace() {
    if (unshare(CLONE_NEWNS) != 0) {
        // The ids are read before the second unshare, because inside a new user namespace without
        // a map they would come back as the overflow id.
        const uid_t uid = getuid();
        const gid_t gid = getgid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return false;
        // An unprivileged process may write gid_map only after setgroups is denied, so this comes
        // first. Its result is not checked: if the denial was needed and failed, the gid_map write
        // below fails too.
        writeFile("/proc/self/setgroups", "deny");
        // Each map line reads inside id, outside id, length: for uid 1000 it is "0 1000 1", which
        // makes this process root in the namespace and leaves every other id unmapped.
        if (!writeFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !writeFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return false;
    }
    // Without this, a shared root mount would pass the tmpfs on to the namespace the process came
    // from.
    return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// A folder whose disk the test fills and frees: a 512 KiB tmpfs in a private mount namespace when
// the process may make one, else the write calls of SQLite's file layer failing with ENOSPC, as
// they do on a full disk. Made in a child process (see inChild), which the namespace dies with.
class FullableDisk {
  public:
    explicit FullableDisk(const std::string& folder) : folder_(folder) {
        // The tmpfs hides whatever the folder held before, so the profile has to be created after
        // this point. If either step fails, tmpfs_ stays false and fill() uses the failing write
        // calls.
        tmpfs_ =
            enterMountNamespace() && mount("none", folder.c_str(), "tmpfs", 0, "size=512k") == 0;
    }
    ~FullableDisk() {
        free();
        if (tmpfs_)
            umount(folder_.c_str());
    }
    // Without a tmpfs, all three write calls are replaced, because which of them SQLite uses
    // depends on how it was built. With one, a filler file takes up the remaining space, at most
    // 128 blocks of 4096 bytes in 512 KiB, until write stops returning a positive count.
    void fill() {
        if (!tmpfs_) {
            sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
            vfs->xSetSystemCall(vfs, "write", reinterpret_cast<sqlite3_syscall_ptr>(failingWrite));
            vfs->xSetSystemCall(vfs, "pwrite",
                                reinterpret_cast<sqlite3_syscall_ptr>(failingPwrite));
            vfs->xSetSystemCall(vfs, "pwrite64",
                                reinterpret_cast<sqlite3_syscall_ptr>(failingPwrite64));
            writesFail = true;
            return;
        }
        const int fd = ::open((folder_ + "/filler").c_str(), O_WRONLY | O_CREAT, 0600);
        const std::string block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        ::close(fd);
    }
    // Can be called twice, as happens when a test ends the fault and the destructor follows: the
    // flag is already off and unlinking a missing filler is harmless.
    void free() {
        writesFail = false;
        if (tmpfs_)
            ::unlink((folder_ + "/filler").c_str());
    }
    bool isTmpfs() const { return tmpfs_; }

  private:
    std::string folder_;
    bool tmpfs_ = false;
};

// Runs `body` in a child process with a FullableDisk on `folder`; fails if a check in it did.
void inChild(const std::string& folder, const std::function<void(FullableDisk&)>& body) {
    // Output still buffered at the fork would be printed by both processes.
    std::fflush(stdout);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        {
            // The inner block destroys the disk, and so unmounts it, before _exit, which runs no
            // destructors. The body's own store is closed by then, so no open profile keeps the
            // mount busy.
            FullableDisk disk(folder);
            body(disk);
        }
        std::fflush(stdout);
        // Failures recorded in the child never reach the parent's copy of the test state, so the
        // exit code carries them. _exit also leaves the fixture's TempDir for the parent to
        // destroy.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal fails WIFEXITED, so a crash counts as a failure as well.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "checks failed in the child";
}

// Reads what is committed in the file, never the store's queue. Integers come back as text, such
// as "7000", and a key without a row gives "(absent)". The text is copied before finalize, which
// frees SQLite's buffer.
std::string storedValue(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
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

// Counts matching lines, not matches: a line that holds the part twice adds 1.
int countContaining(const std::vector<std::string>& lines, const std::string& part) {
    int n = 0;
    for (const auto& l : lines)
        n += l.find(part) != std::string::npos;
    return n;
}

struct WriteFault {
    const char* name;
    // What saveProblem() says while the fault lasts.
    const char* phrase;
    // Starts the fault on the open profile at `path`; the returned function ends it.
    std::function<std::function<void()>(const std::string& path, FullableDisk& disk)> start;
};

void PrintTo(const WriteFault& f, std::ostream* os) {
    *os << f.name;
}

class FailedWrite : public ::testing::TestWithParam<WriteFault> {
  protected:
    TempDir dir;
};

TEST_P(FailedWrite, StaysQueuedVisiblyUnsavedUntilARetryStoresIt) {
    inChild(dir.path(), [&](FullableDisk& disk) {
        const std::string path = dir.file("profile.sqlite");
        std::vector<std::string> reports;
        SqlitePreferenceStore store(path, [&](const std::string& m) { reports.push_back(m); });
        // Stored before the fault so that there is an old value to find on disk later, and a row
        // for the RefusedByTheDatabase trigger, which fires only on updates.
        store.setInt("TotalGold", 5000);

        auto end = GetParam().start(path, disk);
        store.setInt("TotalGold", 7000);
        EXPECT_EQ(store.getInt("TotalGold"), 7000) << "the game reads what it wrote";
        EXPECT_EQ(store.unsavedCount(), 1u);
        EXPECT_EQ(store.saveProblem(),
                  std::string("Progress cannot be saved: ") + GetParam().phrase + ".");
        // A second failed attempt: the value must stay queued, and the report count below must
        // still be 1.
        store.flushPending();
        EXPECT_EQ(store.unsavedCount(), 1u) << "nothing is claimed saved while the fault lasts";
        EXPECT_FALSE(store.saveProblem().empty());
        EXPECT_EQ(storedValue(path, "TotalGold"), "5000");
        EXPECT_EQ(countContaining(reports, "Progress cannot be saved"), 1) << "said once";

        end();
        store.flushPending();
        EXPECT_EQ(store.unsavedCount(), 0u);
        EXPECT_EQ(store.saveProblem(), "");
        EXPECT_EQ(storedValue(path, "TotalGold"), "7000");
        EXPECT_EQ(countContaining(reports, "saved again"), 1);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FailedWrite,
    ::testing::Values(
        WriteFault{"DiskFull", "the disk is full",
                   [](const std::string&, FullableDisk& disk) {
                       if (!disk.isTmpfs())
                           std::cout << "no mount namespace here: SQLite's writes fail with "
                                        "ENOSPC instead of a small tmpfs filling up\n";
                       disk.fill();
                       return std::function<void()>([&disk] { disk.free(); });
                   }},
        WriteFault{"LockedByAnotherProgram", "another program is holding the profile locked",
                   [](const std::string& path, FullableDisk&) {
                       // std::function needs a copyable callable and ForeignLock cannot be copied,
                       // so the lambda shares ownership of it.
                       auto lock = std::make_shared<ForeignLock>(path, ForeignLock::Kind::Writing);
                       return std::function<void()>([lock] { lock->release(); });
                   }},
        WriteFault{"RefusedByTheDatabase", "the profile refused a value: coins are frozen",
                   [](const std::string& path, FullableDisk&) {
                       runSql(path, "CREATE TRIGGER frozen BEFORE UPDATE ON profile "
                                    "WHEN new.key = 'TotalGold' "
                                    "BEGIN SELECT RAISE(ABORT, 'coins are frozen'); END;");
                       return std::function<void()>(
                           [path] { runSql(path, "DROP TRIGGER frozen"); });
                   }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ProfileSave, TheNextWriteThatSucceedsStoresEverythingQueued) {
    TempDir dir;
    const std::string path = dir.file("profile.sqlite");
    SqlitePreferenceStore store(path, nullptr);
    {
        ForeignLock lock(path, ForeignLock::Kind::Writing);
        store.setInt("TotalGold", 7000);
        store.setString("UserName", "Kim");
        EXPECT_EQ(store.unsavedCount(), 2u);
    }
    // The lock is gone, and there is no flushPending here: this write alone has to carry the two
    // queued values along with its own.
    store.setInt("UnlockedLevelNo", 4);
    EXPECT_EQ(store.unsavedCount(), 0u);
    EXPECT_EQ(store.saveProblem(), "");
    EXPECT_EQ(storedValue(path, "TotalGold"), "7000");
    EXPECT_EQ(storedValue(path, "UserName"), "Kim");
    EXPECT_EQ(storedValue(path, "UnlockedLevelNo"), "4");
}

// A new profile's defaults go in as one batch: stored together, or kept and read back together
// while the profile cannot be written.
TEST(ProfileSave, SeveralValuesAtOnceAreStoredTogetherOrKeptTogether) {
    TempDir dir;
    const std::string path = dir.file("profile.sqlite");
    SqlitePreferenceStore store(path, nullptr);
    {
        ForeignLock lock(path, ForeignLock::Kind::Writing);
        store.setInts({{"UnlockedRim0_0", 1}, {"SelectedRim0_0", 1}, {"TotalGold", 30}});
        EXPECT_EQ(store.getInt("SelectedRim0_0"), 1);
        EXPECT_EQ(store.getInt("TotalGold"), 30);
        EXPECT_EQ(store.unsavedCount(), 3u);
        // The store answers from its queue above, while the file still has none of the batch.
        EXPECT_EQ(storedValue(path, "UnlockedRim0_0"), "(absent)");
    }
    store.flushPending();
    EXPECT_EQ(store.unsavedCount(), 0u);
    store.setInts({{"UnlockedRim1_0", 1}, {"TotalGold", 40}});
    // An empty batch must leave nothing queued.
    store.setInts({});
    EXPECT_EQ(store.unsavedCount(), 0u);
    for (const auto& [key, value] : {std::pair{"UnlockedRim0_0", "1"},
                                     {"SelectedRim0_0", "1"},
                                     {"UnlockedRim1_0", "1"},
                                     {"TotalGold", "40"}})
        EXPECT_EQ(storedValue(path, key), value) << key;
}

TEST(ProfileSave, ARefusedValueDoesNotHoldBackTheOthers) {
    TempDir dir;
    const std::string path = dir.file("profile.sqlite");
    SqlitePreferenceStore store(path, nullptr);
    store.setInt("TotalGold", 5000);
    runSql(path, "CREATE TRIGGER frozen BEFORE UPDATE ON profile WHEN new.key = 'TotalGold' "
                 "BEGIN SELECT RAISE(ABORT, 'coins are frozen'); END;");
    store.setInt("TotalGold", 7000);
    // A different key, so the trigger's WHEN clause lets it through. The count of 1 below is the
    // refused TotalGold, and the problem is still told although this later write succeeded.
    store.setInt("UnlockedLevelNo", 4);
    EXPECT_EQ(storedValue(path, "UnlockedLevelNo"), "4");
    EXPECT_EQ(storedValue(path, "TotalGold"), "5000");
    EXPECT_EQ(store.unsavedCount(), 1u);
    EXPECT_NE(store.saveProblem().find("coins are frozen"), std::string::npos);
}

TEST(ProfileSave, ClosingWithUnsavedValuesSaysSoAndTriesOnceMore) {
    TempDir dir;
    const std::string path = dir.file("profile.sqlite");
    std::vector<std::string> reports;
    {
        auto store = std::make_unique<SqlitePreferenceStore>(
            path, [&](const std::string& m) { reports.push_back(m); });
        ForeignLock held(path, ForeignLock::Kind::Writing);
        store->setInt("TotalGold", 7000);
        // Closes the store while the lock is still held, so its last attempt fails too and the
        // loss has to be reported.
        store.reset();
        EXPECT_EQ(countContaining(reports, "1 changed values could not be saved to " + path), 1);
    }
    EXPECT_EQ(storedValue(path, "TotalGold"), "(absent)");

    // Freed before the store closes, the queued value is written on the way out.
    auto store = std::make_unique<SqlitePreferenceStore>(path, nullptr);
    {
        ForeignLock held(path, ForeignLock::Kind::Writing);
        store->setInt("TotalGold", 7000);
    }
    // Nothing has retried since the lock ended, so only closing the store can write the 7000.
    store.reset();
    EXPECT_EQ(storedValue(path, "TotalGold"), "7000");
}

} // namespace
} // namespace pb::test
