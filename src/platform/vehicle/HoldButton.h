// HoldButton: an on-screen button that counts as held from pointer press to release (pedals,
// steering buttons, handbrake), with optional press and release handlers, lit up while held.
// Needs a UiImage (or another raycast target) on its object to be hit. Added by
// DrivingControls::build and scene builders that need hold-to-press buttons.
#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <glm/vec4.hpp>

namespace pb {

class HoldButton : public Component {
  public:
    std::function<void()> onPress;
    std::function<void()> onRelease;

    bool held() const { return held_; }
    // Presses or releases it as a pointer would (keyboard shortcuts, tests).
    void setHeld(bool held);

    bool onPointerDown(const PointerEvent& e) override;
    bool onPointerUp(const PointerEvent& e) override;
    void onDisabled() override { setHeld(false); }

  private:
    void showHeld(bool held);

    bool held_ = false;
    glm::vec4 restColor_{1.0f};
};

} // namespace pb
