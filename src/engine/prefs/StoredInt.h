// StoredInt: how a value stored under an integer key reads as an integer, whatever a tampered or
// foreign profile put there. A whole number within 32 bits reads as it is; a bigger one is
// clamped to the 32-bit range; a real number (5000.0, 12.7) or a text holding a number ("5000")
// reads as its whole part, clamped; any other text reads as 0. Everything but the first comes
// with a note for the log, so a value the game cannot use as it is never changes silently.
// Used by SqlitePreferenceStore::getInt.
#pragma once

#include <string>

namespace pb {

class StoredInt {
  public:
    static StoredInt of(long long stored);
    // A value stored as text or as a real number (which the store keeps as SQLite's text of it).
    static StoredInt of(const std::string& stored);

    int value = 0;
    // Why the value is not the one stored, for the log ("holds 5000.5, not a whole number; it is
    // read as 5000"); empty when it is.
    std::string note;
};

} // namespace pb
