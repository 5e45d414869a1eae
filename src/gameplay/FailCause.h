// FailCause: why the run failed last, and the words the failure panels say for it: the revive
// offer's title and the level-failed panel's reason line. Set by whatever fails the run (the
// fail volumes, the car touching terrain, the countdown running out) just before it does;
// read by the panels' FailReasonText.
#pragma once

namespace pb {

enum class FailCause {
    None,    // nothing has failed the run yet
    Hazard,  // a fail volume that is not water: the striped danger ground
    Water,   // a water fail volume
    Terrain, // the car touched the raised grass beside the lanes
    TimeUp,  // the countdown of a timed level ran out
};

// The revive offer's title for `cause`.
const char* reviveTitle(FailCause cause);
// The level-failed panel's line under its title for `cause` ("" when there is nothing to say).
const char* failedReason(FailCause cause);

} // namespace pb
