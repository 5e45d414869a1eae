// HouseAdSettings: how the desktop's own ad service behaves: whether loads fill (always, never,
// or at random from a seed), how long loads take, how long an interstitial stays before it can be
// closed, how long a rewarded video plays, how often and when interstitials may come and which
// house ads it rotates through. All times are real (unscaled) seconds. Filled by the app
// (with the game's profile key) and passed to HouseAdService's constructor; tests pick their own.
#pragma once

#include "platform/ads/HouseAdCreative.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pb {

struct HouseAdSettings {
    enum class Fill { Always, Never, Random };

    Fill fill = Fill::Always;
    float fillChance = 0.8f; // chance that a load fills, for Fill::Random
    std::uint32_t seed = 1;  // seed of the fill draws, for Fill::Random

    float loadDelaySeconds = 1.0f;       // from a load request to its ready or failed event
    float interstitialMinSeconds = 3.0f; // before the interstitial's close button shows
    // Every tap on a full-screen ad this soon after it came up was meant for what was under it
    // (the ad came up as the player reached for the game's button): it presses nothing on the
    // ad. Counted in real seconds from the frame before the tap, so a slow frame rate cannot
    // shorten it.
    float adTapGraceSeconds = 1.0f;
    float rewardedVideoSeconds = 15.0f; // how long a rewarded video plays to pay
    float rewardedRetrySeconds = 10.0f; // wait before loading again after a rewarded no-fill
    // Interstitial pacing, so that ads come where a player accepts them:
    // - from the player's first completed level (or from the start of a game whose profile has
    //   one already), none shows for this many seconds of play, counted as the interval below;
    //   with the interval this keeps a new player's first ten minutes to two interstitials at
    //   most, however the player plays (360 + 2 x 120 s plus the ads' own time is over 600 s);
    float interstitialFirstDelaySeconds = 360.0f;
    // - after an interstitial closes, none shows again for this many seconds of play: real
    //   seconds the service is pumped while no full-screen ad is on screen and the application
    //   is not paused (a slowed or frozen game clock still counts, an ad does not);
    float interstitialIntervalSeconds = 120.0f;
    // - none shows within this many real seconds of the last pointer down or up anywhere, so a
    //   tap meant for the game never lands on an ad that has just come up;
    float interstitialQuietSeconds = 1.0f;
    // - while the integer under this profile key does not read 1 (the player has not completed
    //   a level yet), none shows at all. Empty: no such condition, and no first delay either.
    std::string levelCompletedKey;
    // The profile keys that read 1 once the player has unlocked the night levels or free
    // driving: the banner then stops offering them. Empty: never counted as unlocked.
    std::string nightUnlockedKey;
    std::string freeDrivingUnlockedKey;
    int sortOrder = 1000; // canvas order of the overlays: above every scene's UI

    // The house ads, shown in turn; an empty list means the game's own catalogue.
    std::vector<HouseAdCreative> creatives = HouseAdCreative::catalogue();
};

} // namespace pb
