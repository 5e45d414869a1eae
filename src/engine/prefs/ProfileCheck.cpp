#include "engine/prefs/ProfileCheck.h"

#include "engine/prefs/SqliteError.h"

#include <sqlite3.h>

namespace pb {
namespace {

// Runs a statement that returns one value and gives it as text ("" for no row or NULL).
std::string text(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    std::string out;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const auto* t = sqlite3_column_text(st, 0);
            out = t ? reinterpret_cast<const char*>(t) : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    if (rc != SQLITE_OK) {
        SqliteError error = SqliteError::last(db, rc);
        sqlite3_finalize(st);
        throw error;
    }
    sqlite3_finalize(st);
    return out;
}

long long integer(sqlite3* db, const char* sql) {
    const std::string t = text(db, sql);
    return t.empty() ? 0 : std::stoll(t);
}

ProfileCheck verdict(ProfileCheck::Kind kind, std::string reason, long long version) {
    ProfileCheck out;
    out.kind = kind;
    out.reason = std::move(reason);
    out.userVersion = version;
    return out;
}

ProfileCheck examine(sqlite3* db) {
    using Kind = ProfileCheck::Kind;
    const long long appId = integer(db, "PRAGMA application_id");
    const long long version = integer(db, "PRAGMA user_version");
    const long long objects = integer(db, "SELECT count(*) FROM sqlite_schema");
    const bool ours = appId == ProfileCheck::kApplicationId;
    // An empty file, or one whose set-up transaction never committed: nothing to keep.
    if (objects == 0 && (appId == 0 || ours))
        return verdict(Kind::New, {}, version);
    if (!ours)
        return verdict(Kind::NotAProfile,
                       appId == 0 ? "it is another program's database"
                                  : "it belongs to another program (application id " +
                                        std::to_string(appId) + ")",
                       version);
    if (version > ProfileCheck::kSchemaVersion)
        return verdict(Kind::TooNew, "it has format " + std::to_string(version), version);
    const std::string check = text(db, "PRAGMA quick_check");
    if (check != "ok")
        return verdict(Kind::NotAProfile, "damaged database: " + check, version);
    const std::string type =
        text(db, "SELECT type FROM sqlite_schema WHERE name = 'profile' COLLATE NOCASE");
    if (type.empty())
        return verdict(Kind::NotAProfile, "its profile table is missing", version);
    if (type != "table")
        return verdict(Kind::NotAProfile, "its 'profile' is a " + type + ", not a table", version);
    const std::string shape =
        text(db, "SELECT (SELECT count(*) FROM pragma_table_info('profile') "
                 "WHERE name = 'key' AND pk = 1) || (SELECT count(*) FROM "
                 "pragma_table_info('profile') WHERE pk > 0) || (SELECT count(*) FROM "
                 "pragma_table_info('profile') WHERE name = 'value')");
    if (shape != "111")
        return verdict(Kind::NotAProfile,
                       "its profile table has the wrong columns (it needs 'key' as the only "
                       "primary key and a 'value')",
                       version);
    // Read every row once: a damaged page shows up here rather than in the middle of a run.
    integer(db, "SELECT count(*) FROM profile");
    return verdict(Kind::Profile, {}, version);
}

} // namespace

ProfileCheck ProfileCheck::of(sqlite3* db) {
    ProfileCheck found;
    try {
        found = examine(db);
    } catch (const SqliteError& e) {
        if (!e.notAProfile())
            throw;
        found = verdict(Kind::NotAProfile, std::string("not a readable database: ") + e.what(), 0);
    }
    // A read that failed on the way (a disk error) shows up as a damaged page or a failed
    // quick_check: that says nothing about the file, so it is the read error that is reported.
    if (found.kind == Kind::NotAProfile)
        if (const int readErrno = SqliteError::fileErrno(db); readErrno != 0)
            throw SqliteError(SQLITE_IOERR_READ, "a read of the profile failed", readErrno);
    return found;
}

} // namespace pb
