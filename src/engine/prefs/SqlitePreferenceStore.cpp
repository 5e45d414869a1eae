#include "engine/prefs/SqlitePreferenceStore.h"

#include "engine/core/BoundedFile.h"
#include "engine/prefs/ProfileCheck.h"
#include "engine/prefs/StoredInt.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace pb {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How long one write waits for another program's lock before the value stays queued.
constexpr int kWriteWaitMs = 100;

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

bool exists(const std::string& p) {
    std::error_code ec;
    return fs::exists(p, ec);
}

} // namespace

SqlitePreferenceStore::SqlitePreferenceStore(const std::string& path, Reporter report,
                                             int busyWaitMs, StopCheck stopRequested)
    : path_(path), report_(std::move(report)), stopRequested_(std::move(stopRequested)),
      busyWaitMs_(std::max(0, busyWaitMs)) {
    checkFolder();
    lock_ = std::make_unique<ProfileLock>(path_, true);
    try {
        open(busyWaitMs);
    } catch (...) {
        close();
        throw;
    }
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    // After saveBeforeExit() has waited and reported, one more quick try would say nothing new.
    if (db_ && !pending_.empty() && !exitSaveDone_ && !flush(true))
        reportUnsaved();
    close();
}

void SqlitePreferenceStore::reportUnsaved() const {
    report(std::to_string(pending_.size()) + " changed values could not be saved to " + path_ +
           ": " + problem_);
}

bool SqlitePreferenceStore::saveBeforeExit() {
    exitSaveDone_ = true;
    if (!db_ || pending_.empty())
        return true;
    // Another program's lock (a backup tool) is waited out as long as at open; a full disk or a
    // refused value will not change by waiting.
    const auto deadline = Clock::now() + milliseconds(busyWaitMs_);
    while (!flush(true)) {
        // A stop signal ends the wait too: the game must end within a second.
        if (!lastFailureBusy_ || Clock::now() >= deadline || (stopRequested_ && stopRequested_())) {
            reportUnsaved();
            return false;
        }
        std::this_thread::sleep_for(milliseconds(50));
    }
    return true;
}

void SqlitePreferenceStore::checkFolder() const {
    std::error_code ec;
    // A folder, a named pipe or a device is named as what it is.
    if (const std::string what = exists(path_) ? BoundedFile::notAFile(path_) : ""; !what.empty())
        throw std::runtime_error("profile path " + path_ + " " + what);
    const fs::path folder = fs::absolute(path_, ec).parent_path();
    if (!fs::is_directory(folder, ec))
        throw std::runtime_error("cannot open profile " + path_ + ": the folder " +
                                 folder.string() + " does not exist");
    // Checked first, so a folder or file the game may not write is never taken for a bad profile.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        throw std::runtime_error("the folder " + folder.string() + " is read-only (" +
                                 std::strerror(errno) + "), so the profile " + path_ +
                                 " cannot be saved; make the folder writable or start the "
                                 "game with --profile PATH somewhere else");
    if (exists(path_) && ::access(path_.c_str(), R_OK | W_OK) != 0)
        throw std::runtime_error("the profile " + path_ + " is read-only (" + std::strerror(errno) +
                                 "), so progress cannot be saved; make it writable or start "
                                 "the game with --profile PATH somewhere else");
}

void SqlitePreferenceStore::open(int busyWaitMs) {
    const auto deadline = Clock::now() + milliseconds(std::max(0, busyWaitMs));
    for (;;) {
        try {
            openOnce();
            return;
        } catch (const SqliteError& e) {
            close();
            cache_.clear();
            // A lock held by another program (a backup tool, an sqlite3 shell) is waited out.
            // A stop signal ends the wait at once; the caller says why the game stopped.
            if (e.busy() && Clock::now() < deadline && !(stopRequested_ && stopRequested_())) {
                std::this_thread::sleep_for(milliseconds(50));
                continue;
            }
            throw std::runtime_error(openFailure(e));
        }
    }
}

