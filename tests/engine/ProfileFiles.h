// Helpers for the profile tests: a temporary folder, whole-file reads and writes, SQL run on a
// profile the way another program (the sqlite3 shell) would, and such a program holding it locked.
#pragma once

#include "support/TempDir.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <stdlib.h>

namespace pb::test {

inline std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void writeAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Runs `sql` on the database at `path` through a connection of its own; throws on an error.
inline void runSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    const std::string message = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw std::runtime_error("sql failed on " + path + ": " + message);
}

// Another program's connection holding the profile locked until release(): exclusively (nobody
// may even read it), or only for writing (a transaction that has begun to write).
class ForeignLock {
  public:
    enum class Kind { Exclusive, Writing };
    ForeignLock(const std::string& path, Kind kind) {
        sqlite3_open(path.c_str(), &db_);
        const char* sql = kind == Kind::Exclusive
                              ? "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"
                                "INSERT OR REPLACE INTO profile VALUES('Foreign', 1);"
                              : "BEGIN IMMEDIATE;";
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("cannot lock ") + path + ": " +
                                     sqlite3_errmsg(db_));
    }
    ~ForeignLock() { release(); }
    ForeignLock(const ForeignLock&) = delete;
    ForeignLock& operator=(const ForeignLock&) = delete;
    void release() {
        if (!db_)
            return;
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

  private:
    sqlite3* db_ = nullptr;
};

} // namespace pb::test
