/*
 * Validates the level and car from the command line against the content's counts, then stores them
 * where the driving scene looks. check() changes nothing and apply() does not check, so a caller
 * has to run check() first and stop on a message.
 */
#include "app/DriveChoice.h"

#include "content/data/GameContent.h"
#include "engine/prefs/PreferenceStore.h"
#include "profile/GameConstants.h"

namespace pb {

DriveChoice::Counts DriveChoice::countsOf(const GameContent& content) {
    Counts counts;
    counts.dayLevels = static_cast<int>(content.levels.day.size());
    counts.nightLevels = static_cast<int>(content.levels.night.size());
    counts.cars = static_cast<int>(content.cars.size());
    return counts;
}

std::string DriveChoice::check(const RunOptions& options, const Counts& counts) {
    // Words the valid range: 12 levels counted from 1 give "from 1 to 12", 5 cars counted from 0
    // give "from 0 to 4".
    auto range = [](int count, int first) {
        return count < 1
                   ? std::string("there are none")
                   : "from " + std::to_string(first) + " to " + std::to_string(first + count - 1);
    };
    // A negative level means none was asked for, while 0 was asked for and is refused.
    if (options.level >= 0) {
        const int count = options.night ? counts.nightLevels : counts.dayLevels;
        if (options.level < 1 || options.level > count)
            return "--level " + std::to_string(options.level) + ": the " +
                   (options.night ? "night" : "day") + " levels are numbered " + range(count, 1);
    }
    if (options.car >= 0 && options.car >= counts.cars)
        return "--car " + std::to_string(options.car) + ": the cars are numbered " +
               range(counts.cars, 0);
    return {};
}

void DriveChoice::apply(const RunOptions& options, const Counts& counts, PreferenceStore& prefs) {
    GameConstants::totalLevels = counts.dayLevels;
    if (options.car >= 0)
        GameConstants::CarNo = options.car;
    if (options.free) {
        // The batch lasts until the return below, so both writes belong to it.
        const PreferenceStore::Batch together = prefs.batch();
        prefs.setInt(GameConstants::freeMode, 1);
        prefs.setInt(GameConstants::nightMode, 0);
        // Free driving wins over the rest: a level or night given with it is not stored.
        return;
    }
    // With only a car chosen, or nothing, the stored mode and level stay untouched.
    if (options.level < 0 && !options.night)
        return;
    // Night without a level starts at night level 1.
    const int level = options.level >= 0 ? options.level : 1;
    // One transaction, so a profile on disk pays one sync for the run's choice, not three.
    const PreferenceStore::Batch together = prefs.batch();
    prefs.setInt(GameConstants::freeMode, 0);
    prefs.setInt(GameConstants::nightMode, options.night ? 1 : 0);
    prefs.setInt(options.night ? GameConstants::selectedLevelNo2 : GameConstants::selectedLevelNo,
                 level);
}

} // namespace pb
