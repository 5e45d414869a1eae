/*
 * Plays the part of an ad network with the game's own ads. pump() is its clock: advance() counts
 * down the load timers and the ad on screen, then the overlay is refreshed and the queued events
 * go to the listener. Load and show calls change state and queue events, so a caller hears the
 * outcome from a pump and not inside its own call. `showing_` allows one full-screen ad at a time;
 * opening one notes the fingers held down and suspends the game, and each path that ends one
 * resumes it. init() has to name a unit before that unit can load.
 */
#include "platform/ads/HouseAdService.h"
#include "platform/ads/HouseBannerChoice.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/services/HostServices.h"
#include "platform/LinkToast.h"
#include "platform/ads/HouseAdOverlay.h"

#include <algorithm>
#include <cmath>

namespace pb {
namespace {

// Negative, NaN and infinite times all become 0. An infinite delay therefore means no wait, not an
// endless one.
float nonNegative(float seconds) {
    return std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
}

HouseAdSettings sanitised(HouseAdSettings s) {
    // NaN is tested for first because std::clamp would let it through; infinities are clamped to 0
    // or 1.
    s.fillChance = std::isnan(s.fillChance) ? 0.0f : std::clamp(s.fillChance, 0.0f, 1.0f);
    s.loadDelaySeconds = nonNegative(s.loadDelaySeconds);
    s.interstitialMinSeconds = nonNegative(s.interstitialMinSeconds);
    s.rewardedVideoSeconds = nonNegative(s.rewardedVideoSeconds);
    s.rewardedRetrySeconds = nonNegative(s.rewardedRetrySeconds);
    s.interstitialFirstDelaySeconds = nonNegative(s.interstitialFirstDelaySeconds);
    s.interstitialIntervalSeconds = nonNegative(s.interstitialIntervalSeconds);
    s.adTapGraceSeconds = nonNegative(s.adTapGraceSeconds);
    s.interstitialQuietSeconds = nonNegative(s.interstitialQuietSeconds);
    // The list must not be empty: nextCreative() takes a remainder by its size, and
    // refreshOverlay() indexes it even when no ad is up.
    if (s.creatives.empty())
        s.creatives = HouseAdCreative::catalogue();
    return s;
}

// Sent with the reward event when a video has run to its end.
const AdPlacement kPlacement{"HouseRewardedVideo", "Coins", 1};

} // namespace

bool HouseAdService::Timer::advance(double dt) {
    if (!running)
        return false;
    left -= dt;
    // The small tolerance absorbs rounding: taking 0.1 from 1.0 ten times leaves about 1.4e-16,
    // which should count as finished and not cost another frame. The timer reports its end once
    // and then stays stopped until it is started again. A delay of 0 ends at the next advance.
    if (left > 1e-9)
        return false;
    running = false;
    return true;
}

HouseAdService::HouseAdService(Engine& engine, HouseAdSettings settings)
    : engine_(engine), settings_(sanitised(settings)), rng_(settings.seed) {}

HouseAdService::~HouseAdService() {
    // The game must not stay suspended under an ad that is going away.
    if (showing_ != Showing::None)
        suspendGame(false);
}

// A pause that arrives while suspendGame() is at work comes from the ad's own suspension and is
// ignored. Taken at face value it would set `paused_`, pump() would stop advancing, and the ad's
// wait or video would stand still.
void HouseAdService::onApplicationPause(bool paused) {
    if (!suspending_)
        paused_ = paused;
}

void HouseAdService::suspendGame(bool suspended) {
    suspending_ = true;
    // The flag must come down on a throw as well; left up, it would make the service ignore every
    // later pause of the application.
    try {
        engine_.setSuspended(suspended);
    } catch (...) {
        suspending_ = false;
        throw;
    }
    suspending_ = false;
}

std::size_t HouseAdService::nextCreative() {
    // One turn counter serves interstitials and videos, so they take alternate places in the same
    // rotation. With four creatives the picks run 0, 1, 2, 3, 0; storing `pick + 1` keeps the
    // counter from growing past the list's size.
    const std::size_t pick = turn_ % settings_.creatives.size();
    turn_ = pick + 1;
    return pick;
}

void HouseAdService::openLink(const HouseAdCreative& creative) {
    if (!creative.link.empty())
        LinkToast::open(engine_, creative.link);
}

const HouseAdCreative& HouseAdService::interstitialCreative() const {
    return settings_.creatives[interstitialAd_];
}

const HouseAdCreative& HouseAdService::videoCreative() const {
    return settings_.creatives[videoAd_];
}

const HouseAdCreative& HouseAdService::bannerCreative() const {
    return settings_.creatives[bannerAd_];
}

void HouseAdService::init(const std::string&, const std::vector<AdUnit>& units) {
    // The units of the first call stand; a second list is not merged in.
    if (initialised_) {
        engine_.log("house ads: already initialised, ignoring a second init");
        return;
    }
    initialised_ = true;
    units_ = units;
    engine_.log("house ads: initialised with " + std::to_string(units.size()) + " ad units");
    // The rewarded video loads by itself from here on. Banners and interstitials wait to be asked
    // for.
    if (hasUnit(AdUnit::RewardedVideo))
        startRewardedLoad(settings_.loadDelaySeconds);
}

bool HouseAdService::hasUnit(AdUnit unit) const {
    return initialised_ && std::find(units_.begin(), units_.end(), unit) != units_.end();
}

bool HouseAdService::drawFill() {
    switch (settings_.fill) {
    case HouseAdSettings::Fill::Always:
        return true;
    case HouseAdSettings::Fill::Never:
        return false;
    case HouseAdSettings::Fill::Random:
        break;
    }
    // 24 random bits as a fraction in [0, 1): the same draws on every standard library.
    const double draw = static_cast<double>(rng_() >> 8) / 16777216.0;
    // The draw is below 1, so a chance of 1 always fills and a chance of 0 never does. At 0.25 it
    // fills when the 24 bits are below 4194304. The fixed Always and Never settings return earlier
    // and use up no random numbers.
    return draw < settings_.fillChance;
}

// Takes the listener method as a parameter, so one function serves all the failure events. The
// error is copied into the queued event, since delivery comes after this call; the listener gets a
// pointer to that copy, good only during its callback.
void HouseAdService::emitError(void (AdListener::*event)(const AdError*), int code,
                               const char* text) {
    AdError error{code, text};
    emit([event, error](AdListener& l) { (l.*event)(&error); });
}

void HouseAdService::loadBanner(BannerSize, BannerPosition position) {
    if (!hasUnit(AdUnit::Banner)) {
        emitError(&AdListener::BannerAdLoadFailedEvent, kErrorNotInitialised,
                  "banner unit not initialised");
        return;
    }
    bannerWanted_ = true;
    bannerPosition_ = position;
    // A load under way is not restarted, though the new position still applies. Once a banner is
    // loaded, another call starts a new load and the old banner stays up meanwhile.
    if (!bannerLoad_.running)
        bannerLoad_.start(settings_.loadDelaySeconds);
    refreshOverlay();
}

// The test on `bannerWanted_` has to come before it is set: a banner that is already wanted keeps
// its ad.
void HouseAdService::displayBanner() {
    // A banner shown again (a new scene asks for it) changes its line, as a served banner
    // refreshes: an offer unlocked since it loaded is no longer on it.
    if (bannerLoaded_ && !bannerWanted_)
        pickBanner();
    bannerWanted_ = true;
    refreshOverlay();
}

void HouseAdService::pickBanner() {
    // An empty key counts as not unlocked, as does a stored value other than 1.
    const auto unlocked = [this](const std::string& key) {
        return !key.empty() && engine_.prefs().getInt(key) == 1;
    };
    const HouseBannerChoice::Taken taken{unlocked(settings_.nightUnlockedKey),
                                         unlocked(settings_.freeDrivingUnlockedKey)};
    // Banners have a turn of their own, so picking one does not move the rotation of the
    // full-screen ads.
    bannerAd_ = HouseBannerChoice::pick(settings_.creatives, taken, bannerTurn_++);
}

void HouseAdService::hideBanner() {
    // The banner stays loaded, so displayBanner() can bring it back without a load. A load still
    // running finishes, but its banner stays hidden.
    bannerWanted_ = false;
    refreshOverlay();
}

void HouseAdService::finishBannerLoad() {
    // Without a fill `bannerLoaded_` is left as it was, so an earlier banner stays available.
    if (!drawFill()) {
        emitError(&AdListener::BannerAdLoadFailedEvent, kErrorNoFill, "no fill");
        return;
    }
    bannerLoaded_ = true;
    pickBanner();
    emit([](AdListener& l) { l.BannerAdLoadedEvent(); });
}

void HouseAdService::loadInterstitial() {
    if (!hasUnit(AdUnit::Interstitial)) {
        emitError(&AdListener::InterstitialAdLoadFailedEvent, kErrorNotInitialised,
                  "interstitial unit not initialised");
        return;
    }
    // Nothing is queued in this case: the ready event was already raised or is still to come from
    // the running load.
    if (interstitialReady_ || interstitialLoad_.running)
        return;
    interstitialLoad_.start(settings_.loadDelaySeconds);
}

void HouseAdService::finishInterstitialLoad() {
    if (!drawFill()) {
        emitError(&AdListener::InterstitialAdLoadFailedEvent, kErrorNoFill, "no fill");
        return;
    }
    interstitialReady_ = true;
    emit([](AdListener& l) { l.InterstitialAdReadyEvent(); });
    // Meets a showInterstitialNow() that had to wait for the load. If a video is on screen the ad
    // stays ready, and the request stays set until an interstitial is shown.
    if (interstitialNow_ && showing_ == Showing::None)
        showInterstitial();
}

void HouseAdService::showInterstitialNow() {
    // Set before showInterstitial() is called, as heldBack() reads it to skip the pacing. If the
    // ad is ready but another is showing, loadInterstitial() finds nothing to do.
    interstitialNow_ = true;
    if (interstitialReady_ && showing_ == Showing::None)
        showInterstitial();
    else
        loadInterstitial();
}

void HouseAdService::showInterstitial() {
    if (showing_ != Showing::None) {
        emitError(&AdListener::InterstitialAdShowFailedEvent, kErrorAdShowing,
                  "another ad is on screen");
        return;
    }
    if (!interstitialReady_) {
        emitError(&AdListener::InterstitialAdShowFailedEvent, kErrorNotReady,
                  "no interstitial ready");
        return;
    }
    // An ad held back stays ready, so the caller can ask again later without loading another. The
    // code tells a running cap from the other reasons, and it is read after heldBack(), which may
    // itself start the cap through levelCompleted().
    if (const char* why = heldBack()) {
        emitError(&AdListener::InterstitialAdShowFailedEvent,
                  interstitialCap_.running ? kErrorCapped : kErrorPaced, why);
        return;
    }
    // Used up here, and nothing reloads it: the next interstitial needs another load request,
    // whereas rewarded videos reload themselves.
    interstitialReady_ = false;
    interstitialNow_ = false;
    showing_ = Showing::Interstitial;
    shownFor_ = shownBeforeFrame_ = 0.0;
    noteFingersAtShow();
    interstitialAd_ = nextCreative();
    engine_.log("house ads: interstitial shown: " + interstitialCreative().title);
    emit([](AdListener& l) { l.InterstitialAdOpenedEvent(); });
    emit([](AdListener& l) { l.InterstitialAdShowSucceededEvent(); });
    refreshOverlay();
    suspendGame(true);
}

bool HouseAdService::levelCompleted() {
    // With no key there is no win to wait for, and the first delay does not apply either.
    if (settings_.levelCompletedKey.empty())
        return true;
    if (firstWinSeen_)
        return true;
    if (engine_.prefs().getInt(settings_.levelCompletedKey) != 1)
        return false;
    // The first win (or the first look at a profile that has one) starts the clock: the first
    // interstitial comes a while into the play after it, never at the win itself.
    firstWinSeen_ = true;
    const double delay = settings_.interstitialFirstDelaySeconds;
    // The longer wait wins: with a first delay of 60, a cap with 10 seconds left is raised to 60,
    // while one with 90 left is kept.
    if (delay > 0.0 && (!interstitialCap_.running || interstitialCap_.left < delay))
        interstitialCap_.start(delay);
    return true;
}

// Returns the reason an interstitial may not show yet, or null when it may. The order matters:
// levelCompleted() can start the cap that the next test looks at.
const char* HouseAdService::heldBack() {
    if (interstitialNow_)
        return nullptr; // asked for past the pacing
    if (!levelCompleted())
        return "no level completed yet";
    if (interstitialCap_.running)
        return "the last interstitial closed too recently";
    // Touches may have come in since the last pump, so they are counted before the quiet time is
    // judged.
    noteTouches();
    if (sinceTouch_ < settings_.interstitialQuietSeconds)
        return "the player touched the screen just now";
    return nullptr;
}

void HouseAdService::noteTouches() {
    const std::uint64_t touches = engine_.input().touchCount();
    if (touches != touchesSeen_) {
        touchesSeen_ = touches;
        sinceTouch_ = 0.0;
    }
}

void HouseAdService::noteFingersAtShow() {
    shownInFrame_ = engine_.time().frameCount();
    fingersAtShow_ = engine_.input().heldPointerIds();
}

// Measured by the time shown before the latest frame, not by `shownFor_`. With a grace of 0.5 and
// a first frame of 0.6 seconds, `shownFor_` is already 0.6 but this is still 0, so a tap in that
// frame is refused.
bool HouseAdService::tapTooSoon() const {
    return showing_ != Showing::None && shownBeforeFrame_ < settings_.adTapGraceSeconds;
}

// Three grounds for refusal: the frame in which the ad opened, the grace time, and a finger held
// since before the ad. The last has no time limit; it ends when pump() sees the finger lifted.
bool HouseAdService::refusesPointer(int pointerId) const {
    // A press in the frame the ad came up began before the ad was ever drawn.
    if (engine_.time().frameCount() == shownInFrame_)
        return true;
    if (tapTooSoon())
        return true;
    return std::find(fingersAtShow_.begin(), fingersAtShow_.end(), pointerId) !=
           fingersAtShow_.end();
}

void HouseAdService::closeInterstitial() {
    // The minimum time is checked here as well as by hiding the button, so a call through close()
    // cannot cut the wait short.
    if (showing_ != Showing::Interstitial || shownFor_ < settings_.interstitialMinSeconds)
        return;
    showing_ = Showing::None;
    // The interval counts from the close, not from the opening, and an interval of 0 starts no
    // cap.
    if (settings_.interstitialIntervalSeconds > 0.0f)
        interstitialCap_.start(settings_.interstitialIntervalSeconds);
    emit([](AdListener& l) { l.InterstitialAdClosedEvent(); });
    refreshOverlay();
    suspendGame(false);
}

float HouseAdService::rewardedVideoSecondsToReady() const {
    // -1 means there is nothing to wait for: a video is already available, or no load is running.
    if (rewardedAvailable_ || !rewardedLoad_.running)
        return -1.0f;
    return static_cast<float>(std::max(rewardedLoad_.left, 0.0));
}

void HouseAdService::startRewardedLoad(double delay) {
    rewardedLoad_.start(delay);
}

void HouseAdService::finishRewardedLoad() {
    if (!drawFill()) {
        // A failed load is retried without telling the listener. Even with a retry time of 0 there
        // is one draw per advance, because the timer restarted here is not looked at again until
        // the next one.
        startRewardedLoad(settings_.rewardedRetrySeconds);
        return;
    }
    rewardedAvailable_ = true;
    emit([](AdListener& l) { l.RewardedVideoAvailabilityChangedEvent(true); });
}

void HouseAdService::showRewardedVideo() {
    if (showing_ != Showing::None) {
        emitError(&AdListener::RewardedVideoAdShowFailedEvent, kErrorAdShowing,
                  "another ad is on screen");
        return;
    }
    if (!rewardedAvailable_) {
        emitError(&AdListener::RewardedVideoAdShowFailedEvent, kErrorNotReady,
                  "no rewarded video available");
        return;
    }
    rewardedAvailable_ = false;
    showing_ = Showing::RewardedVideo;
    shownFor_ = shownBeforeFrame_ = 0.0;
    noteFingersAtShow();
    videoAd_ = nextCreative();
    emit([](AdListener& l) { l.RewardedVideoAdOpenedEvent(); });
    emit([](AdListener& l) { l.RewardedVideoAvailabilityChangedEvent(false); });
    emit([](AdListener& l) { l.RewardedVideoAdStartedEvent(); });
    refreshOverlay();
    suspendGame(true);
}

// The reward event goes out ahead of the closed event, so a listener that acts on closing already
// knows whether the reward came. closeVideo() sends the closed event alone.
void HouseAdService::finishVideo() {
    showing_ = Showing::None;
    emit([](AdListener& l) { l.RewardedVideoAdRewardedEvent(kPlacement); });
    emit([](AdListener& l) { l.RewardedVideoAdEndedEvent(); });
    emit([](AdListener& l) { l.RewardedVideoAdClosedEvent(); });
    startRewardedLoad(settings_.loadDelaySeconds);
    refreshOverlay();
    suspendGame(false);
}

void HouseAdService::closeVideo() {
    if (showing_ != Showing::RewardedVideo)
        return;
    // Closed before the end: no reward.
    showing_ = Showing::None;
    emit([](AdListener& l) { l.RewardedVideoAdClosedEvent(); });
    startRewardedLoad(settings_.loadDelaySeconds);
    refreshOverlay();
    suspendGame(false);
}

void HouseAdService::close() {
    if (showing_ == Showing::Interstitial)
        closeInterstitial();
    else if (showing_ == Showing::RewardedVideo)
        closeVideo();
}

float HouseAdService::rewardedSecondsLeft() const {
    if (showing_ != Showing::RewardedVideo)
        return 0.0f;
    return static_cast<float>(std::max(0.0, settings_.rewardedVideoSeconds - shownFor_));
}

float HouseAdService::interstitialCapSecondsLeft() const {
    return interstitialCap_.running ? static_cast<float>(std::max(0.0, interstitialCap_.left))
                                    : 0.0f;
}

GameObject* HouseAdService::closeButton() const {
    if (!overlay_)
        return nullptr;
    GameObject* button = nullptr;
    if (showing_ == Showing::Interstitial)
        button = overlay_->interstitialCloseButton();
    else if (showing_ == Showing::RewardedVideo)
        button = overlay_->videoCloseButton();
    // During an interstitial's minimum wait the button exists but is inactive, so the caller gets
    // null.
    return button && button->activeInHierarchy() ? button : nullptr;
}

void HouseAdService::advance(double dt) {
    // The load timers run even under a full-screen ad, so the next ad can become ready while one
    // is showing.
    if (bannerLoad_.advance(dt))
        finishBannerLoad();
    if (interstitialLoad_.advance(dt))
        finishInterstitialLoad();
    if (rewardedLoad_.advance(dt))
        finishRewardedLoad();
    // Added before pump() calls noteTouches(), which sets it back to 0 if there was a new touch.
    sinceTouch_ += dt;
    levelCompleted(); // a win starts the first delay at once, not at the next request
    if (showing_ == Showing::None) {
        interstitialCap_.advance(dt); // time under an ad is no play
        return;
    }
    // A tap handled after this pump may have come any time since the last one: the ad had
    // been on screen at least as long as it had then.
    shownBeforeFrame_ = shownFor_;
    shownFor_ += dt;
    // The same tolerance as in Timer::advance(), so that rounding does not hold the reward back a
    // frame. A video of 0 seconds ends at its first advance.
    if (showing_ == Showing::RewardedVideo && shownFor_ + 1e-9 >= settings_.rewardedVideoSeconds)
        finishVideo();
}

void HouseAdService::pump(float unscaledSeconds) {
    // Only the clock stops while the application is paused; touches, the overlay and waiting
    // events are still handled.
    if (!paused_)
        advance(nonNegative(unscaledSeconds));
    // After the advance: a touch fed for this frame happened after the time just counted.
    noteTouches();
    // A lifted finger is dropped from the refused ones, so a later press with the same pointer id
    // counts as a new one.
    const std::vector<int> held = engine_.input().heldPointerIds();
    std::erase_if(fingersAtShow_, [&held](int id) {
        return std::find(held.begin(), held.end(), id) == held.end();
    });
    refreshOverlay();
    // Events raised while the listener runs wait for the next pump.
    auto batch = std::move(events_);
    // A moved-from vector has no promised content, so it is emptied before listeners can add to
    // it. The listener is tested again for each event, and events with no listener are dropped.
    events_.clear();
    for (auto& event : batch)
        if (listener_)
            event(*listener_);
}

void HouseAdService::refreshOverlay() {
    HouseAdOverlay::State state;
    state.banner = bannerLoaded_ && bannerWanted_;
    state.bannerPosition = bannerPosition_;
    // These point into `settings_.creatives`, whose elements must stay where they are while the
    // overlay shows them; show() also tells creatives apart by address.
    state.bannerAd = &bannerCreative();
    state.interstitialAd = &interstitialCreative();
    state.videoAd = &videoCreative();
    state.interstitial = showing_ == Showing::Interstitial;
    // With no interstitial up this is the full wait, so the time of an earlier ad does not carry
    // over. Below zero it means the ad can be closed.
    state.interstitialCloseIn = static_cast<float>(settings_.interstitialMinSeconds -
                                                   (state.interstitial ? shownFor_ : 0.0));
    state.video = showing_ == Showing::RewardedVideo;
    // A zero length is left out to avoid dividing by it; the progress then stays at 0.
    if (state.video && settings_.rewardedVideoSeconds > 0.0f)
        state.videoProgress =
            static_cast<float>(std::min(1.0, shownFor_ / settings_.rewardedVideoSeconds));
    state.videoSecondsLeft = rewardedSecondsLeft();
    if (!overlay_) {
        if (!state.banner && !state.interstitial && !state.video)
            return;
        HouseAdOverlay::Handlers handlers;
        // The handlers capture `this`, which works because the service owns the overlay that calls
        // them.
        handlers.bannerClicked = [this] {
            emit([](AdListener& l) { l.BannerAdClickedEvent(); });
            openLink(bannerCreative());
        };
        handlers.interstitialClicked = [this] {
            // The grace time is tested again at the click, separately from the test made when the
            // button was pressed.
            if (tapTooSoon())
                return;
            emit([](AdListener& l) { l.InterstitialAdClickedEvent(); });
            openLink(interstitialCreative());
        };
        handlers.interstitialClosed = [this] { closeInterstitial(); };
        handlers.videoClosed = [this] { closeVideo(); };
        handlers.refusesPointer = [this](int pointerId) { return refusesPointer(pointerId); };
        overlay_ =
            std::make_unique<HouseAdOverlay>(engine_, settings_.sortOrder, std::move(handlers));
    }
    overlay_->update(state);
}

} // namespace pb
