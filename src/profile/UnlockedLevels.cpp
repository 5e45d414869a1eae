/*
 * Reads the highest open level from the profile, raising anything below 1 without writing it back.
 */
#include "profile/UnlockedLevels.h"

#include "engine/prefs/PreferenceStore.h"

namespace pb {

int UnlockedLevels::read(const PreferenceStore& prefs, const char* key, std::string& note) {
    // Cleared first, so a reused string holds no earlier warning after a valid read.
    note.clear();
    const int stored = prefs.getInt(key);
    if (stored >= kAlwaysOpen)
        return stored;
    note = std::string("the profile's ") + key + " holds " + std::to_string(stored) +
           ", below level 1; level 1 stays open (the stored value is left as it is)";
    return kAlwaysOpen;
}

int UnlockedLevels::read(const PreferenceStore& prefs, const char* key) {
    std::string note;
    return read(prefs, key, note);
}

} // namespace pb
