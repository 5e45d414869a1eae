/*
 * Follows a driving run by looking at the manager and its panels, and sums it up in one line.
 * observe() samples the current state, so it must be called as frames pass; an outcome shown and
 * gone between two calls is missed. runFrames() and line() only read what it recorded, plus the
 * current frame and coins.
 */
#include "app/RunOutcome.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "gameplay/GamePlayManager.h"
#include "profile/GameConstants.h"

#include <cstdio>

namespace pb {
namespace {

bool shown(const GameObject* panel) {
    return panel && panel->activeSelf() && !panel->pendingDestroy();
}

} // namespace

const char* RunOutcome::name(State state) {
    switch (state) {
    case State::NoRun:
        return "no run";
    case State::Driving:
        return "driving";
    case State::Completed:
        return "completed";
    case State::Failed:
        return "failed";
    case State::Left:
        return "left";
    }
    return "?";
}

void RunOutcome::observe() {
    GamePlayManager* gm = GamePlayManager::instance.get();
    const std::uint64_t frame = engine_.time().frameCount();
    if (!gm) {
        // Only a run still being driven becomes Left; a completed or failed one keeps its outcome
        // when the manager goes.
        if (state_ == State::Driving) {
            state_ = State::Left;
            outcomeFrame_ = frame;
        }
        return;
    }
    PreferenceStore& prefs = engine_.prefs();
    // A new serial means a new run, so start, coins, state and label are all set afresh, even
    // after a completion.
    if (gm->gameObject().serial() != runSerial_) {
        // The manager takes its place during its first frame: the run began with that frame.
        runSerial_ = gm->gameObject().serial();
        // The guard keeps the unsigned subtraction from wrapping at frame 0.
        startFrame_ = frame > 0 ? frame - 1 : 0;
        coinsAtStart_ = prefs.getInt(GameConstants::totalGold);
        state_ = State::Driving;
        // The label is fixed here, so later changes to the stored mode or level do not alter it.
        if (prefs.getInt(GameConstants::freeMode) != 0)
            label_ = "free driving";
        else
            label_ = "level " + std::to_string(gm->runLevel()) +
                     (prefs.getInt(GameConstants::nightMode) != 0 ? " night" : " day");
    }
    // A completion is final; a failure may still be revived and then completed.
    if (state_ == State::Completed)
        return;
    // Tested from Failed as well, so completing a revived run replaces the failure and its frame.
    if (shown(gm->levelCompleteCanvas)) {
        state_ = State::Completed;
        outcomeFrame_ = frame;
    } else if (state_ == State::Driving &&
               (shown(gm->watchVideoToRevivePanel) || shown(gm->levelFailPanel))) {
        // Only the first failure is recorded; a revive does not bring the state back to Driving.
        state_ = State::Failed;
        outcomeFrame_ = frame;
    }
}

std::uint64_t RunOutcome::runFrames() const {
    if (state_ == State::NoRun)
        return 0;
    // A finished run stops counting at its outcome frame, while one being driven counts up to now.
    const std::uint64_t end =
        state_ == State::Driving ? engine_.time().frameCount() : outcomeFrame_;
    return end - startFrame_;
}

std::string RunOutcome::line() const {
    if (state_ == State::NoRun)
        return {};
    char seconds[32];
    // Counts 60 frames to the second: a run from frame 100 to 1000 has 900 frames and prints "15.0
    // s".
    std::snprintf(seconds, sizeof seconds, "%.1f s", static_cast<double>(runFrames()) / 60.0);
    std::string what;
    switch (state_) {
    case State::Completed:
        what = "completed in ";
        break;
    case State::Failed:
        what = "failed after ";
        break;
    case State::Left:
        what = "left after ";
        break;
    // Only Driving gets here, since NoRun returned above.
    default:
        what = "still driving after ";
        break;
    }
    const std::uint64_t frame =
        state_ == State::Driving ? engine_.time().frameCount() : outcomeFrame_;
    // The second coin figure is read at this call, so it includes coins changed after the outcome.
    return label_ + ": " + what + seconds + " (frame " + std::to_string(frame) + "), coins " +
           std::to_string(coinsAtStart_) + " -> " +
           std::to_string(engine_.prefs().getInt(GameConstants::totalGold)) + "";
}

} // namespace pb
