// RewardedButton: keeps the buttons that ask for rewarded videos interactable only while a video
// is available. Placed by scene builders next to the buttons it lists.
#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace pb {

class UiButton;

class RewardedButton : public Component {
  public:
    std::vector<UiButton*> buttons;

    void onFrame() override;
};

} // namespace pb
