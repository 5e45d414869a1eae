// UiScrollbar: a bar whose handle position is a value in 0..1, dragged by the player or set by
// code (a scroll view drives its scrollbar). Added by scene builders.
#pragma once

#include "engine/core/Component.h"

#include <functional>

namespace pb {

class UiScrollbar : public Component {
  public:
    bool horizontal = true;
    float size = 0.2f; // handle length as a fraction of the bar
    // False when the bar's owner draws its own handle (a lever's knob that sits in detents).
    bool drawsHandle = true;

    float value() const { return value_; }
    // True while a pointer that went down on the bar is still down.
    bool held() const { return held_; }
    // Sets the value (clamped to 0..1) and tells the listener when it changed.
    void setValue(float v);
    std::function<void(float)> onValueChanged;

    bool onPointerDown(const PointerEvent& e) override;
    bool onPointerDrag(const PointerEvent& e) override;
    bool onPointerUp(const PointerEvent& e) override;
    void onDisabled() override { held_ = false; }

  private:
    void setFromPointer(const PointerEvent& e);
    float value_ = 0.0f;
    bool held_ = false;
};

} // namespace pb
