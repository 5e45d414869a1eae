// InputTape: a test component that either records the scripted input the player's car is given
// each physics step (added after the Autopilot on the same object, so it sees what the autopilot
// set) or plays such a recording back into the car, one entry a step. Playing a recording back
// without the autopilot shows whether the autopilot's input alone decides the run.
#pragma once

#include "engine/core/Component.h"
#include "gameplay/GamePlayManager.h"
#include "platform/vehicle/CarController.h"

#include <vector>

namespace pb::test {

class InputTape : public Component {
  public:
    std::vector<DriveInput> steps;
    bool playing = false;
    std::size_t next = 0;

    void onPhysicsStep() override {
        GamePlayManager* gm = GamePlayManager::instance.get();
        CarController* car = gm ? gm->playerController() : nullptr;
        if (!car)
            return;
        if (!playing) {
            steps.push_back(car->input);
            return;
        }
        car->input = next < steps.size() ? steps[next] : DriveInput{};
        ++next;
    }
};

} // namespace pb::test
