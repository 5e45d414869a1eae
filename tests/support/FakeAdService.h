// FakeAdService: a scriptable advertising service for tests. Records every call in order as a
// short text in `calls` ("init:KEY:banner,interstitial,rewarded", "loadBanner", "displayBanner",
// "hideBanner", "isInterstitialReady", "showInterstitial", "loadInterstitial",
// "isRewardedVideoAvailable", "showRewardedVideo", "pause:1" / "pause:0"); setListener and pump
// are plumbing and are not recorded. Readiness and availability are whatever the test sets.
// Events are queued by the test and reach the listener only from pump(), like the real service;
// an event queued while pump delivers waits for the next pump.
#pragma once

#include "platform/ads/AdListener.h"
#include "platform/ads/AdService.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace pb::test {

// The twenty events of AdListener, one value each, in the listener's order.
enum class AdEvent {
    BannerAdLoaded,
    BannerAdLoadFailed,
    BannerAdClicked,
    BannerAdScreenPresented,
    BannerAdScreenDismissed,
    BannerAdLeftApplication,
    InterstitialAdReady,
    InterstitialAdLoadFailed,
    InterstitialAdShowSucceeded,
    InterstitialAdShowFailed,
    InterstitialAdClicked,
    InterstitialAdOpened,
    InterstitialAdClosed,
    RewardedVideoAdOpened,
    RewardedVideoAdClosed,
    RewardedVideoAvailabilityChanged,
    RewardedVideoAdStarted,
    RewardedVideoAdEnded,
    RewardedVideoAdRewarded,
    RewardedVideoAdShowFailed,
};

class FakeAdService : public AdService {
  public:
    // --- what the test scripts ---
    bool interstitialReady = false;
    bool rewardedAvailable = false;
    // When set, showRewardedVideo with a video available queues a full play: opened, started,
    // rewarded, ended, closed (delivered on the next pump).
    bool payOnShow = false;
    float secondsToReady = -1.0f; // what rewardedVideoSecondsToReady answers

    // --- what the test reads ---
    std::vector<std::string> calls;
    AdListener* listener = nullptr;
    std::string appKey;
    std::vector<AdUnit> units;
    bool paused = false;
    int pumps = 0;
    BannerPosition lastBannerPosition = BannerPosition::Top;

    int count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    bool called(const std::string& call) const { return count(call) > 0; }
    std::size_t queued() const { return queue_.size(); }

