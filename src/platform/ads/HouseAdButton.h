// HouseAdButton: a button of a full-screen house ad that can refuse a pointer: a finger that was
// already on the screen when the ad came up was meant for the game under it, so it presses
// nothing on the ad until it is lifted. Which pointers it refuses is asked of `refuses` at each
// press. Added by HouseAdOverlay to the interstitial's card and to the close buttons.
#pragma once

#include "engine/ui/UiButton.h"

#include <functional>

namespace pb {

class HouseAdButton : public UiButton {
  public:
    std::function<bool(int pointerId)> refuses;

    // A refused press is taken (nothing under the ad sees it) without pressing the button, so
    // its release clicks nothing.
    bool onPointerDown(const PointerEvent& e) override;
};

} // namespace pb