void SqlitePreferenceStore::openOnce() {
    openFile();
    ProfileCheck found = ProfileCheck::of(db_);
    if (found.kind == ProfileCheck::Kind::NotAProfile) {
        // Damage is believed only when a second open reads the file cleanly and finds the same:
        // a file is moved aside for what it holds, never for one bad read.
        close();
        openFile();
        found = ProfileCheck::of(db_);
    }
    switch (found.kind) {
    case ProfileCheck::Kind::TooNew:
        throw std::runtime_error(
            "this profile was written by a newer ParkBay (" + found.reason +
            ", this game knows format " + std::to_string(ProfileCheck::kSchemaVersion) +
            " at most): " + path_ +
            ". It is left untouched; play it with the newer game, or start this one with "
            "--profile PATH");
    case ProfileCheck::Kind::NotAProfile:
        close();
        moveAside(found.reason);
        openFile();
        createSchema();
        break;
    case ProfileCheck::Kind::New:
        createSchema();
        break;
    case ProfileCheck::Kind::Profile:
        useExisting(found);
        break;
    }
    loadCache();
}

void SqlitePreferenceStore::openFile() {
    const int rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        SqliteError error = SqliteError::last(db_, rc);
        close();
        throw error;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Short waits inside SQLite; open() retries until its own deadline.
    sqlite3_busy_timeout(db_, 100);
}

void SqlitePreferenceStore::close() {
    if (upsert_)
        sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    if (db_)
        sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqlitePreferenceStore::exec(const char* sql) {
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        return;
    SqliteError error = SqliteError::last(db_, rc);
    if (!sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw error;
}

namespace {

// WAL with full syncs: a write that returned is on disk, whatever happens next. The browser's
// file system has no shared memory for a WAL index, so there the rollback journal does it.
#ifdef __EMSCRIPTEN__
constexpr char kDurable[] = "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;";
#else
constexpr char kDurable[] = "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;";
#endif

std::function<void()>& afterWriteHook() {
    static std::function<void()> hook;
    return hook;
}

} // namespace

void SqlitePreferenceStore::setAfterWrite(std::function<void()> hook) {
    afterWriteHook() = std::move(hook);
}

void SqlitePreferenceStore::createSchema() {
    // The table and the marks that make the file ours commit together, so a kill in between
    // leaves a file that holds nothing, which the next start takes for a new profile.
    const std::string schema =
        "BEGIN IMMEDIATE;"
        "CREATE TABLE IF NOT EXISTS profile(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
        "PRAGMA application_id=" +
        std::to_string(ProfileCheck::kApplicationId) +
        "; PRAGMA user_version=" + std::to_string(ProfileCheck::kSchemaVersion) + "; COMMIT;";
#ifdef __EMSCRIPTEN__
    exec(kDurable);
    exec(schema.c_str());
#else
    // Made with full syncs, the table and the switch to WAL would cost seven syncs (a rollback
    // journal, its folder, the file, then the new WAL's header, its folder and the commit), the
    // slowest part of a first start. The file holds no value yet, so a kill or a power cut on
    // the way can lose nothing: both run unsynced and the file is synced once after them. The
    // first value stored is then the first synced commit of the WAL, which syncs what the WAL
    // holds before it.
    exec("PRAGMA synchronous=OFF;");
    exec(schema.c_str());
    exec("PRAGMA journal_mode=WAL;");
    syncMainFile();
    exec(kDurable);
#endif
}

void SqlitePreferenceStore::syncMainFile() {
    sqlite3_file* file = nullptr;
    int rc = sqlite3_file_control(db_, "main", SQLITE_FCNTL_FILE_POINTER, &file);
    if (rc == SQLITE_OK && file && file->pMethods)
        rc = file->pMethods->xSync(file, SQLITE_SYNC_FULL);
    else
        rc = SQLITE_IOERR_FSYNC;
    if (rc != SQLITE_OK)
        throw SqliteError(rc, "cannot write the new profile to disk", SqliteError::fileErrno(db_));
}

void SqlitePreferenceStore::useExisting(const ProfileCheck& found) {
    exec(kDurable);
    // Profiles from before the format was numbered are format 1.
    if (found.userVersion < ProfileCheck::kSchemaVersion)
        exec(("PRAGMA user_version=" + std::to_string(ProfileCheck::kSchemaVersion)).c_str());
}

void SqlitePreferenceStore::loadCache() {
    if (sqlite3_db_readonly(db_, "main") == 1)
        throw std::runtime_error("the profile " + path_ +
                                 " is read-only, so progress cannot be saved; start the game "
                                 "with --profile PATH somewhere else");
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM profile", -1, &st, nullptr);
    if (rc != SQLITE_OK)
        throw SqliteError::last(db_, rc);
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* k = sqlite3_column_text(st, 0);
        if (!k)
            continue;
        std::string key(reinterpret_cast<const char*>(k));
        if (sqlite3_column_type(st, 1) == SQLITE_INTEGER) {
            cache_[key] = static_cast<long long>(sqlite3_column_int64(st, 1));
        } else {
            const auto* t = sqlite3_column_text(st, 1);
            cache_[key] = std::string(t ? reinterpret_cast<const char*>(t) : "");
        }
    }
    if (rc != SQLITE_DONE) {
        SqliteError error = SqliteError::last(db_, rc);
        sqlite3_finalize(st);
        throw error;
    }
    sqlite3_finalize(st);
    const char* upsert = "INSERT INTO profile(key, value) VALUES(?1, ?2) "
                         "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
    rc = sqlite3_prepare_v2(db_, upsert, -1, &upsert_, nullptr);
    if (rc != SQLITE_OK)
        throw SqliteError::last(db_, rc);
    sqlite3_busy_timeout(db_, kWriteWaitMs);
}

void SqlitePreferenceStore::moveAside(const std::string& reason) {
    std::string aside = path_ + ".unreadable-" + timestamp();
    for (int n = 2; exists(aside); ++n)
        aside = path_ + ".unreadable-" + timestamp() + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path_, aside, ec);
    if (ec)
        throw std::runtime_error("profile " + path_ + " is not a ParkBay profile (" + reason +
                                 ") and could not be moved aside: " + ec.message());
    // The journal files belong to the old file: keep them with it.
    for (const char* suffix : {"-wal", "-shm"})
        if (exists(path_ + suffix))
            fs::rename(path_ + suffix, aside + suffix, ec);
    // The lock went with the old file; the fresh profile is locked before it is opened.
    lock_ = std::make_unique<ProfileLock>(path_, true);
    movedAside_ = aside;
    report("Profile " + path_ + " is not a ParkBay profile this game can read (" + reason +
           "); moved it to " + aside + " and started a fresh profile.");
}

