// Timer: the countdown of a driving run. Sits on the countdown text's object; counts down in
// scaled time while the driving controller says it runs, shows minutes and seconds, fails a timed
// level when it runs out and restarts at 30 seconds (with an interstitial) in free driving.
// Created by the driving scene's builder; GamePlayManager arms it at the start of a run.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace pb {

class Timer : public Component {
  public:
    float timeStart = 0.0f;

    // Writes the countdown text: whole minutes and seconds, two digits each ("02 : 05").
    void DisplayTime(float timeToDisplay);
    static std::string format(float timeToDisplay);

    void onFrame() override;
};

} // namespace pb
