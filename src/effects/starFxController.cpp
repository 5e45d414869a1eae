#include "effects/starFxController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "gameplay/GamePlayManager.h"
#include "profile/GameConstants.h"
#include "services/AdsManager.h"
#include "services/AudioManager.h"

#include <utility>

namespace pb {

void starFxController::onCreated() {
    myStarFxController.reset(this);
}

void starFxController::onStart() {
    Reset();
}

GameObject* starFxController::star(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= starFX.size())
        return nullptr;
    return starFX[static_cast<std::size_t>(index)];
}

void starFxController::hideFirstStars() {
    // The panel always has three stars; a scene with fewer simply has less to hide.
    for (int n = 0; n < 3; ++n)
        if (GameObject* s = star(n))
            s->setActive(false);
}

void starFxController::Reset() {
    hideFirstStars();
    currentEa = 0;
    isEnd = false;
    currentDelay = delay;
    hideFirstStars();
}

void starFxController::holdAdsUntilRevealed() {
    if (AdsManager* ads = AdsManager::instance.get()) {
        ads->holdInterstitials(*this);
        holdingAds_ = true;
    }
}

void starFxController::releaseAds() {
    if (!std::exchange(holdingAds_, false))
        return;
    if (AdsManager* ads = AdsManager::instance.get())
        ads->releaseInterstitials(*this);
}

void starFxController::revealNext() {
    currentDelay = delay;
    // Without a driving-scene controller or its sound service the star still shows, silently.
    if (GamePlayManager* manager = GamePlayManager::instance.get();
        manager && manager->audioManager)
        manager->audioManager->play(GameConstants::starsSound);
    if (GameObject* s = star(currentEa))
        s->setActive(true);
    ++currentEa;
}

void starFxController::onFrame() {
    if (!isEnd) {
        currentDelay -= engine().time().deltaTime();
        if (currentDelay <= 0.0f) {
            // The reveal also ends at the end of the row, however many stars were asked for.
            const bool rowDone = currentEa >= static_cast<int>(starFX.size());
            if (currentEa >= ea || rowDone) {
                isEnd = true;
                currentEa = 0;
                currentDelay = delay;
                releaseAds();
            } else {
                revealNext();
            }
        }
    }
    if (engine().input().keyDown(Key::Down))
        Reset();
}

} // namespace pb