std::string SqlitePreferenceStore::openFailure(const SqliteError& error) const {
    if (error.busy())
        return "the profile is in use by another program: " + path_;
    // A read the disk refused: the file may be perfectly good, so it is left as it is.
    if (const int code = error.code(); code == SQLITE_IOERR || code == SQLITE_IOERR_READ ||
                                       code == SQLITE_IOERR_SHORT_READ ||
                                       code == SQLITE_IOERR_CORRUPTFS)
        return "cannot read the profile " + path_ + ": " + error.what() +
               "; the profile is left untouched (a disk error: check the disk and start again)";
    if (error.diskFull())
        return "the disk is full, so the profile " + path_ +
               " cannot be opened; free some space and start again (the profile is left "
               "untouched)";
    return "cannot use the profile " + path_ + ": " + error.phrase() +
           " (the profile is left untouched)";
}

int SqlitePreferenceStore::getInt(const std::string& key) const {
    auto it = cache_.find(key);
    if (it == cache_.end())
        return 0;
    const long long* v = std::get_if<long long>(&it->second);
    const StoredInt read = v ? StoredInt::of(*v) : StoredInt::of(std::get<std::string>(it->second));
    // A value the game cannot use as stored (a tampered profile) is said once, and stays on disk
    // as it is until the game writes the key.
    if (!read.note.empty() && noted_.insert(key).second)
        report("The profile's " + key + " " + read.note + ".");
    return read.value;
}

std::string SqlitePreferenceStore::getString(const std::string& key) const {
    auto it = cache_.find(key);
    if (it == cache_.end())
        return {};
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string();
}

void SqlitePreferenceStore::setInt(const std::string& key, int value) {
    write(key, static_cast<long long>(value));
}

void SqlitePreferenceStore::setString(const std::string& key, const std::string& value) {
    write(key, value);
}

void SqlitePreferenceStore::write(const std::string& key, const Value& value) {
    queue(key, value);
    // Inside a batch the values wait for its end, so they reach the disk in one transaction.
    if (batchDepth_ == 0)
        flushQueued();
}

