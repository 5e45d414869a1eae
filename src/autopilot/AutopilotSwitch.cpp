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
    if (!gm->gameObject().getComponent<Autopilot>())
        gm->gameObject().addComponent<Autopilot>();
    engaged_ = true;
    frames_ = 0;
    return true;
}

bool AutopilotSwitch::gaveUp(std::string& reason) const {
    GamePlayManager* gm = manager(engine_);
    const Autopilot* pilot = gm ? gm->gameObject().getComponent<Autopilot>() : nullptr;
    if (!pilot || !pilot->gaveUp())
        return false;
    reason = pilot->reason();
    return true;
}

} // namespace pb
