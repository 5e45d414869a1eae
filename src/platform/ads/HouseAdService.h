// HouseAdService: the desktop's advertising service. It fills every ad unit with the game's own
// "house ads", drawn as in-game overlays (HouseAdOverlay): a banner strip, an interstitial that
// can be closed after a short wait, and a rewarded video that pays only when it plays to the
// end. Loads complete after a delay and fill always, never or at random (HouseAdSettings);
// rewarded videos are loaded by the service itself. The full-screen ads take turns through the
// settings' creatives; the banner picks its own (HouseBannerChoice), and a tap on one opens its
// link through the host services.
//
// While an interstitial or a rewarded video is on screen the game is suspended (Engine::
// setSuspended), as a phone suspends an app under a full-screen ad: the application-paused hook
// fires when it opens and again when it closes. That pause, forwarded back here by the ad
// controller, is the service's own and does not stop it; a pause of the application does.
// Interstitials are paced (HouseAdSettings): none before the player has completed a level and
// none for a first delay of play after that, none for the settings' interval of play after the
// last one closed, and none within a second of the player's last touch. A full-screen ad takes
// no tap for its first second on screen, and only its own "Learn more" button opens its link. A
// finger already on the screen when a full-screen ad comes up, or one that goes down in the frame
// it comes up (before it was ever drawn), presses nothing on the ad until it is lifted.
//
// Every timer runs on the real seconds given to pump(), so a slowed or suspended game clock
// does not slow a video; pause forwarding freezes them. Events are queued and reach the
// listener only from pump(), on the caller's (main) thread. Created by the app with the Engine,
// whose objects it uses for the overlays.
#pragma once

#include "platform/ads/AdListener.h"
#include "platform/ads/AdService.h"
#include "platform/ads/HouseAdSettings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace pb {

class Engine;
class GameObject;
class HouseAdOverlay;

class HouseAdService : public AdService {
  public:
    // Error codes carried by the failure events.
    static constexpr int kErrorNotInitialised = 508;
    static constexpr int kErrorNoFill = 509;
    static constexpr int kErrorNotReady = 520;
    static constexpr int kErrorAdShowing = 521;
    static constexpr int kErrorCapped = 522;
    static constexpr int kErrorPaced = 523; // no level completed yet, or a touch just now

    HouseAdService(Engine& engine, HouseAdSettings settings = {});
    ~HouseAdService() override;
    HouseAdService(const HouseAdService&) = delete;
    HouseAdService& operator=(const HouseAdService&) = delete;

    void init(const std::string& appKey, const std::vector<AdUnit>& units) override;
    void setListener(AdListener* listener) override { listener_ = listener; }

    void loadBanner(BannerSize size, BannerPosition position) override;
    void displayBanner() override;
    void hideBanner() override;

    // False while the pacing holds interstitials back, even with one loaded.
    bool isInterstitialReady() override { return interstitialReady_ && !heldBack(); }
    void showInterstitial() override;
    void loadInterstitial() override;
    // For play scripts and tests: the next interstitial comes past the pacing, now when one has
    // loaded, else as soon as the load it starts is ready (and fills).
    void showInterstitialNow();

    bool isRewardedVideoAvailable() override { return rewardedAvailable_; }
    void showRewardedVideo() override;
    // The time left on the load under way; a paused service still tells it.
    float rewardedVideoSecondsToReady() const override;

    void onApplicationPause(bool paused) override;
    void pump(float unscaledSeconds) override;

