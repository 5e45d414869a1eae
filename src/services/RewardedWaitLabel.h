// RewardedWaitLabel: says on a watch button why it is greyed out. While the button does not take
// taps (RewardedButton turns it off while no rewarded video is ready) the button's own caption
// and icon give way to a reason: "Next video in 0:42" counting down when the ad service can tell
// when the next video is ready, "Come back later" when it cannot. Once the button takes taps
// again its caption is back. Added by the free shop's builder to each pack's watch button.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace pb {

class UiButton;
class UiText;

class RewardedWaitLabel : public Component {
  public:
    UiButton* button = nullptr;
    GameObject* ready = nullptr;  // the caption (and icon) shown while the button takes taps
    UiText* reasonText = nullptr; // the reason shown instead; its object is switched with it

    // The reason for a wait of `seconds` until the next video, negative when unknown.
    static std::string reason(float seconds);

    void onFrame() override;
};

} // namespace pb
