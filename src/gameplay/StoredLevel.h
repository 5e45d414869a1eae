// StoredLevel: which level a stored selection ("SelectedLevelNo", or "SelectedLevelNo2" at
// night) plays. A number that names no level of the mode, from a tampered or stale profile,
// plays level 1 for this run (the profile is left alone); a timed run that finds level 0 (the
// free-driving area, stored by a fresh profile that never chose a level) plays level 1 too.
// Used by the driving scene's builder (which level to build and show) and by the driving
// controller (which level to start), so the two always agree.
#pragma once

namespace pb {

class StoredLevel {
  public:
    static constexpr int kFallback = 1;

    // True when `stored` names one of `count` levels (numbered from 1), or the free-driving
    // area (0) in free driving.
    static bool names(int stored, int count, bool free) {
        return stored >= (free ? 0 : 1) && stored <= count;
    }
    // The level a run with this stored number plays.
    static int resolve(int stored, int count, bool free) {
        return names(stored, count, free) ? stored : kFallback;
    }
};

} // namespace pb
