/*
 * Counts timeStart down each frame while GamePlayManager's timerIsRunning is set, and passes what
 * is left to DisplayTime() for the manager's fields and the text. At zero the freeMode preference
 * decides between failing the run and starting another 30 seconds.
 */
#include "gameplay/Timer.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/UiText.h"
#include "gameplay/GamePlayManager.h"
#include "profile/GameConstants.h"
#include "services/AdsManager.h"

#include <cmath>
#include <cstdio>

namespace pb {

// Both parts are rounded down: 59.9 gives "00 : 59", and the last second reads "00 : 00" while
// time still remains.
std::string Timer::format(float t) {
    const double minutes = std::floor(t / 60.0);
    const double seconds = std::floor(std::fmod(static_cast<double>(t), 60.0));
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02.0f : %02.0f", minutes, seconds);
    return buf;
}

void Timer::DisplayTime(float t) {
    if (GamePlayManager* gm = GamePlayManager::instance.get()) {
        gm->minutes = std::floor(t / 60.0f);
        gm->seconds = static_cast<float>(std::floor(std::fmod(static_cast<double>(t), 60.0)));
    }
    if (auto* text = gameObject().getComponent<UiText>())
        text->text = format(t);
}

void Timer::onFrame() {
    GamePlayManager* gm = GamePlayManager::instance.get();
    if (!gm || !gm->timerIsRunning || !(timeStart > 0.0f))
        return;
    timeStart -= engine().time().deltaTime();
    if (timeStart > 0.0f) {
        DisplayTime(timeStart);
        return;
    }
    DisplayTime(0.0f);
    // Cleared for both outcomes; free driving sets it again once the countdown is refilled and the
    // ad requested.
    gm->timerIsRunning = false;
    if (engine().prefs().getInt(GameConstants::freeMode) == 0) {
        timeStart = 0.0f;
        gm->failCause = FailCause::TimeUp;
        gm->NoButtonOfWatchVideoToRevivePanelClicked();
        return;
    }
    timeStart = 30.0f;
    engine().log("Interstitialllllllllllllllllllllllllllllll");
    if (AdsManager::instance)
        AdsManager::instance->showInterstitialAd();
    gm->timerIsRunning = true;
}

} // namespace pb
