// Which files the profile store syncs, seen through an SQLite file layer put in front of the
// real one that records every sync and every write by file. A new profile's header (the mark
// that it keeps its changes in a WAL) is synced before anything goes to that WAL, no rollback
// journal is synced to make it, and once a profile is open, new or old, every value written
// is synced before the write returns.
#include "engine/ProfileFiles.h"
#include "engine/prefs/SqlitePreferenceStore.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace pb::test {
namespace {

// One call the store made on a file: a write or a sync, and which file by its name's ending.
struct FileEvent {
    bool sync;
    std::string file; // "main", "wal", "journal" or "other"
};

std::vector<FileEvent> events;

const char* kindOf(const char* name) {
    const std::string n = name ? name : "";
    auto endsWith = [&n](const std::string& tail) {
        return n.size() >= tail.size() && n.compare(n.size() - tail.size(), tail.size(), tail) == 0;
    };
    if (endsWith("-wal"))
        return "wal";
    if (endsWith("-journal"))
        return "journal";
    if (endsWith(".sqlite"))
        return "main";
    return "other";
}

// A file of the recording layer: its own header, then the real layer's file.
struct RecordingFile {
    sqlite3_file base;
    const char* kind;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

RecordingFile* rec(sqlite3_file* f) {
    return reinterpret_cast<RecordingFile*>(f);
}

sqlite3_vfs* realVfs = nullptr;

int fClose(sqlite3_file* f) {
    return rec(f)->real()->pMethods->xClose(rec(f)->real());
}
int fRead(sqlite3_file* f, void* b, int n, sqlite3_int64 at) {
    return rec(f)->real()->pMethods->xRead(rec(f)->real(), b, n, at);
}
int fWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 at) {
    events.push_back({false, rec(f)->kind});
    return rec(f)->real()->pMethods->xWrite(rec(f)->real(), b, n, at);
}
int fTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return rec(f)->real()->pMethods->xTruncate(rec(f)->real(), size);
}
int fSync(sqlite3_file* f, int flags) {
    events.push_back({true, rec(f)->kind});
    return rec(f)->real()->pMethods->xSync(rec(f)->real(), flags);
}
int fFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return rec(f)->real()->pMethods->xFileSize(rec(f)->real(), size);
}
int fLock(sqlite3_file* f, int level) {
    return rec(f)->real()->pMethods->xLock(rec(f)->real(), level);
}
int fUnlock(sqlite3_file* f, int level) {
    return rec(f)->real()->pMethods->xUnlock(rec(f)->real(), level);
}
int fCheckReserved(sqlite3_file* f, int* out) {
    return rec(f)->real()->pMethods->xCheckReservedLock(rec(f)->real(), out);
}
int fControl(sqlite3_file* f, int op, void* arg) {
    return rec(f)->real()->pMethods->xFileControl(rec(f)->real(), op, arg);
}
int fSectorSize(sqlite3_file* f) {
    return rec(f)->real()->pMethods->xSectorSize(rec(f)->real());
}
int fDevice(sqlite3_file* f) {
    return rec(f)->real()->pMethods->xDeviceCharacteristics(rec(f)->real());
}
int fShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return rec(f)->real()->pMethods->xShmMap(rec(f)->real(), page, size, extend, out);
}
int fShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return rec(f)->real()->pMethods->xShmLock(rec(f)->real(), offset, n, flags);
}
void fShmBarrier(sqlite3_file* f) {
    rec(f)->real()->pMethods->xShmBarrier(rec(f)->real());
}
int fShmUnmap(sqlite3_file* f, int deleteFlag) {
    return rec(f)->real()->pMethods->xShmUnmap(rec(f)->real(), deleteFlag);
}

const sqlite3_io_methods kMethods = {
    2,        fClose,      fRead,          fWrite,   fTruncate,   fSync,   fFileSize,
    fLock,    fUnlock,     fCheckReserved, fControl, fSectorSize, fDevice, fShmMap,
    fShmLock, fShmBarrier, fShmUnmap,      nullptr,  nullptr,
};

int vOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    auto* r = rec(f);
    r->kind = nullptr;
    const int rc = realVfs->xOpen(realVfs, name, r->real(), flags, outFlags);
    if (rc != SQLITE_OK || !r->real()->pMethods) {
        r->base.pMethods = nullptr;
        return rc;
    }
    r->kind = kindOf(name);
    r->base.pMethods = &kMethods;
    return SQLITE_OK;
}

