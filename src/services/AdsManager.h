// AdsManager: the game's single advertising controller. The first copy survives scene loads and
// later copies remove themselves. It initialises the ad service with the app key, shows banners,
// interstitials and rewarded videos when scene controllers ask, forwards the pause state, and
// runs the reward dispatch when a rewarded video pays out. It pumps the service every frame with
// the real frame time and keeps doing so while a full-screen ad suspends the game. Created by
// the scene builders, which also hand it the app's AdService (owned by the Engine): it holds the
// service as a LiveRef, so it stops calling it once the service is going, and it is taken off
// the service as its listener when it is destroyed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/LiveRef.h"
#include "platform/ads/AdListener.h"
#include "platform/ads/AdListenerHandle.h"

#include <string>

namespace pb {

class AdsManager : public Component, public AdListener {
  public:
    static inline LiveRef<AdsManager> instance;
    static inline std::string appKey;

    std::string AdsKey;
    bool _isBannerAvailable = false;
    LiveRef<AdService> service; // handed over by the scene builder

    // One coin pack of the free shop: its counter key, the videos it needs and what it pays.
    struct Pack {
        const char* key;
        int threshold;
        int coins;
    };
    static const Pack kPacks[5];

    void showBannerAd();
    void hideBannerAd();
    void showInterstitialAd();
    // Holds back the interstitials asked for while `holder` lives and has not let go: the
    // opening moments of a screen (the level-complete star reveal) stay uncovered. One asked for
    // meanwhile is asked for again when the hold is let go, so the pacing judges that moment,
    // or in the frame after the holder went away first (its screen was left). A rewarded video
    // the player asks for meanwhile drops it.
    void holdInterstitials(Component& holder);
    void releaseInterstitials(const Component& holder);
    bool interstitialsHeld() const { return static_cast<bool>(interstitialHolder_); }
    void showRewardedAd();
    // Whether the service has a rewarded video ready to show now.
    bool isRewardedVideoAvailable() const;
    // Real seconds until the next rewarded video should be ready; negative when unknown.
    float rewardedVideoSecondsToReady() const;

    // The app key as it may appear in the log: enough to recognise it, never all of it.
    static std::string maskedKey(const std::string& key);

    void onCreated() override;
    void onStart() override;
    void onFrame() override;
    void onApplicationPaused(bool paused) override;
    void onDestroyed() override;

    // --- the service's events ---
    void BannerAdLoadedEvent() override;
    void BannerAdLoadFailedEvent(const AdError* error) override;
    void BannerAdClickedEvent() override;
    void BannerAdScreenPresentedEvent() override;
    void InterstitialAdClosedEvent() override;
    void RewardedVideoAdRewardedEvent(const AdPlacement& placement) override;

  private:
    void dispatchReward();
    bool initialised_ = false;
    AdListenerHandle listening_;
    LiveRef<Component> interstitialHolder_;
    bool interstitialHeld_ = false;    // a holder took the hold (it may have gone since)
    bool interstitialPending_ = false; // one was asked for while held
};

} // namespace pb
