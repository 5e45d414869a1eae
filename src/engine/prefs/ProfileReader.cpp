/*
 * Reads a profile's rows over a read-only SQLite connection and returns them as text pairs.
 * entries() checks the path, holds a ProfileLock for the whole call, chooses the URI by whether a
 * WAL with content lies beside the file, and opens it; read() then asks ProfileCheck what the
 * database is before it queries the table. An SqliteError from read() gets its player message from
 * failure(), while the plain runtime_errors read() throws pass through as they are.
 */
#include "engine/prefs/ProfileReader.h"

#include "engine/prefs/ProfileCheck.h"
#include "engine/prefs/ProfileLock.h"
#include "engine/prefs/SqliteError.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace pb {
namespace {

// Closes the connection however the read ends.
struct Connection {
    sqlite3* db = nullptr;
    // SQLite usually hands back a handle even when the open fails, and closing null does nothing,
    // so this covers a failed open too.
    ~Connection() { sqlite3_close_v2(db); }
};

// SQLite's busy handler for the read: waits while another program holds the profile, until the
// wait is over or a stop signal came.
struct BusyWait {
    std::chrono::steady_clock::time_point deadline;
    std::function<bool()> stopRequested;
};

int waitWhileBusy(void* state, int) {
    const auto& wait = *static_cast<const BusyWait*>(state);
    // Returning 0 makes SQLite give up and the blocked call fail as busy; 1 makes it try again.
    // With a wait of 0 ms the deadline has already passed at the first call, so it never sleeps.
    if (std::chrono::steady_clock::now() >= wait.deadline ||
        (wait.stopRequested && wait.stopRequested()))
        return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return 1;
}

std::runtime_error failure(const std::string& path, const SqliteError& e) {
    if (e.busy())
        return std::runtime_error("the profile is in use by another program: " + path);
    return std::runtime_error("cannot read the profile " + path + ": " + e.what() +
                              " (the profile is left untouched)");
}

} // namespace

std::string ProfileReader::readOnlyUri(const std::string& path, bool immutable) {
    std::string uri = "file:";
    for (const char c : std::filesystem::absolute(path).string()) {
        // Where char is signed, a byte such as 0xC3 would be negative and print as FFFFFFC3, cut
        // to %FF by the buffer. Escaping also keeps a '?' in a name from starting the query: "/a
        // b?.db" gives "file:/a%20b%3F.db?mode=ro".
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') ||
            b == '/' || b == '-' || b == '_' || b == '.' || b == '~') {
            uri += c;
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", b);
            uri += hex;
        }
    }
    return uri + (immutable ? "?mode=ro&immutable=1" : "?mode=ro");
}

std::vector<std::pair<std::string, std::string>>
ProfileReader::entries(const std::string& path, int busyWaitMs,
                       std::function<bool()> stopRequested) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec))
        throw std::runtime_error("profile path " + path + " is not a regular file");
    // Declared before the connection, so it is destroyed only after the connection has closed.
    const ProfileLock lock(path, false);
    // On failure file_size returns the largest value, which is above 0, so a missing WAL is told
    // apart only by ec.
    const bool journal = std::filesystem::file_size(path + "-wal", ec) > 0 && !ec;
    Connection c;
    const int rc = sqlite3_open_v2(readOnlyUri(path, !journal).c_str(), &c.db,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK)
        throw failure(path, SqliteError::last(c.db, rc));
    sqlite3_extended_result_codes(c.db, 1);
    BusyWait wait{std::chrono::steady_clock::now() + std::chrono::milliseconds(busyWaitMs),
                  std::move(stopRequested)};
    sqlite3_busy_handler(c.db, waitWhileBusy, &wait);
    try {
        return read(c.db, path);
    } catch (const SqliteError& e) {
        throw failure(path, e);
    }
}

std::vector<std::pair<std::string, std::string>> ProfileReader::read(sqlite3* db,
                                                                     const std::string& path) {
    const ProfileCheck found = ProfileCheck::of(db);
    if (found.kind == ProfileCheck::Kind::NotAProfile)
        throw std::runtime_error("the file " + path +
                                 " is not a ParkBay profile this game can read (" + found.reason +
                                 "); it is left as it is");
    if (found.kind == ProfileCheck::Kind::TooNew)
        throw std::runtime_error("this profile was written by a newer ParkBay (" + found.reason +
                                 "): " + path + "; it is left untouched");
    std::vector<std::pair<std::string, std::string>> out;
    if (found.kind == ProfileCheck::Kind::New)
        return out;
    sqlite3_stmt* st = nullptr;
    int rc =
        sqlite3_prepare_v2(db, "SELECT key, value FROM profile ORDER BY key", -1, &st, nullptr);
    // A failed prepare skips the loop with its code kept in rc; otherwise the loop ends on
    // SQLITE_DONE or on the step's error.
    while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        const auto* k = sqlite3_column_text(st, 0);
        const auto* v = sqlite3_column_text(st, 1);
        if (k)
            out.emplace_back(reinterpret_cast<const char*>(k),
                             v ? reinterpret_cast<const char*>(v) : "");
    }
    // Taken before the finalize, which may change the connection's error state.
    const SqliteError error = SqliteError::last(db, rc);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        throw error;
    return out;
}

} // namespace pb
