// SdlSetup: what is asked of SDL before any window opens: that SDL leave SIGINT and SIGTERM to
// the game's own stop handling (called by the window stack as it starts), and where the user's
// preference folder for the game is (the browser's, for the app's ProfileFolder).
#pragma once

#include <string>

namespace pb {

class SdlSetup {
  public:
    // Keeps SDL from turning SIGINT and SIGTERM into a quit event that only a window loop reads.
    static void leaveStopSignalsToTheGame();
    // The game's preference folder (made when missing), ending in '/'; empty with the reason in
    // `error` when it cannot be made.
    static std::string preferenceFolder(std::string& error);
};

} // namespace pb
