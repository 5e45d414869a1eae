// ProfileReader: reads every stored key of a profile without changing or creating any file, for
// --dump-profile. It takes the profile's lock as a playing copy does (so it never reads a profile
// halfway through another copy's run), opens the database read-only and, when no journal (WAL) is
// beside it, as immutable, so SQLite neither writes nor makes a file; a journal left by a crash
// is read as the game would read it (SQLite may rebuild its shared-memory index, never the
// profile or the journal). A missing file, a file that is no profile, a newer game's profile or
// a disk error is an error with a message: nothing is moved aside or set up. Created by the app.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace pb {

class ProfileReader {
  public:
    // Every stored key with its value as text, sorted by key. Throws std::runtime_error with a
    // message for the player when the profile cannot be read. Another program's lock is waited
    // out for up to `busyWaitMs`, or until `stopRequested` says a stop signal came.
    static std::vector<std::pair<std::string, std::string>>
    entries(const std::string& path, int busyWaitMs, std::function<bool()> stopRequested = {});

    // The SQLite URI that opens `path` read-only (immutable too when `immutable`).
    static std::string readOnlyUri(const std::string& path, bool immutable);

  private:
    static std::vector<std::pair<std::string, std::string>> read(sqlite3* db,
                                                                 const std::string& path);
};

} // namespace pb
