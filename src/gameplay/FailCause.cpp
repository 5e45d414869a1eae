/*
 * Maps the cause of a failure to the fixed words shown for it, one switch for each text.
 */
#include "gameplay/FailCause.h"

namespace pb {

const char* reviveTitle(FailCause cause) {
    switch (cause) {
    case FailCause::Terrain:
        return "OFF THE ROAD!";
    case FailCause::Water:
        return "SPLASH!";
    case FailCause::Hazard:
        return "DANGER ZONE!";
    case FailCause::TimeUp:
        return "TIME'S UP!";
    // Leaves the switch for the fallback below. With no default label, a compiler can warn when a
    // new cause is added without its words.
    case FailCause::None:
        break;
    }
    return "CRASHED!";
}

const char* failedReason(FailCause cause) {
    switch (cause) {
    case FailCause::Terrain:
        return "You drove onto the grass.";
    case FailCause::Water:
        return "You drove into the water.";
    case FailCause::Hazard:
        return "You drove into the danger zone.";
    case FailCause::TimeUp:
        return "Time's up! The clock ran out.";
    case FailCause::None:
        break;
    }
    return "";
}

} // namespace pb
