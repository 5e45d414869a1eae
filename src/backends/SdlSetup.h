// SdlSetup: what the app asks of SDL before any window opens: that SDL leave SIGINT and SIGTERM
// to the game's own stop handling, where the user's preference folder for the game is, and
// whether a keys file names keys SDL knows. Called by the app at start-up, so the app itself
// never includes SDL.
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
    // Whether SDL knows `name` as a key name ("Up", "left shift", "Keypad 8").
    static bool isKeyName(const std::string& name);
};

} // namespace pb
