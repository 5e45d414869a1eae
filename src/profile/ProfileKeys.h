// ProfileKeys: builds the composite profile keys: a prefix of GameConstants followed by the
// decimal digits of the car index and, for rims and paints, directly by the item index, with no
// separator ("SelectedRimNo" car 3 rim 0 -> "SelectedRimNo30"), and reads a car's recorded
// choice back. Used by every scene that reads or writes ownership and choices.
#pragma once

#include <string>

namespace pb {

class PreferenceStore;

class ProfileKeys {
  public:
    // prefix + car, e.g. carKey("UnlockedCarNo", 2) == "UnlockedCarNo2".
    static std::string carKey(const char* prefix, int car);
    // prefix + car + item, e.g. itemKey("SelectedRimNo", 12, 5) == "SelectedRimNo125".
    static std::string itemKey(const char* prefix, int car, int item);
    // The first of items 0..count-1 of `car` whose `selectedPrefix` key reads 1, or item 0 when
    // none does: a car with no choice recorded wears its first rim and paint.
    static int chosenItem(const PreferenceStore& prefs, const char* selectedPrefix, int car,
                          int count);
};

} // namespace pb
