// ProfileDump: what --dump-profile prints: one `key=value` line per stored key, sorted by key,
// read without changing or creating any file (ProfileReader). Keys and values are the profile's
// own bytes, which another program may have set to anything, so each is escaped before it is
// printed: a backslash as \\, a newline as \n, a tab as \t, a carriage return as \r, any other
// control byte (and an '=' inside a key) as \xNN. No stored text can start a line of its own or
// pass for another key's value. Used by App.
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace pb {

class ProfileDump {
  public:
    // `text` escaped for one dump line; `isKey` escapes '=' too, which ends the key.
    static std::string escape(const std::string& text, bool isKey);
    static void print(const std::vector<std::pair<std::string, std::string>>& entries,
                      std::ostream& out);
    // Prints the profile at `path`; 0, or 1 with the message on `err` when it cannot be read.
    static int run(const std::string& path, int busyWaitMs, std::ostream& out, std::ostream& err);
};

} // namespace pb
