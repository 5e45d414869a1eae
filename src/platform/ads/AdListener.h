// AdListener: receives the advertising service's twenty events, always on the main thread (the
// service queues them and delivers them from AdService::pump). AdsManager implements it.
#pragma once

#include <string>

namespace pb {

struct AdError {
    int code = 0;
    std::string description;
};

struct AdPlacement {
    std::string name;
    std::string rewardName;
    int rewardAmount = 0;
};

class AdListener {
  public:
    virtual ~AdListener() = default;
    // Banner
    virtual void BannerAdLoadedEvent() {}
    virtual void BannerAdLoadFailedEvent(const AdError*) {}
    virtual void BannerAdClickedEvent() {}
    virtual void BannerAdScreenPresentedEvent() {}
    virtual void BannerAdScreenDismissedEvent() {}
    virtual void BannerAdLeftApplicationEvent() {}
    // Interstitial
    virtual void InterstitialAdReadyEvent() {}
    virtual void InterstitialAdLoadFailedEvent(const AdError*) {}
    virtual void InterstitialAdShowSucceededEvent() {}
    virtual void InterstitialAdShowFailedEvent(const AdError*) {}
    virtual void InterstitialAdClickedEvent() {}
    virtual void InterstitialAdOpenedEvent() {}
    virtual void InterstitialAdClosedEvent() {}
    // Rewarded video
    virtual void RewardedVideoAdOpenedEvent() {}
    virtual void RewardedVideoAdClosedEvent() {}
    virtual void RewardedVideoAvailabilityChangedEvent(bool) {}
    virtual void RewardedVideoAdStartedEvent() {}
    virtual void RewardedVideoAdEndedEvent() {}
    virtual void RewardedVideoAdRewardedEvent(const AdPlacement&) {}
    virtual void RewardedVideoAdShowFailedEvent(const AdError*) {}
};

} // namespace pb
