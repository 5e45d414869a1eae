// ProfileCheck: what an open SQLite file holds, as far as the profile store cares: a
// ParkBay profile, nothing yet (a new profile, or one whose creation was cut short), something
// that is no profile of ours (another program's database, a damaged file, a wrong schema), or a
// profile written by a newer game. Errors that say nothing about the file (a lock, a disk error,
// also a failed read that SQLite took for a damaged page) are thrown as SqliteError. Made by
// SqlitePreferenceStore when it opens a profile.
#pragma once

#include <string>

struct sqlite3;

namespace pb {

class ProfileCheck {
  public:
    enum class Kind { Profile, New, NotAProfile, TooNew };

    // Marks a database as a ParkBay profile ("PBay").
    static constexpr int kApplicationId = 0x50426179;
    // The newest profile layout this game reads and writes (PRAGMA user_version).
    static constexpr int kSchemaVersion = 1;

    static ProfileCheck of(sqlite3* db);

    Kind kind = Kind::New;
    // Why the file is not a profile we can use; empty for Profile and New.
    std::string reason;
    long long userVersion = 0;
};

} // namespace pb
