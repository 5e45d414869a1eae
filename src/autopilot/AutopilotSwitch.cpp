/*
 * Looks up the current driving manager on each call and works through the Autopilot on that
 * manager's object, sharing one cached reference between engaging and the gave-up query.
 */
#include "autopilot/AutopilotSwitch.h"

#include "autopilot/Autopilot.h"
#include "engine/core/Engine.h"
#include "gameplay/GamePlayManager.h"

namespace pb {
namespace {

// The driving controller: `instance` once its run has started, else the one just loaded.
GamePlayManager* manager(Engine& engine) {
    if (GamePlayManager* gm = GamePlayManager::instance.get())
        return gm;
    return engine.findComponent<GamePlayManager>();
}

} // namespace

bool AutopilotSwitch::engage() {
    GamePlayManager* gm = manager(engine_);
    if (!gm)
        return false;
    Autopilot* pilot = gm->gameObject().getComponent<Autopilot>();
    if (!pilot)
        pilot = &gm->gameObject().addComponent<Autopilot>();
    pilot_.reset(pilot);
    engaged_ = true;
    // Engaging again restarts the count even when the pilot was already there.
    frames_ = 0;
    return true;
}

const Autopilot* AutopilotSwitch::pilotOf(const GamePlayManager& gm) const {
    // Being alive is not enough: a pilot on another manager's object would answer for the wrong
    // run.
    if (const Autopilot* kept = pilot_.get(); kept && &kept->gameObject() == &gm.gameObject())
        return kept;
    Autopilot* found = gm.gameObject().getComponent<Autopilot>();
    pilot_.reset(found);
    return found;
}

bool AutopilotSwitch::gaveUp(std::string& reason) const {
    GamePlayManager* gm = manager(engine_);
    const Autopilot* pilot = gm ? pilotOf(*gm) : nullptr;
    // On this path `reason` keeps whatever the caller had in it.
    if (!pilot || !pilot->gaveUp())
        return false;
    reason = pilot->reason();
    return true;
}

} // namespace pb
