// SqlitePreferenceStore: the on-disk profile, one SQLite row per key in WAL mode with full
// synchronous commits, so every value it has saved survives a crash of the process (and of the
// machine). Values are cached in memory for reads. A write that fails (a full disk, a lock held
// by another program) stays queued: reads see the value, saveProblem() says why it is not on
// disk, and the next write or flushPending() that succeeds stores it. The writes of a Batch go in
// one transaction when it ends.
//
// Opening takes the profile's lock (one copy of the game per profile, see ProfileLock). A file
// that is definitely not a profile (not SQLite, damaged, another program's database, the wrong
// schema) is moved aside, never overwritten or deleted, and a fresh profile is started; `report`
// is told why; damage is believed only when a second open reads the file without an error and
// finds the same, and a read the disk refuses is a disk error, never damage. Integers a tampered
// profile holds as reals or text are read as StoredInt says, reported once, and left on disk
// until the game writes the key. A profile that cannot be used now (locked by another program
// for longer than the wait, read-only, a disk error, written by a newer game) is left untouched
// and the constructor throws std::runtime_error with a message for the player. Created by the
// app with the path.
#pragma once

#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/ProfileLock.h"
#include "engine/prefs/SqliteError.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace pb {

class ProfileCheck;

class SqlitePreferenceStore : public PreferenceStore {
  public:
    using Reporter = std::function<void(const std::string&)>;
    // How long opening waits for another program to release the profile.
    static constexpr int kDefaultBusyWaitMs = 5000;

    // Whether the player has asked the game to stop: opening gives up waiting for the profile.
    using StopCheck = std::function<bool()>;

    SqlitePreferenceStore(const std::string& path, Reporter report,
                          int busyWaitMs = kDefaultBusyWaitMs, StopCheck stopRequested = {});
    // Tries once more to store what is still queued, and reports what could not be.
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    int getInt(const std::string& key) const override;
    void setInt(const std::string& key, int value) override;
    void setString(const std::string& key, const std::string& value) override;
    std::string getString(const std::string& key) const override;
    bool hasKey(const std::string& key) const override { return cache_.count(key) != 0; }
    std::vector<std::pair<std::string, std::string>> entries() const override;
    std::string saveProblem() const override { return problem_; }
    void flushPending() override;
    std::optional<std::string> storedValue(const std::string& key, std::string& why) const override;
    // Stores what is still queued before the game exits, waiting for another program's lock as
    // long as opening does; false (said through the reporter) when values stay unsaved.
    bool saveBeforeExit();

    // Called after every write that stored values, for file systems that need telling to make
    // them durable (the browser's, which is copied to IndexedDB). One hook for the process.
    static void setAfterWrite(std::function<void()> hook);

    // How many keys hold values that are not on disk yet.
    std::size_t unsavedCount() const { return pending_.size(); }
    const std::string& path() const { return path_; }
    // Where an unreadable file was moved on open; empty when none was.
    const std::string& movedAsideTo() const { return movedAside_; }

  protected:
    void beginBatch() override { ++batchDepth_; }
    void endBatch() override;

  private:
    using Value = std::variant<long long, std::string>;

    void checkFolder() const;
    void open(int busyWaitMs);
    void openOnce();
    void openFile();
    void close();
    void exec(const char* sql);
    void createSchema();
    void syncMainFile();
    void useExisting(const ProfileCheck& found);
    void loadCache();
    void moveAside(const std::string& reason);
    std::string openFailure(const SqliteError& error) const;
    void write(const std::string& key, const Value& value);
    // Makes the value visible to reads and queues it for the disk.
    void queue(const std::string& key, const Value& value);
    // Writes what is queued in one transaction.
    void flushQueued();
    bool flush(bool retry);
    std::optional<SqliteError> writePending();
    int upsert(const std::string& key, const Value& value);
    void report(const std::string& message) const;
    void reportUnsaved() const;

    std::string path_;
    Reporter report_;
    StopCheck stopRequested_;
    int busyWaitMs_;
    int batchDepth_ = 0;
    bool lastFailureBusy_ = false; // the last failed flush met another program's lock
    bool exitSaveDone_ = false;
    std::unique_ptr<ProfileLock> lock_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::map<std::string, Value> cache_;
    std::map<std::string, Value> pending_;
    std::string problem_;
    std::string movedAside_;
    // Keys whose stored value could not be read as it is, already reported.
    mutable std::set<std::string> noted_;
};

} // namespace pb
