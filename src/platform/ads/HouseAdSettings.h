// HouseAdSettings: how the desktop's own ad service behaves: whether loads fill (always, never,
// or at random from a seed), how long loads take, how long an interstitial stays before it can be
// closed, how long a rewarded video plays, how often interstitials may come and which house ads
// it rotates through. All times are real (unscaled) seconds. Filled by the app from its options
// and passed to HouseAdService's constructor; tests pick their own.
#pragma once

#include "platform/ads/HouseAdCreative.h"

#include <cstdint>
#include <vector>

namespace pb {

struct HouseAdSettings {
    enum class Fill { Always, Never, Random };

    Fill fill = Fill::Always;
    float fillChance = 0.8f; // chance that a load fills, for Fill::Random
    std::uint32_t seed = 1;  // seed of the fill draws, for Fill::Random

    float loadDelaySeconds = 1.0f;       // from a load request to its ready or failed event
    float interstitialMinSeconds = 3.0f; // before the interstitial's close button shows
    // A tap on the interstitial this soon after it shows was meant for what was under it (the
    // ad came up under the player's finger): it is swallowed instead of opening the ad's link.
    float interstitialTapGraceSeconds = 1.0f;
    float rewardedVideoSeconds = 15.0f; // how long a rewarded video plays to pay
    float rewardedRetrySeconds = 10.0f; // wait before loading again after a rewarded no-fill
    // After an interstitial closes, none is ready again for this long, as mediation services cap
    // how often a player sees one. Real seconds the service is pumped, not paused.
    float interstitialIntervalSeconds = 60.0f;
    int sortOrder = 1000; // canvas order of the overlays: above every scene's UI

    // The house ads, shown in turn; an empty list means the game's own catalogue.
    std::vector<HouseAdCreative> creatives = HouseAdCreative::catalogue();
};

} // namespace pb
