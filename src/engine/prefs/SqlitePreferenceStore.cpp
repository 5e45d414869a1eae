#include "engine/prefs/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace pb {
namespace {

namespace fs = std::filesystem;

// Marks a database as a ParkBay profile ("PBay").
constexpr int kApplicationId = 0x50426179;
constexpr int kSchemaVersion = 1;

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

// Runs a statement that returns one value and gives it as text (empty on error or no row).
std::string scalar(sqlite3* db, const char* sql, int* rc = nullptr) {
    sqlite3_stmt* st = nullptr;
    std::string out;
    int code = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(st);
        if (code == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(st, 0);
            out = text ? reinterpret_cast<const char*>(text) : "";
            code = SQLITE_OK;
        } else if (code == SQLITE_DONE) {
            code = SQLITE_OK;
        }
    }
    sqlite3_finalize(st);
    if (rc)
        *rc = code;
    return out;
}

} // namespace

SqlitePreferenceStore::SqlitePreferenceStore(const std::string& path, Reporter report)
    : path_(path), report_(std::move(report)) {
    std::error_code ec;
    const bool hasContent =
        exists(path_) && fs::is_regular_file(path_, ec) && fs::file_size(path_, ec) > 0;
    if (exists(path_) && !fs::is_regular_file(path_, ec))
        throw std::runtime_error("profile path " + path_ + " is not a regular file");
    openFile();
    if (hasContent) {
        std::string reason = validate();
        if (reason.empty()) {
            loadCache();
            return;
        }
        close();
        moveAside(reason);
        openFile();
    }
    createSchema();
    loadCache();
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    close();
}

void SqlitePreferenceStore::openFile() {
    const int rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        std::string msg = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        close();
        throw std::runtime_error("cannot open profile " + path_ + ": " + msg);
    }
    sqlite3_busy_timeout(db_, 2000);
    sqlite3_extended_result_codes(db_, 1);
}

void SqlitePreferenceStore::close() {
    if (upsert_)
        sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    if (db_)
        sqlite3_close_v2(db_);
    db_ = nullptr;
}

std::string SqlitePreferenceStore::validate() {
    int rc = SQLITE_OK;
    const std::string check = scalar(db_, "PRAGMA quick_check", &rc);
    if (rc != SQLITE_OK)
        return std::string("not an SQLite database: ") + sqlite3_errstr(rc);
    if (check != "ok")
        return "damaged database: " + check;
    if (scalar(db_, "PRAGMA application_id") != std::to_string(kApplicationId))
        return "not a ParkBay profile";
    if (scalar(db_, "SELECT count(*) FROM pragma_table_info('profile') "
                    "WHERE name IN ('key','value')") != "2")
        return "profile table missing";
    // Read every row once: a damaged page shows up here rather than in the middle of a run.
    if (scalar(db_, "SELECT count(*) FROM profile", &rc).empty() || rc != SQLITE_OK)
        return "profile table unreadable";
    return {};
}

void SqlitePreferenceStore::createSchema() {
    // WAL with full syncs: a write that returned is on disk, whatever happens next.
    const std::string sql =
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
        "PRAGMA application_id=" +
        std::to_string(kApplicationId) +
        ";"
        "PRAGMA user_version=" +
        std::to_string(kSchemaVersion) +
        ";"
        "CREATE TABLE IF NOT EXISTS profile(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";
    char* err = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : "unknown error";
        sqlite3_free(err);
        throw std::runtime_error("cannot set up profile " + path_ + ": " + msg);
    }
}

void SqlitePreferenceStore::loadCache() {
    if (sqlite3_db_readonly(db_, "main") == 1)
        throw std::runtime_error("profile " + path_ + " is read-only; progress could not be saved");
    char* err = nullptr;
    sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, &err);
    sqlite3_free(err);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM profile", -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot read profile " + path_ + ": " + sqlite3_errmsg(db_));
    while (sqlite3_step(st) == SQLITE_ROW) {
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
    sqlite3_finalize(st);
    const char* upsert = "INSERT INTO profile(key, value) VALUES(?1, ?2) "
                         "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
    if (sqlite3_prepare_v2(db_, upsert, -1, &upsert_, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot prepare profile writes for " + path_ + ": " +
                                 sqlite3_errmsg(db_));
}

void SqlitePreferenceStore::moveAside(const std::string& reason) {
    std::string aside = path_ + ".unreadable-" + timestamp();
    for (int n = 2; exists(aside); ++n)
        aside = path_ + ".unreadable-" + timestamp() + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path_, aside, ec);
    if (ec)
        throw std::runtime_error("profile " + path_ + " is unreadable (" + reason +
                                 ") and could not be moved aside: " + ec.message());
    // The journal files belong to the old file: keep them with it.
    for (const char* suffix : {"-wal", "-shm"})
        if (exists(path_ + suffix))
            fs::rename(path_ + suffix, aside + suffix, ec);
    movedAside_ = aside;
    if (report_)
        report_("Profile " + path_ + " is not a readable ParkBay profile (" + reason +
                "); moved it to " + aside + " and started a fresh profile.");
}

int SqlitePreferenceStore::getInt(const std::string& key) const {
    auto it = cache_.find(key);
    if (it == cache_.end())
        return 0;
    const long long* v = std::get_if<long long>(&it->second);
    if (!v)
        return 0;
    return static_cast<int>(std::clamp<long long>(*v, INT_MIN, INT_MAX));
}

void SqlitePreferenceStore::setInt(const std::string& key, int value) {
    write(key, static_cast<long long>(value));
}

void SqlitePreferenceStore::setString(const std::string& key, const std::string& value) {
    write(key, value);
}

void SqlitePreferenceStore::write(const std::string& key, const Value& value) {
    cache_[key] = value;
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const long long* v = std::get_if<long long>(&value))
        sqlite3_bind_int64(upsert_, 2, *v);
    else {
        const auto& s = std::get<std::string>(value);
        sqlite3_bind_text(upsert_, 2, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    const int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (rc != SQLITE_DONE)
        fail("could not save \"" + key + "\": " + sqlite3_errmsg(db_));
}

void SqlitePreferenceStore::fail(const std::string& what) const {
    if (report_)
        report_("Profile " + path_ + ": " + what);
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
