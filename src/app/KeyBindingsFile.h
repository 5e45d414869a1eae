// KeyBindingsFile: the player's keys file, keys.txt in the preference folder (beside the
// profile), read at the start of a windowed run. A missing file is written with the default
// keys (through a temporary file, so a crash leaves no half file); a broken or unreadable one is
// reported to the player and the game plays with the default keys, leaving the file as it is.
// Used by App; headless runs never read the keyboard and never come here.
#pragma once

#include "engine/input/KeyBindings.h"

#include <functional>
#include <iosfwd>
#include <string>

namespace pb {

class KeyBindingsFile {
  public:
    static constexpr const char* kFileName = "keys.txt";
    using Log = std::function<void(const std::string&)>;

    // The bindings from `folder`/keys.txt, or the defaults. A file the player has to fix is
    // reported on `err` (as "parkbay: keys: PATH ...; playing with the default keys") and in
    // the log; which file was used, and a folder the defaults could not be written to, only in
    // the log.
    static KeyBindings load(const std::string& folder, std::ostream& err, const Log& log);

  private:
    // Reads at most one byte more than a keys file may hold; false with `error` when it cannot.
    static bool read(const std::string& path, std::string& text, std::string& error);
    // Writes `text` to `path` by way of a temporary file beside it renamed over it.
    static bool write(const std::string& path, const std::string& text, std::string& error);
};

} // namespace pb
