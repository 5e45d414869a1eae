// UiButton: a tappable button. While `interactable` is false it takes taps but never fires.
// A click fires on release when the pointer is still over the button and no other object took
// the gesture as a drag. Added by scene builders, which bind handlers with onClick().
#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <vector>

namespace pb {

class UiButton : public Component {
  public:
    bool interactable = true;

    void onClick(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }
    void clearHandlers() { handlers_.clear(); }
    // Fires every handler, in the order they were added, as a tap would.
    void click();
    bool pressed() const { return pressed_; }

    bool onPointerDown(const PointerEvent& e) override;
    bool onPointerUp(const PointerEvent& e) override;
    void onDisabled() override { pressed_ = false; }

  private:
    std::vector<std::function<void()>> handlers_;
    bool pressed_ = false;
};

} // namespace pb
