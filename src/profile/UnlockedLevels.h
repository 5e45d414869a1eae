// UnlockedLevels: how far the player may play, from "UnlockedLevelNo" (day) or "UnlockedLevelNo2"
// (night). Level 1 is always open: a stored number below 1 (a tampered profile) reads as 1, with
// a log line, and the profile keeps what it holds until the player unlocks the next level, which
// then stores 2. Used by level selection (the level locks) and the driving scene (the unlock on
// completion), so the two agree.
#pragma once

#include <string>

namespace pb {

class PreferenceStore;

class UnlockedLevels {
  public:
    static constexpr int kAlwaysOpen = 1;

    // The highest level open under `key`; `note` is set to a log line when the stored number
    // was below 1.
    static int read(const PreferenceStore& prefs, const char* key, std::string& note);
    static int read(const PreferenceStore& prefs, const char* key);
};

} // namespace pb
