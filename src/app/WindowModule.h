// WindowModule: finds and opens the desktop's window stack (libparkbay-window.so, the SDL
// window and input, GL renderer, OpenAL audio and FreeType font) for a run that opens a window,
// so a headless run never loads those libraries. The module is looked for beside the game's
// binary (a build folder), then in the install folder ../lib/parkbay. The browser build has the
// stack linked in. Used by the app.
#pragma once

#include <string>
#include <vector>

namespace pb {

class WindowStack;

class WindowModule {
  public:
    static constexpr const char* kFileName = "libparkbay-window.so";
    // The folder below the binary's parent that an install keeps the module in.
    static constexpr const char* kInstallFolder = "lib/parkbay";

    // The stack, loaded once; null with the reason in `error` when the module is missing,
    // cannot be loaded or is not the game's.
    static WindowStack* open(std::string& error);
    // Where a binary in `binaryFolder` looks for the module, first choice first.
    static std::vector<std::string> places(const std::string& binaryFolder);
};

} // namespace pb
