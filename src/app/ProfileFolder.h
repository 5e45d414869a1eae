// ProfileFolder: the user's folder for the game's profile, made when missing: on the desktop
// $XDG_DATA_HOME/ParkBay/ParkBay/ (else ~/.local/share/ParkBay/ParkBay/), made by the game itself
// so a headless run needs no SDL; in the browser SDL's preference folder, which the page keeps
// in IndexedDB. Used by the app when no --profile is given.
#pragma once

#include <string>

namespace pb {

class ProfileFolder {
  public:
    // The folder (made when missing, only the user may enter what is made), ending in '/';
    // empty with the reason in `error` when it cannot be had.
    static std::string make(std::string& error);
};

} // namespace pb
