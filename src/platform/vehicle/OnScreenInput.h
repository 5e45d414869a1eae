// OnScreenInput: an on-screen input whose pressed state a car reads as its boost. The driving
// scene's boost logic sets it pressed and released; nothing else drives it. Added by the
// driving scene builder to the boost ("race") button; VehicleSceneManager reads it.
#pragma once

#include "engine/core/Component.h"

namespace pb {

class OnScreenInput : public Component {
  public:
    bool pressed() const { return pressed_; }
    void setPressed(bool pressed) { pressed_ = pressed; }

  private:
    bool pressed_ = false;
};

} // namespace pb
