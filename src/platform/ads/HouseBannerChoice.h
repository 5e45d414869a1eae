// HouseBannerChoice: which house ad the banner strip shows next. A banner that keeps inviting the
// player to something they already have reads as stale, so the choice skips every creative whose
// offer the player has taken up, puts an offer still open first (in the list's order: the night
// levels before free driving) and otherwise takes the general creatives (cars, rims, paints) in
// turn. Used by HouseAdService each time a banner loads; the flags come from the profile.
#pragma once

#include "platform/ads/HouseAdCreative.h"

#include <cstddef>
#include <vector>

namespace pb {

class HouseBannerChoice {
  public:
    // What the player has already unlocked of the offers a creative can make.
    struct Taken {
        bool nightLevels = false;
        bool freeDriving = false;
    };

    // The index into `creatives` (not empty) for the banner; `turn` rotates the general ones.
    static std::size_t pick(const std::vector<HouseAdCreative>& creatives, Taken taken,
                            std::size_t turn);
    // Whether the player still lacks what `creative` offers (a general creative always counts).
    static bool stillOpen(const HouseAdCreative& creative, Taken taken);
};

} // namespace pb
