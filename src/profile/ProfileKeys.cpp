/*
 * Joins a prefix and decimal indexes into profile keys, and probes those keys for a car's recorded
 * choice.
 */
#include "profile/ProfileKeys.h"

#include "engine/prefs/PreferenceStore.h"

namespace pb {

std::string ProfileKeys::carKey(const char* prefix, int car) {
    return prefix + std::to_string(car);
}

std::string ProfileKeys::itemKey(const char* prefix, int car, int item) {
    return prefix + std::to_string(car) + std::to_string(item);
}

int ProfileKeys::chosenItem(const PreferenceStore& prefs, const char* selectedPrefix, int car,
                            int count) {
    // The lowest index wins when several keys read 1; a count of 0 skips the loop.
    for (int i = 0; i < count; ++i)
        if (prefs.getInt(itemKey(selectedPrefix, car, i)) == 1)
            return i;
    return 0;
}

} // namespace pb
