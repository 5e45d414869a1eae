// SqliteError: an SQLite call that failed, with its result code and the system error behind it,
// and what that means for the profile: not a profile at all, held by another program for now, or
// a disk that cannot take the data. Thrown by SqlitePreferenceStore while it opens a profile and
// used by it to phrase why progress cannot be saved.
#pragma once

#include <stdexcept>
#include <string>

struct sqlite3;

namespace pb {

class SqliteError : public std::runtime_error {
  public:
    SqliteError(int code, const std::string& detail, int systemErrno = 0);
    // The error of the last failed call on `db`, which returned `code`. SQLite reports a read
    // that failed with EIO as a damaged database; when the file's last read failed, the error
    // is the read error it was (SQLITE_IOERR_READ with that errno), so it is never taken for
    // damage.
    static SqliteError last(sqlite3* db, int code);
    // The errno of the last read or other system call that failed on the profile file or its
    // journal (WAL) since `db` opened them; 0 when none did.
    static int fileErrno(sqlite3* db);

    int code() const { return code_; }
    int systemErrno() const { return errno_; }
    // The file is not a database, or a damaged one: it holds no profile this game can use.
    bool notAProfile() const;
    // Another connection holds a lock; trying again later may work.
    bool busy() const;
    bool diskFull() const;
    bool readOnly() const;
    // A short phrase for the player: "the disk is full", "the profile is read-only", ...
    std::string phrase() const;

  private:
    int code_;
    int errno_;
};

} // namespace pb
