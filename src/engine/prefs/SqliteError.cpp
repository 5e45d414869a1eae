/*
 * Pairs an SQLite result code with the errno behind it and sorts the result into causes. last()
 * reads the message and errno from the connection, so it has to run before another call on that
 * connection replaces them. The predicates compare the low byte, which holds the primary code:
 * SQLITE_IOERR_READ is 266, and 266 & 0xff is 10, SQLITE_IOERR. phrase() builds on those
 * predicates.
 */
#include "engine/prefs/SqliteError.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

namespace pb {
namespace {

std::string describe(int code, const std::string& detail, int systemErrno) {
    std::string text = detail.empty() ? sqlite3_errstr(code) : detail;
    if (systemErrno != 0)
        text += std::string(" (") + std::strerror(systemErrno) + ")";
    return text;
}

} // namespace

SqliteError::SqliteError(int code, const std::string& detail, int systemErrno)
    : std::runtime_error(describe(code, detail, systemErrno)), code_(code), errno_(systemErrno) {}

int SqliteError::fileErrno(sqlite3* db) {
    if (!db)
        return 0;
    int main = 0;
    // The database file's errno wins; the journal is asked only when this one is 0 or the call
    // fails.
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_LAST_ERRNO, &main) == SQLITE_OK && main)
        return main;
    sqlite3_file* journal = nullptr;
    // The journal's file object can exist without being open, and then pMethods is null and must
    // not be called through.
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &journal) != SQLITE_OK ||
        !journal || !journal->pMethods)
        return 0;
    int fromJournal = 0;
    if (journal->pMethods->xFileControl(journal, SQLITE_FCNTL_LAST_ERRNO, &fromJournal) !=
        SQLITE_OK)
        return 0;
    return fromJournal;
}

SqliteError SqliteError::last(sqlite3* db, int code) {
    if (!db)
        return SqliteError(code, sqlite3_errstr(code));
    // With an errno found, SQLITE_CORRUPT becomes SQLITE_IOERR_READ and notAProfile() answers
    // false; with 0 the damage code stands.
    if (const int primary = code & 0xff; primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB)
        if (const int readErrno = fileErrno(db); readErrno != 0)
            return SqliteError(SQLITE_IOERR_READ, "a read of the profile failed", readErrno);
    // The system error only means something for errors that came from the file system.
    const int primary = code & 0xff;
    const bool fromDisk = primary == SQLITE_IOERR || primary == SQLITE_FULL ||
                          primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY;
    return SqliteError(code, sqlite3_errmsg(db), fromDisk ? sqlite3_system_errno(db) : 0);
}

bool SqliteError::notAProfile() const {
    const int primary = code_ & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool SqliteError::busy() const {
    const int primary = code_ & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool SqliteError::diskFull() const {
    // A full disk can also surface as a general write error, so ENOSPC or EDQUOT counts whatever
    // the code is.
    return (code_ & 0xff) == SQLITE_FULL || errno_ == ENOSPC || errno_ == EDQUOT;
}

bool SqliteError::readOnly() const {
    return (code_ & 0xff) == SQLITE_READONLY || errno_ == EROFS || errno_ == EACCES ||
           errno_ == EPERM;
}

std::string SqliteError::phrase() const {
    // The order matters: SQLITE_CANTOPEN with EACCES is phrased as read-only and SQLITE_IOERR with
    // ENOSPC as a full disk, so neither reaches its case in the switch.
    if (diskFull())
        return "the disk is full";
    if (busy())
        return "another program is holding the profile locked";
    if (readOnly())
        return "the profile is read-only";
    switch (code_ & 0xff) {
    case SQLITE_CONSTRAINT:
        return std::string("the profile refused a value: ") + what();
    case SQLITE_IOERR:
        return std::string("the disk could not be written: ") + what();
    case SQLITE_CANTOPEN:
        return std::string("the profile file cannot be opened: ") + what();
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return "the profile file is damaged";
    default:
        return what();
    }
}

} // namespace pb
