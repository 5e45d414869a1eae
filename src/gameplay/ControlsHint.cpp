#include "gameplay/ControlsHint.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/UiText.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/Timer.h"
#include "profile/GameConstants.h"

namespace pb {
namespace {

// The pause panel's time scale: physics and routines all but stop, nothing breaks.
constexpr float kSlowTime = 0.0001f;

} // namespace

bool ControlsHint::dueFor(const PreferenceStore& prefs, int level) {
    if (level != 1)
        return false;
    if (prefs.getInt(GameConstants::nightMode) != 0 || prefs.getInt(GameConstants::freeMode) != 0)
        return false;
    // Any stored value but 0 counts as seen, a tampered one too: the card is a help, never a
    // wall. A player who has won a level knows the controls already.
    return prefs.getInt(GameConstants::hintShown) == 0 &&
           prefs.getInt(GameConstants::levelCompletedOnce) == 0;
}

void ControlsHint::onStart() {
    showing_ = offered && manager && panel && dueFor(engine().prefs(), manager->selectedLevelNo);
    if (!showing_)
        return;
    panel->setActive(true);
    manager->timerIsRunning = false;
    engine().time().timeScale = kSlowTime;
    // The countdown shows the level's full time while it waits, and the minimap in its corner
    // would draw over the card.
    if (Timer* timer =
            manager->timeText ? manager->timeText->gameObject().getComponent<Timer>() : nullptr)
        timer->DisplayTime(timer->timeStart);
    if (manager->miniMap)
        manager->miniMap->setActive(false);
    engine().log("controls card shown");
}

void ControlsHint::onFrame() {
    if (!showing_)
        return;
    if (engine().input().anyKeyDown())
        dismiss();
}

void ControlsHint::dismiss() {
    if (!showing_)
        return;
    showing_ = false;
    panel->setActive(false);
    engine().prefs().setInt(GameConstants::hintShown, 1);
    engine().time().timeScale = 1.0f;
    if (!manager)
        return;
    manager->timerIsRunning = true;
    if (manager->miniMap)
        manager->miniMap->setActive(true);
}

} // namespace pb
