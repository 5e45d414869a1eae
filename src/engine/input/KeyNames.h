// KeyNames: the names a keys file may give a key, the same names the desktop's input (SDL)
// resolves: any single printable character ("w", "1", "ä") and the named keys ("Up",
// "Left Shift", "Keypad 8"), in any case. Kept here as a table of our own so reading a keys file
// needs no window library. Used by the keys file's reader.
#pragma once

#include <string>

namespace pb {

class KeyNames {
  public:
    static bool isKeyName(const std::string& name);
};

} // namespace pb
