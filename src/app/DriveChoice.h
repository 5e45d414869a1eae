// DriveChoice: the level, mode and car a command line asks the driving scene to play
// (--level, --night, --free, --car). Checks them against the content's counts and writes them
// into the profile and the run values as level selection and the garage would, so the scene
// starts on them. Used by App for runs that start in the driving scene.
#pragma once

#include "app/RunOptions.h"

#include <string>

namespace pb {

class PreferenceStore;
struct GameContent;

class DriveChoice {
  public:
    struct Counts {
        int dayLevels = 0;
        int nightLevels = 0;
        int cars = 0;
    };

    // The day levels, night levels and cars of `content`.
    static Counts countsOf(const GameContent& content);
    // Empty when the choices fit the content, else which one does not and the valid range.
    static std::string check(const RunOptions& options, const Counts& counts);
    // Writes the choices: SelectedLevelNo (by day) or NightMode = 1 and SelectedLevelNo2 (by
    // night), FreeMode, and the car into GameConstants::CarNo; sets GameConstants::totalLevels
    // to the number of day levels. Choices not made are left as the profile has them.
    static void apply(const RunOptions& options, const Counts& counts, PreferenceStore& prefs);
};

} // namespace pb