void SqlitePreferenceStore::endBatch() {
    if (batchDepth_ > 0 && --batchDepth_ == 0 && !pending_.empty())
        flushQueued();
}

void SqlitePreferenceStore::queue(const std::string& key, const Value& value) {
    cache_[key] = value;
    pending_[key] = value;
}

void SqlitePreferenceStore::flushQueued() {
    // While a problem is known each try is a quick one: the game must not stall on every write.
    flush(problem_.empty());
}

void SqlitePreferenceStore::flushPending() {
    // An open batch is stored as a whole when it ends, never part of it now.
    if (!pending_.empty() && batchDepth_ == 0)
        flush(false);
}

bool SqlitePreferenceStore::flush(bool retry) {
    sqlite3_busy_timeout(db_, retry ? kWriteWaitMs : 0);
    std::optional<SqliteError> error;
    for (int attempt = 0; attempt < (retry ? 3 : 1); ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(milliseconds(10));
        error = writePending();
        if (!error)
            break;
    }
    lastFailureBusy_ = error && error->busy();
    if (!error) {
        if (!problem_.empty())
            report("Progress is saved again to " + path_ + ".");
        problem_.clear();
        return true;
    }
    const std::string problem = "Progress cannot be saved: " + error->phrase() + ".";
    if (problem != problem_)
        report(problem + " Profile " + path_ + "; " + std::to_string(pending_.size()) +
               " changed values are kept until they can be written.");
    problem_ = problem;
    return false;
}

std::optional<SqliteError> SqlitePreferenceStore::writePending() {
    if (pending_.empty())
        return std::nullopt;
    // Several values go in one transaction: all of them are stored, or none.
    const bool batch = pending_.size() > 1;
    auto failed = [&](int rc) {
        SqliteError error = SqliteError::last(db_, rc);
        if (!sqlite3_get_autocommit(db_))
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return std::optional<SqliteError>(error);
    };
    if (batch) {
        if (const int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            rc != SQLITE_OK)
            return failed(rc);
    }
    std::vector<std::string> written;
    std::optional<SqliteError> refused;
    for (const auto& [key, value] : pending_) {
        const int rc = upsert(key, value);
        if (rc == SQLITE_DONE) {
            written.push_back(key);
        } else if ((rc & 0xff) == SQLITE_CONSTRAINT) {
            // Only this value is refused; it stays queued and the others are stored.
            refused = SqliteError::last(db_, rc);
        } else {
            return failed(rc);
        }
    }
    if (batch) {
        if (const int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr); rc != SQLITE_OK)
            return failed(rc);
    }
    for (const auto& key : written)
        pending_.erase(key);
    if (!written.empty() && afterWriteHook())
        afterWriteHook()();
    return refused;
}

int SqlitePreferenceStore::upsert(const std::string& key, const Value& value) {
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const long long* v = std::get_if<long long>(&value)) {
        sqlite3_bind_int64(upsert_, 2, *v);
    } else {
        const auto& s = std::get<std::string>(value);
        sqlite3_bind_text(upsert_, 2, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    const int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return rc;
}

std::optional<std::string> SqlitePreferenceStore::storedValue(const std::string& key,
                                                              std::string& why) const {
    why.clear();
    if (!db_) {
        why = "the profile is closed";
        return std::nullopt;
    }
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT value FROM profile WHERE key = ?1", -1, &st, nullptr);
    std::optional<std::string> out;
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW && sqlite3_column_type(st, 0) == SQLITE_INTEGER) {
            out = std::to_string(sqlite3_column_int64(st, 0));
        } else if (rc == SQLITE_ROW) {
            const auto* t = sqlite3_column_text(st, 0);
            out = std::string(t ? reinterpret_cast<const char*>(t) : "");
        }
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        why = SqliteError::last(db_, rc).phrase();
    sqlite3_finalize(st);
    return out;
}

void SqlitePreferenceStore::report(const std::string& message) const {
    if (report_)
        report_(message);
}

std::vector<std::pair<std::string, std::string>> SqlitePreferenceStore::entries() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [key, value] : cache_)
        out.emplace_back(key, std::holds_alternative<long long>(value)
                                  ? std::to_string(std::get<long long>(value))
                                  : std::get<std::string>(value));
    return out;
}

} // namespace pb
