/*
 * Runs the changing parts of the demo lot. apply is the one place that turns night_ into camera
 * look, lights and caption; it runs at start and after each switch, while onFrame updates the
 * gauges, sign and coin count and may trigger a switch. Scene pointers that were left null are
 * skipped.
 */
#include "content/DemoShowcase.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "platform/Minimap.h"
#include "profile/GameConstants.h"
#include "services/AudioManager.h"

#include <algorithm>
#include <cmath>

namespace pb {

void DemoShowcase::onStart() {
    if (minimap && minimapTarget)
        minimap->addMarker(*minimapTarget, "marker");
    apply();
    // The lot is where a run comes back to: the menus' music plays here.
    if (AudioManager* audio = AudioManager::instance.get()) {
        audio->stop(GameConstants::gamePlaySound);
        audio->play(GameConstants::overAllSound);
    }
}

void DemoShowcase::toggleNight() {
    night_ = !night_;
    sinceSwitch_ = 0.0f;
    apply();
}

void DemoShowcase::drive() {
    PreferenceStore& prefs = engine().prefs();
    // Only a missing key gets 1, so progress already stored is kept.
    for (const char* key : {GameConstants::unlockedLevelNo, GameConstants::unlockedLevelNo2})
        if (!prefs.hasKey(key))
            prefs.setInt(key, 1);
    prefs.setInt(GameConstants::freeMode, 0);
    prefs.setInt(GameConstants::nightMode, night_ ? 1 : 0);
    const char* selected =
        night_ ? GameConstants::selectedLevelNo2 : GameConstants::selectedLevelNo;
    const char* unlocked =
        night_ ? GameConstants::unlockedLevelNo2 : GameConstants::unlockedLevelNo;
    // A stored value below 1 is raised to 1, while 7 stays 7.
    prefs.setInt(selected, std::max(1, prefs.getInt(unlocked)));
    // The choices are stored before loading, and a failed load leaves them stored and the music
    // unchanged.
    if (!engine().scenes().load("GamePlay")) {
        engine().log("the driving scene is not available");
        return;
    }
    if (AudioManager* audio = AudioManager::instance.get()) {
        audio->stop(GameConstants::overAllSound);
        audio->play(GameConstants::gamePlaySound);
    }
}

void DemoShowcase::apply() {
    if (camera)
        camera->nightLook = night_;
    if (sun)
        sun->intensity = night_ ? 0.35f : 1.0f;
    for (Light* l : headlights)
        if (l)
            l->setEnabled(night_);
    if (caption)
        caption->text = night_ ? "Night look" : "Day look";
}

void DemoShowcase::onFrame() {
    if (coins)
        coins->text = std::to_string(engine().prefs().getInt(GameConstants::totalGold));
    const float dt = engine().time().deltaTime();
    clock_ += dt;
    sinceSwitch_ += dt;
    // The sine is mapped from -1..1 to 0..1, a cycle takes about 7.9 seconds, and 1.3 per index
    // sets the gauges out of step.
    for (std::size_t i = 0; i < gauges.size(); ++i)
        if (gauges[i])
            gauges[i]->setFillAmount(0.5f + 0.5f * std::sin(clock_ * 0.8f + 1.3f * i));
    if (spinner)
        spinner->transform().rotateWorld({0.0f, 1.0f, 0.0f}, 40.0f * dt);
    // toggleNight clears sinceSwitch_, so a click also restarts this countdown.
    if (autoSwitchSeconds > 0.0f && sinceSwitch_ >= autoSwitchSeconds)
        toggleNight();
}

} // namespace pb
