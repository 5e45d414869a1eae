/*
 * Works in two passes over the list: the first returns at an unlockable offer still open, the
 * second gathers the general creatives to rotate through.
 */
#include "platform/ads/HouseBannerChoice.h"

namespace pb {

bool HouseBannerChoice::stillOpen(const HouseAdCreative& creative, Taken taken) {
    switch (creative.offer) {
    case HouseAdCreative::Offer::NightLevels:
        return !taken.nightLevels;
    case HouseAdCreative::Offer::FreeDriving:
        return !taken.freeDriving;
    case HouseAdCreative::Offer::General:
        break;
    }
    return true;
}

std::size_t HouseBannerChoice::pick(const std::vector<HouseAdCreative>& creatives, Taken taken,
                                    std::size_t turn) {
    // The turn plays no part here, so the same offer keeps winning until its flag is set.
    for (std::size_t i = 0; i < creatives.size(); ++i)
        if (creatives[i].offer != HouseAdCreative::Offer::General && stillOpen(creatives[i], taken))
            return i;
    std::vector<std::size_t> general;
    for (std::size_t i = 0; i < creatives.size(); ++i)
        if (creatives[i].offer == HouseAdCreative::Offer::General)
            general.push_back(i);
    // Every offer taken and no general creative: the list in turn, rather than no banner.
    if (general.empty())
        return creatives.empty() ? 0 : turn % creatives.size();
    // With general creatives at 2, 3 and 5, turn 4 gives 4 % 3 = 1, so index 3.
    return general[turn % general.size()];
}

} // namespace pb
