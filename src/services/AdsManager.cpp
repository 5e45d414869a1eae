#include "services/AdsManager.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/UiText.h"
#include "platform/ads/AdService.h"
#include "profile/Coins.h"
#include "profile/GameConstants.h"
#include "services/RewardReceiver.h"
#include "services/RewardReceivers.h"

#include <utility>

namespace pb {

const AdsManager::Pack AdsManager::kPacks[5] = {
    {GameConstants::pack1AdsRemaining, 1, 500},    {GameConstants::pack2AdsRemaining, 2, 1200},
    {GameConstants::pack3AdsRemaining, 4, 2500},   {GameConstants::pack4AdsRemaining, 5, 3500},
    {GameConstants::pack5AdsRemaining, 20, 35000},
};

std::string AdsManager::maskedKey(const std::string& key) {
    if (key.size() <= 4)
        return std::string(key.size(), '*');
    const std::size_t shown = key.size() >= 10 ? 4 : 2;
    return key.substr(0, shown) + std::string(key.size() - shown - 2, '*') +
           key.substr(key.size() - 2);
}

void AdsManager::onCreated() {
    appKey = AdsKey;
    if (instance && instance.get() != this) {
        engine().destroy(gameObject());
        return;
    }
    instance.reset(this);
    engine().keepAcrossLoads(gameObject());
    // It pumps the ad service, so it keeps running while a full-screen ad suspends the game.
    engine().runWhileSuspended(gameObject());
}

void AdsManager::onStart() {
    if (instance.get() != this || initialised_)
        return;
    initialised_ = true;
    engine().log("ads --> Initialising the advertising service with app key " + maskedKey(appKey));
    if (!service) {
        engine().log("ads --> no advertising service: ads are off for this run");
        return;
    }
    service->init(appKey, {AdUnit::Banner, AdUnit::Interstitial, AdUnit::RewardedVideo});
    listening_.listen(*service, *this);
    service->loadInterstitial();
}

void AdsManager::onFrame() {
    if (interstitialHeld_ && !interstitialHolder_) {
        // The holder went with its scene before it let go: the player left that screen, which
        // is as good a moment as the hold's end.
        interstitialHeld_ = false;
        if (std::exchange(interstitialPending_, false))
            showInterstitialAd();
    }
    if (service && instance.get() == this)
        service->pump(engine().time().realDeltaTime()); // the game clock stops under an ad
}

void AdsManager::onApplicationPaused(bool paused) {
    if (service)
        service->onApplicationPause(paused);
}

void AdsManager::onDestroyed() {
    listening_.reset(); // no event may reach a manager that is gone
}

void AdsManager::showBannerAd() {
    if (!service)
        return;
    if (_isBannerAvailable)
        service->displayBanner();
    else
        service->loadBanner(BannerSize::Standard, BannerPosition::Top);
}

void AdsManager::hideBannerAd() {
    if (service)
        service->hideBanner();
}

void AdsManager::holdInterstitials(Component& holder) {
    interstitialHolder_.reset(&holder);
    interstitialHeld_ = true;
}

void AdsManager::releaseInterstitials(const Component& holder) {
    if (interstitialHolder_.get() != &holder)
        return;
    interstitialHolder_.reset();
    interstitialHeld_ = false;
    if (std::exchange(interstitialPending_, false))
        showInterstitialAd();
}

void AdsManager::showInterstitialAd() {
    if (!service)
        return;
    if (interstitialHolder_) {
        interstitialPending_ = true;
        service->loadInterstitial(); // so that one is ready when the hold ends
        return;
    }
    if (service->isInterstitialReady())
        service->showInterstitial();
    else
        service->loadInterstitial();
}

void AdsManager::showRewardedAd() {
    if (!service || !service->isRewardedVideoAvailable())
        return;
    // The player asked for a video: the interstitial held back for this screen is dropped, so
    // it neither comes up in the video's place nor straight after it.
    interstitialPending_ = false;
    service->showRewardedVideo();
}

bool AdsManager::isRewardedVideoAvailable() const {
    return service && service->isRewardedVideoAvailable();
}

float AdsManager::rewardedVideoSecondsToReady() const {
    return service ? service->rewardedVideoSecondsToReady() : -1.0f;
}

void AdsManager::BannerAdLoadedEvent() {
    _isBannerAvailable = true;
    engine().log("ads --> Callback: BannerAdLoadedEvent()");
}

void AdsManager::BannerAdLoadFailedEvent(const AdError* error) {
    engine().log("ads --> Callback: BannerAdLoadFailedEvent() error: " +
                 (error ? error->description : std::string()));
}

void AdsManager::BannerAdClickedEvent() {
    engine().log("ads --> Callback: BannerAdClickedEvent()");
}

void AdsManager::BannerAdScreenPresentedEvent() {
    engine().log("ads --> Callback: BannerAdScreenPresentedEvent()");
}

void AdsManager::InterstitialAdClosedEvent() {
    if (service)
        service->loadInterstitial();
}

void AdsManager::RewardedVideoAdRewardedEvent(const AdPlacement&) {
    dispatchReward();
}

void AdsManager::dispatchReward() {
    // One payout is one step: a pack's counter reset and its coins (and a doubled reward) reach
    // the disk in one transaction, so a kill can never reset the counter without paying.
    const PreferenceStore::Batch payout(engine().prefs());
    // The flags belong to the driving run that raised them; a controller of an unloaded scene is
    // never called (its registration reads empty).
    if (GameConstants::revive) {
        GameConstants::revive = false;
        if (RewardReceiver* driving = RewardReceivers::get(RewardReceivers::Role::Driving))
            driving->revive();
    }
    if (GameConstants::doubleReward) {
        GameConstants::doubleReward = false;
        if (RewardReceiver* driving = RewardReceivers::get(RewardReceivers::Role::Driving))
            driving->addLevelReward();
    }
    auto& prefs = engine().prefs();
    for (int p = 0; p < 5; ++p) {
        const Pack& pack = kPacks[p];
        // At or past the threshold: a counter that overshot (a video that did not pay) still pays.
        if (prefs.getInt(pack.key) < pack.threshold)
            continue;
        prefs.setInt(pack.key, 0);
        if (RewardReceiver* shop = RewardReceivers::get(RewardReceivers::Role::Shop)) {
            shop->addGold(pack.coins);
            if (UiText* text = shop->packRemainingText(p + 1))
                text->text = std::to_string(prefs.getInt(pack.key));
        } else {
            prefs.setInt(GameConstants::totalGold,
                         Coins::add(prefs.getInt(GameConstants::totalGold), pack.coins));
        }
    }
}

} // namespace pb
