// PlayerName: makes what a player typed into a name fit to show and store: control characters
// and bytes that are not well-formed UTF-8 are dropped, and the name is cut to a number of
// characters (code points, never splitting one). Used by the main menu's name entry.
#pragma once

#include <string>

namespace pb {

class PlayerName {
  public:
    static std::string clean(const std::string& typed, int limit);
};

} // namespace pb
