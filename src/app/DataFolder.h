// DataFolder: finds the game's content folder (levels, cars, the UI font) for a run, in this
// order: $PARKBAY_DATA when set; a data/ folder beside the binary (an unpacked copy of the game);
// ../share/parkbay from the binary's folder (an installed prefix); and last the source tree's
// data/ the binary was built from (a run from the build tree). Says which rule chose the folder,
// for the log. Used by App.
#pragma once

#include <string>

namespace pb {

class DataFolder {
  public:
    // The UI's font, inside the data folder.
    static constexpr const char* kUiFontFile = "fonts/DejaVuSans-Bold.ttf";

    struct Choice {
        std::string path;
        std::string reason; // which rule chose it, e.g. "beside the binary"
    };

    // The folder for this process, from $PARKBAY_DATA, /proc/self/exe and the build settings.
    static Choice locate();
    // The same decision from given parts: `fromEnv` (null or empty when unset), the binary's
    // folder (empty when unknown) and the source tree's data folder.
    static Choice choose(const char* fromEnv, const std::string& binaryDir,
                         const std::string& sourceDataDir);
    // The folder of the running binary, empty when /proc/self/exe cannot be read.
    static std::string binaryDir();
};

} // namespace pb
