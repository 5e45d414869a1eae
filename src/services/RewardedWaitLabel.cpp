/*
 * Each frame chooses between a button's own caption and a reason line by the button's interactable
 * flag, and while waiting rewrites the reason from the ad service's seconds.
 */
#include "services/RewardedWaitLabel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "services/AdsManager.h"

#include <cmath>
#include <cstdio>

namespace pb {

std::string RewardedWaitLabel::reason(float seconds) {
    // The negated comparison also catches NaN, along with zero and negatives; 5999 seconds is
    // 99:59, the longest wait shown as a countdown.
    if (!(seconds > 0.0f) || seconds > 5999.0f)
        return "Come back later";
    // Whole seconds, rounded up: "0:00" would say the video is there while the button is grey.
    const int whole = static_cast<int>(std::ceil(seconds));
    char text[32];
    // 42.3 seconds became 43 above and prints 0:43; 60 prints 1:00.
    std::snprintf(text, sizeof text, "Next video in %d:%02d", whole / 60, whole % 60);
    return text;
}

void RewardedWaitLabel::onFrame() {
    if (!button || !reasonText)
        return;
    const bool waiting = !button->interactable;
    if (ready && ready->activeSelf() == waiting)
        ready->setActive(!waiting);
    GameObject& line = reasonText->gameObject();
    if (line.activeSelf() != waiting)
        line.setActive(waiting);
    if (!waiting)
        return;
    const float seconds =
        AdsManager::instance ? AdsManager::instance->rewardedVideoSecondsToReady() : -1.0f;
    reasonText->text = reason(seconds);
}

} // namespace pb
