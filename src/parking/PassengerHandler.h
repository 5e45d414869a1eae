// PassengerHandler: turns a passenger figure of a pick-and-drop level towards its goal every
// frame and, while its animation controller's "Walk" parameter is set, walks it there at
// `speed`. Before the boarding the goal is the car's "BusLookAt" point (GamePlayManager's
// busPivot); afterwards it is the spot of the drop point of the level being played (its
// LevelLayout's drop point, that bay's BaySlots spot). Passengers stand still while no car has been
// spawned. Placed on the passenger figures by the driving scene's level builder, beside an
// Animator.
#pragma once

#include "engine/core/Component.h"

namespace pb {

class PassengerHandler : public Component {
  public:
    // --- scene data ---
    float speed = 1.4f; // metres per second

    void onFrame() override;

  private:
    void faceAndWalk(const GameObject& goal);
};

} // namespace pb