    // Queues one event. `error` goes with the four failure events (nullptr when the test passes
    // none), `available` with the availability change and `placement` with the payout.
    void queue(AdEvent event, const AdError* error = nullptr, bool available = true,
               AdPlacement placement = {"DefaultRewardedVideo", "Coins", 1}) {
        const bool hasError = error != nullptr;
        const AdError err = hasError ? *error : AdError{};
        queue_.push_back([=](AdListener& l) {
            const AdError* e = hasError ? &err : nullptr;
            switch (event) {
            case AdEvent::BannerAdLoaded:
                return l.BannerAdLoadedEvent();
            case AdEvent::BannerAdLoadFailed:
                return l.BannerAdLoadFailedEvent(e);
            case AdEvent::BannerAdClicked:
                return l.BannerAdClickedEvent();
            case AdEvent::BannerAdScreenPresented:
                return l.BannerAdScreenPresentedEvent();
            case AdEvent::BannerAdScreenDismissed:
                return l.BannerAdScreenDismissedEvent();
            case AdEvent::BannerAdLeftApplication:
                return l.BannerAdLeftApplicationEvent();
            case AdEvent::InterstitialAdReady:
                return l.InterstitialAdReadyEvent();
            case AdEvent::InterstitialAdLoadFailed:
                return l.InterstitialAdLoadFailedEvent(e);
            case AdEvent::InterstitialAdShowSucceeded:
                return l.InterstitialAdShowSucceededEvent();
            case AdEvent::InterstitialAdShowFailed:
                return l.InterstitialAdShowFailedEvent(e);
            case AdEvent::InterstitialAdClicked:
                return l.InterstitialAdClickedEvent();
            case AdEvent::InterstitialAdOpened:
                return l.InterstitialAdOpenedEvent();
            case AdEvent::InterstitialAdClosed:
                return l.InterstitialAdClosedEvent();
            case AdEvent::RewardedVideoAdOpened:
                return l.RewardedVideoAdOpenedEvent();
            case AdEvent::RewardedVideoAdClosed:
                return l.RewardedVideoAdClosedEvent();
            case AdEvent::RewardedVideoAvailabilityChanged:
                return l.RewardedVideoAvailabilityChangedEvent(available);
            case AdEvent::RewardedVideoAdStarted:
                return l.RewardedVideoAdStartedEvent();
            case AdEvent::RewardedVideoAdEnded:
                return l.RewardedVideoAdEndedEvent();
            case AdEvent::RewardedVideoAdRewarded:
                return l.RewardedVideoAdRewardedEvent(placement);
            case AdEvent::RewardedVideoAdShowFailed:
                return l.RewardedVideoAdShowFailedEvent(e);
            }
        });
    }
    void queueError(AdEvent event, AdError error) { queue(event, &error); }
    void queueAvailability(bool available) {
        queue(AdEvent::RewardedVideoAvailabilityChanged, nullptr, available);
    }
    void queueRewarded(AdPlacement placement = {"DefaultRewardedVideo", "Coins", 1}) {
        queue(AdEvent::RewardedVideoAdRewarded, nullptr, true, std::move(placement));
    }
    // Queues anything else the test wants to run against the listener.
    void queueCall(std::function<void(AdListener&)> fn) { queue_.push_back(std::move(fn)); }

    // --- AdService ---
    void init(const std::string& key, const std::vector<AdUnit>& adUnits) override {
        appKey = key;
        units = adUnits;
        std::string names;
        for (AdUnit u : adUnits) {
            if (!names.empty())
                names += ",";
            names += u == AdUnit::Banner         ? "banner"
                     : u == AdUnit::Interstitial ? "interstitial"
                                                 : "rewarded";
        }
        calls.push_back("init:" + key + ":" + names);
    }
    void setListener(AdListener* l) override { listener = l; }
    void loadBanner(BannerSize, BannerPosition position) override {
        lastBannerPosition = position;
        calls.push_back("loadBanner");
    }
    void displayBanner() override { calls.push_back("displayBanner"); }
    void hideBanner() override { calls.push_back("hideBanner"); }
    bool isInterstitialReady() override {
        calls.push_back("isInterstitialReady");
        return interstitialReady;
    }
    void showInterstitial() override { calls.push_back("showInterstitial"); }
    void loadInterstitial() override { calls.push_back("loadInterstitial"); }
    bool isRewardedVideoAvailable() override {
        calls.push_back("isRewardedVideoAvailable");
        return rewardedAvailable;
    }
    float rewardedVideoSecondsToReady() const override { return secondsToReady; }
    void showRewardedVideo() override {
        calls.push_back("showRewardedVideo");
        if (!payOnShow || !rewardedAvailable)
            return;
        for (AdEvent e : {AdEvent::RewardedVideoAdOpened, AdEvent::RewardedVideoAdStarted,
                          AdEvent::RewardedVideoAdRewarded, AdEvent::RewardedVideoAdEnded,
                          AdEvent::RewardedVideoAdClosed})
            queue(e);
    }
    void onApplicationPause(bool p) override {
        paused = p;
        calls.push_back(p ? "pause:1" : "pause:0");
    }
    void pump(float) override {
        ++pumps;
        auto batch = std::move(queue_);
        queue_.clear();
        if (!listener)
            return;
        for (auto& fn : batch)
            fn(*listener);
    }

  private:
    std::vector<std::function<void(AdListener&)>> queue_;
};

} // namespace pb::test
