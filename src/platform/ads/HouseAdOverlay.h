// HouseAdOverlay: the on-screen look of the house ads, built from the engine's UI model on one
// canvas above every scene's UI and kept across scene loads: a banner strip, a full-screen
// interstitial with a close button that appears after a wait, and a full-screen rewarded video
// with a countdown, a progress bar and a close button. It only draws what it is told through
// update() and reports taps through its handlers. Created lazily by HouseAdService.
#pragma once

#include "engine/core/LiveRef.h"
#include "platform/ads/AdService.h"

#include <functional>
#include <string>

namespace pb {

class Engine;
class GameObject;
class UiImage;
class UiText;

class HouseAdOverlay {
  public:
    // Plain hyphen: the bundled font covers Latin-1 only.
    static constexpr const char* kTitle = "ParkBay Pro - try the night levels!";
    static constexpr float kBannerHeight = 90.0f;

    struct Handlers {
        std::function<void()> bannerClicked;
        std::function<void()> interstitialClicked;
        std::function<void()> interstitialClosed;
        std::function<void()> videoClosed;
    };

    // What should be on screen now.
    struct State {
        bool banner = false;
        BannerPosition bannerPosition = BannerPosition::Top;
        bool interstitial = false;
        float interstitialCloseIn = 0.0f; // seconds until the close button shows; <= 0 shows it
        bool video = false;
        float videoProgress = 0.0f; // 0..1
        float videoSecondsLeft = 0.0f;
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
    GameObject* video() const { return video_.get(); }
    GameObject* videoCloseButton() const { return videoClose_.get(); }
    const std::string& videoCountdownText() const;
    float videoProgressShown() const;

  private:
    void build();
    GameObject& buildBanner(GameObject& parent);
    // The full-screen backdrop and the card with the ad's picture and texts; returns the card.
    GameObject& buildFullScreen(GameObject& parent, const std::string& name,
                                LiveRef<GameObject>& out);
    GameObject& buildCloseButton(GameObject& card, const std::function<void()>& onClose);

    Engine& engine_;
    int sortOrder_;
    Handlers handlers_;
    LiveRef<GameObject> root_, banner_, interstitial_, interstitialClose_, interstitialHint_;
    LiveRef<GameObject> video_, videoClose_;
    LiveRef<UiText> interstitialHintText_, videoCountdown_;
    LiveRef<UiImage> videoFill_;
};

} // namespace pb
