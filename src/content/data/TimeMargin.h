// TimeMargin: how a level's countdown and star shares follow from the slowest car's time. The
// autopilot drives every car on every level; the slowest of those runs (day or night, which
// share a countdown) times the level. The countdown is that time times a margin that shrinks
// evenly from 3.0 on the first level to 1.6 on the last, rounded up to whole 5 s (the first
// level keeps the file's shares, for a beginner). Three stars need a run a little quicker
// than the slowest car's, which earns two; two stars allow a run half as slow again. The
// numbers in levels.json come from scripts/level-report.sh; the EveryCar tests keep them honest.
#pragma once

#include "content/data/LevelData.h"

namespace pb {

class TimeMargin {
  public:
    static constexpr float kFirst = 3.0f;
    static constexpr float kLast = 1.6f;
    static constexpr float kRoundTo = 5.0f;
    static constexpr float kTwoStarPace = 1.5f; // of the slowest car's time

    // The margin of level `number` of `levels` (1-based).
    static float forLevel(int number, int levels);
    // The countdown level `number` needs when its slowest car takes `slowest` seconds.
    static float timeFor(float slowest, int number, int levels);
    // Star shares for a countdown of `time` whose slowest car takes `slowest` seconds.
    static StarRule starsFor(float slowest, float time);
};

} // namespace pb
