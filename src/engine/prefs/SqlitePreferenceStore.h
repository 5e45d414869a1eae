// SqlitePreferenceStore: the on-disk profile, one SQLite row per key in WAL mode with full
// synchronous commits, so every write that returned survives a crash of the process (and of the
// machine). Values are cached in memory for reads. A file that is not a readable profile is moved
// aside (never overwritten or deleted) and a fresh profile is started; `report` is told why.
// Created by the app with the profile path.
#pragma once

#include "engine/prefs/PreferenceStore.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace pb {

class SqlitePreferenceStore : public PreferenceStore {
  public:
    using Reporter = std::function<void(const std::string&)>;

    // Opens (or creates) the profile at `path`. Throws std::runtime_error with a clear message when
    // the file cannot be opened or created at all (for example a folder without write access).
    SqlitePreferenceStore(const std::string& path, Reporter report);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    int getInt(const std::string& key) const override;
    void setInt(const std::string& key, int value) override;
    void setString(const std::string& key, const std::string& value) override;
    bool hasKey(const std::string& key) const override { return cache_.count(key) != 0; }
    std::vector<std::pair<std::string, std::string>> entries() const override;

    const std::string& path() const { return path_; }
    // Where an unreadable file was moved on open; empty when none was.
    const std::string& movedAsideTo() const { return movedAside_; }

  private:
    using Value = std::variant<long long, std::string>;

    // Why the open database is not a usable profile, or empty when it is.
    std::string validate();
    void openFile();
    void close();
    void createSchema();
    void loadCache();
    void moveAside(const std::string& reason);
    void write(const std::string& key, const Value& value);
    void fail(const std::string& what) const;

    std::string path_;
    Reporter report_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::map<std::string, Value> cache_;
    std::string movedAside_;
};

} // namespace pb
