// HouseAdOverlay: the on-screen look of the house ads, built from the engine's UI model on one
// canvas above every scene's UI and kept across scene loads: a banner strip, a full-screen
// interstitial with a close button that appears after a wait, and a full-screen rewarded video
// with a countdown, a progress bar and a close button. Each shows the house ad (creative) it is
// told to, with that ad's title, tagline and picture. It only draws what it is told through
// update() and reports taps through its handlers (the full-screen ads' buttons take no press
// from a pointer the handlers refuse; the interstitial's link opens only from its own button); it
// keeps running while the game is suspended under it. Created lazily by HouseAdService.
#pragma once

#include "engine/core/LiveRef.h"
#include "platform/ads/AdService.h"

#include <functional>
#include <string>

namespace pb {

class Engine;
class GameObject;
class HouseAdButton;
class UiImage;
class UiText;
struct HouseAdCreative;

class HouseAdOverlay {
  public:
    static constexpr float kBannerHeight = 90.0f;
    static constexpr float kBannerWidth = 728.0f;
    static constexpr const char* kLearnMore = "Learn more";

    struct Handlers {
        std::function<void()> bannerClicked;
        std::function<void()> interstitialClicked;
        std::function<void()> interstitialClosed;
        std::function<void()> videoClosed;
        // Whether the full-screen ads' buttons refuse a press by this pointer now.
        std::function<bool(int pointerId)> refusesPointer;
    };

    // What should be on screen now. The creatives must outlive the overlay's use of them.
    struct State {
        bool banner = false;
        BannerPosition bannerPosition = BannerPosition::Top;
        const HouseAdCreative* bannerAd = nullptr;
        bool interstitial = false;
        float interstitialCloseIn = 0.0f; // seconds until the close button shows; <= 0 shows it
        const HouseAdCreative* interstitialAd = nullptr;
        bool video = false;
        float videoProgress = 0.0f; // 0..1
        float videoSecondsLeft = 0.0f;
        const HouseAdCreative* videoAd = nullptr;
    };

    HouseAdOverlay(Engine& engine, int sortOrder, Handlers handlers);
    ~HouseAdOverlay();
    HouseAdOverlay(const HouseAdOverlay&) = delete;
    HouseAdOverlay& operator=(const HouseAdOverlay&) = delete;

    // Shows exactly what `state` asks for, building the objects the first time anything shows
    // (and again if something destroyed them).
    void update(const State& state);

    // The objects, or nullptr before they are built.
    GameObject* root() const { return root_.get(); }
    GameObject* banner() const { return banner_.get(); }
    GameObject* interstitial() const { return interstitial_.get(); }
    GameObject* interstitialCloseButton() const { return interstitialClose_.get(); }
    // The interstitial's "Learn more" button, the only part of it that opens the ad's link:
    // shown only for an ad with a link.
    GameObject* interstitialLearnMore() const { return interstitialCard_.learnMore.get(); }
    GameObject* video() const { return video_.get(); }
    GameObject* videoCloseButton() const { return videoClose_.get(); }
    const std::string& videoCountdownText() const;
    float videoProgressShown() const;
    // The title on the banner, the interstitial and the video ("" before they are built).
    const std::string& bannerTitle() const;
    const std::string& interstitialTitle() const;
    const std::string& videoTitle() const;

  private:
    // The parts of one ad whose text and colours come from its creative.
    struct Card {
        LiveRef<UiText> title, tagline;
        LiveRef<UiImage> tag, sky, orb, road, car, bay;
        LiveRef<GameObject> learnMore;
        const HouseAdCreative* shown = nullptr;
    };

    void build();
    GameObject& buildBanner(GameObject& parent);
    // The full-screen backdrop and the card with the ad's picture and texts; returns the card.
    GameObject& buildFullScreen(GameObject& parent, const std::string& name,
                                LiveRef<GameObject>& out, Card& look);
    GameObject& buildCloseButton(GameObject& card, const std::function<void()>& onClose);
    GameObject& buildLearnMore(GameObject& card);
    // A button of a full-screen ad, which refuses the pointers the handlers say it must.
    HouseAdButton& guardedButton(GameObject& o);
    static void show(Card& card, const HouseAdCreative* creative);

    Engine& engine_;
    int sortOrder_;
    Handlers handlers_;
    LiveRef<GameObject> root_, banner_, interstitial_, interstitialClose_, interstitialHint_;
    LiveRef<GameObject> video_, videoClose_;
    LiveRef<UiText> interstitialHintText_, videoCountdown_;
    LiveRef<UiImage> videoFill_;
    Card bannerCard_, interstitialCard_, videoCard_;
};

} // namespace pb