    // --- what is on screen, for tests and debug views ---
    const HouseAdSettings& settings() const { return settings_; }
    bool initialised() const { return initialised_; }
    bool bannerShowing() const { return bannerLoaded_ && bannerWanted_; }
    bool interstitialShowing() const { return showing_ == Showing::Interstitial; }
    bool rewardedVideoShowing() const { return showing_ == Showing::RewardedVideo; }
    // Real seconds the rewarded video on screen still has to play (0 when none is showing).
    float rewardedSecondsLeft() const;
    // Seconds of play until an interstitial may show again after the last one (0 when none is
    // being held back for that).
    float interstitialCapSecondsLeft() const;
    // Why an interstitial may not show now, or nullptr when the pacing lets one show.
    const char* heldBack();
    // The creative the interstitial, the rewarded video or the banner shows (or showed last).
    const HouseAdCreative& interstitialCreative() const;
    const HouseAdCreative& videoCreative() const;
    const HouseAdCreative& bannerCreative() const;
    // The overlay, or nullptr until the first ad has been shown.
    HouseAdOverlay* overlay() const { return overlay_.get(); }
    // The close button of the full-screen ad on screen while it can be tapped, or nullptr.
    GameObject* closeButton() const;
    // Closes the full-screen ad on screen, as its close button does; an interstitial only once
    // its wait is over.
    void close();

  private:
    enum class Showing { None, Interstitial, RewardedVideo };
    struct Timer {
        bool running = false;
        double left = 0.0;
        void start(double seconds) {
            running = true;
            left = seconds;
        }
        // Advances by `dt`; true once when it runs out.
        bool advance(double dt);
    };

    bool hasUnit(AdUnit unit) const;
    bool drawFill();
    void emit(std::function<void(AdListener&)> event) { events_.push_back(std::move(event)); }
    void emitError(void (AdListener::*event)(const AdError*), int code, const char* text);
    void advance(double dt);
    void finishBannerLoad();
    // Chooses the banner's creative from what the profile says the player has unlocked.
    void pickBanner();
    void finishInterstitialLoad();
    void finishRewardedLoad();
    void finishVideo();
    void closeInterstitial();
    void closeVideo();
    void startRewardedLoad(double delay);
    void refreshOverlay();
    // Notes a pointer down or up since the last look: the quiet time starts again.
    void noteTouches();
    // Remembers the fingers on the screen as a full-screen ad comes up.
    void noteFingersAtShow();
    bool refusesPointer(int pointerId) const;
    // Whether the full-screen ad on screen is still within its first moment, when no tap counts.
    bool tapTooSoon() const;
    // Whether the player has completed a level (always, without the settings' key); the first
    // time it finds one, it starts the first delay.
    bool levelCompleted();
    // Suspends or resumes the game for a full-screen ad, ignoring the pause it forwards back.
    void suspendGame(bool suspended);
    // Picks the next creative in turn.
    std::size_t nextCreative();
    void openLink(const HouseAdCreative& creative);

    Engine& engine_;
    HouseAdSettings settings_;
    std::mt19937 rng_;
    AdListener* listener_ = nullptr;
    std::vector<std::function<void(AdListener&)>> events_;
    std::unique_ptr<HouseAdOverlay> overlay_;

    bool initialised_ = false;
    std::vector<AdUnit> units_;
    bool paused_ = false;
    bool suspending_ = false; // the application-paused hook now firing is our own

    Timer bannerLoad_, interstitialLoad_, rewardedLoad_, interstitialCap_;
    bool bannerLoaded_ = false;
    bool bannerWanted_ = false;
    BannerPosition bannerPosition_ = BannerPosition::Top;
    bool interstitialReady_ = false;
    bool rewardedAvailable_ = false;

    Showing showing_ = Showing::None;
    double shownFor_ = 0.0;         // real seconds the full-screen ad has been on screen
    double shownBeforeFrame_ = 0.0; // the same, as it stood before the last pump's advance
    bool firstWinSeen_ = false;
    bool interstitialNow_ = false; // showInterstitialNow() waits for a load
    std::size_t turn_ = 0;         // the creative that shows next
    std::size_t bannerTurn_ = 0;   // the banner's own turn through the general creatives
    std::size_t interstitialAd_ = 0, videoAd_ = 0, bannerAd_ = 0;

    std::uint64_t touchesSeen_ = 0;
    double sinceTouch_ = 1e9;        // real seconds since the last pointer down or up
    std::uint64_t shownInFrame_ = 0; // the frame the full-screen ad came up in
    std::vector<int> fingersAtShow_; // still down since before it came up
};

} // namespace pb
