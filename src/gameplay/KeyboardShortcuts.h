// KeyboardShortcuts: the driving scene's desktop keys. Left Shift presses and releases the boost
// button (so the gauge gates it like the on-screen button), Down or S lights the brake lights,
// Escape pauses and resumes, R resets the car, C moves the camera on to its next view. Added by the
// driving scene's builder next to the GamePlayManager; it turns off the vehicle package's own Shift
// boost.
#pragma once

#include "engine/core/Component.h"

namespace pb {

class GamePlayManager;

class KeyboardShortcuts : public Component {
  public:
    GamePlayManager* manager = nullptr;

    void onStart() override;
    void onFrame() override;
};

} // namespace pb