// The layer in front of the real one, made the default while the test runs.
class RecordingVfs {
  public:
    RecordingVfs() {
        realVfs = sqlite3_vfs_find(nullptr);
        vfs_ = *realVfs;
        vfs_.zName = "parkbay-recording";
        vfs_.szOsFile = static_cast<int>(sizeof(RecordingFile)) + realVfs->szOsFile;
        vfs_.pNext = nullptr;
        vfs_.xOpen = vOpen;
        vfs_.xDelete = [](sqlite3_vfs*, const char* n, int d) {
            return realVfs->xDelete(realVfs, n, d);
        };
        vfs_.xAccess = [](sqlite3_vfs*, const char* n, int f, int* out) {
            return realVfs->xAccess(realVfs, n, f, out);
        };
        vfs_.xFullPathname = [](sqlite3_vfs*, const char* n, int size, char* out) {
            return realVfs->xFullPathname(realVfs, n, size, out);
        };
        sqlite3_vfs_register(&vfs_, 1);
        events.clear();
    }
    ~RecordingVfs() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(realVfs, 1);
    }
    RecordingVfs(const RecordingVfs&) = delete;
    RecordingVfs& operator=(const RecordingVfs&) = delete;

  private:
    sqlite3_vfs vfs_{};
};

bool any(const std::vector<FileEvent>& list, bool sync, const std::string& file) {
    for (const FileEvent& e : list)
        if (e.sync == sync && e.file == file)
            return true;
    return false;
}

// How the profile file stood before the store opened it.
struct StartCase {
    const char* name;
    std::function<void(const std::string& path)> prepare;
    bool created; // the store makes a new profile in it
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

std::string startName(const ::testing::TestParamInfo<StartCase>& info) {
    return info.param.name;
}

class ProfileSync : public ::testing::TestWithParam<StartCase> {};

TEST_P(ProfileSync, EveryWriteIsSyncedAndANewHeaderBeforeTheWal) {
    TempDir dir;
    const std::string path = dir.file("p.sqlite");
    GetParam().prepare(path);
    RecordingVfs recording;
    {
        SqlitePreferenceStore store(path, nullptr);
        const std::vector<FileEvent> opening = events;
        if (GetParam().created) {
            EXPECT_FALSE(any(opening, true, "journal")) << "a rollback journal was synced";
            // The header says "WAL" on disk, and was synced before the WAL took its first write.
            const std::string header = readAll(path).substr(0, 20);
            ASSERT_EQ(header.size(), 20u);
            EXPECT_EQ(header[18], 2);
            EXPECT_EQ(header[19], 2);
            bool mainSynced = false;
            for (const FileEvent& e : opening) {
                if (e.file == "wal") {
                    EXPECT_TRUE(mainSynced) << "the WAL was written before the header was synced";
                    break;
                }
                mainSynced = mainSynced || (e.sync && e.file == "main");
            }
            EXPECT_TRUE(mainSynced);
        }
        for (int value : {1240, 7}) {
            events.clear();
            store.setInt("TotalGold", value);
            EXPECT_TRUE(any(events, true, "wal")) << "a write of " << value << " was not synced";
        }
        events.clear();
        {
            const auto together = store.batch();
            store.setInt("FreeMode", 0);
            store.setInt("NightMode", 1);
            EXPECT_TRUE(events.empty()) << "a batch wrote before it ended";
        }
        EXPECT_TRUE(any(events, true, "wal")) << "a batch's write was not synced";
    }
    SqlitePreferenceStore again(path, nullptr);
    EXPECT_EQ(again.getInt("TotalGold"), 7);
    EXPECT_EQ(again.getInt("NightMode"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, ProfileSync,
    ::testing::Values(StartCase{"NoFile", [](const std::string&) {}, true},
                      StartCase{"EmptyFile", [](const std::string& p) { writeAll(p, ""); }, true},
                      StartCase{"NotAProfile",
                                [](const std::string& p) { writeAll(p, "plain text"); }, true},
                      StartCase{"Existing",
                                [](const std::string& p) {
                                    SqlitePreferenceStore(p, nullptr).setInt("Pack1", 1);
                                },
                                false}),
    startName);

} // namespace
} // namespace pb::test
