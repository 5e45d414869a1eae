// AdService: the advertising mediation service as the game sees it: initialise with an app key
// and the ad units; load, display and hide a banner; interstitial ready / show / load; rewarded
// video available / show; pause forwarding. Events are queued and delivered to the listener on
// the main thread from pump(), which the owner calls once per frame. Implementations:
// HouseAdService (the desktop's own in-game ads) and the tests' scriptable fake. Created by the
// app, which hands it to the Engine to own (Engine::setAds), and handed to AdsManager by the scene
// builder; whoever holds it as a LiveRef sees it go.
#pragma once

#include "engine/core/OwnedService.h"

#include <string>
#include <vector>

namespace pb {

class AdListener;

enum class AdUnit { Banner, Interstitial, RewardedVideo };
enum class BannerSize { Standard };
enum class BannerPosition { Top, Bottom };

class AdService : public OwnedService {
  public:
    ~AdService() override = default;

    virtual void init(const std::string& appKey, const std::vector<AdUnit>& units) = 0;
    virtual void setListener(AdListener* listener) = 0;

    virtual void loadBanner(BannerSize size, BannerPosition position) = 0;
    virtual void displayBanner() = 0;
    virtual void hideBanner() = 0;

    virtual bool isInterstitialReady() = 0;
    virtual void showInterstitial() = 0;
    virtual void loadInterstitial() = 0;

    virtual bool isRewardedVideoAvailable() = 0;
    virtual void showRewardedVideo() = 0;
    // Real seconds until the rewarded video being loaded is expected to be ready, or a
    // negative number when the service cannot tell (no load under way, or no timer to go by).
    virtual float rewardedVideoSecondsToReady() const { return -1.0f; }

    virtual void onApplicationPause(bool paused) = 0;

    // Advances the service by `unscaledSeconds` of real time and delivers queued events.
    virtual void pump(float unscaledSeconds) = 0;
};

} // namespace pb
