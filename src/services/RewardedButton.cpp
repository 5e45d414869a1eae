#include "services/RewardedButton.h"

#include "engine/ui/UiButton.h"
#include "services/AdsManager.h"

namespace pb {

void RewardedButton::onFrame() {
    if (buttons.empty())
        return;
    const bool available = AdsManager::instance && AdsManager::instance->isRewardedVideoAvailable();
    if (available) {
        for (UiButton* b : buttons)
            if (b)
                b->interactable = true;
        return;
    }
    // Only the first button is looked at: when it is already off, nothing changes.
    if (buttons.front() && buttons.front()->interactable)
        for (UiButton* b : buttons)
            if (b)
                b->interactable = false;
}

} // namespace pb
