/*
 * Drives the overlay's alpha from the time since it was enabled, and keeps a list of the objects
 * it switched off so that disabling restores just those.
 */
#include "effects/FadeOverlay.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiImage.h"

#include <algorithm>

namespace pb {

void FadeOverlay::onEnabled() {
    shownFor_ = 0.0f;
    opacity_ = 1.0f;
    apply();
    hidden_.clear();
    std::vector<GameObject*> targets = hideWhileShown;
    for (const std::string& tag : hideTaggedWhileShown)
        targets.push_back(engine().findWithTag(tag));
    // Objects already inactive are not recorded, so they stay hidden afterwards.
    for (GameObject* o : targets)
        if (o && o->activeSelf()) {
            o->setActive(false);
            hidden_.emplace_back(o);
        }
}

void FadeOverlay::onDisabled() {
    // Only what this overlay hid comes back: a panel that hid the controls meanwhile wins.
    for (auto& o : hidden_)
        if (GameObject* object = o.get(); object && !object->pendingDestroy())
            object->setActive(true);
    hidden_.clear();
}

void FadeOverlay::onFrame() {
    shownFor_ += engine().time().deltaTime();
    const float t = fadeSeconds > 0.0f ? std::clamp(shownFor_ / fadeSeconds, 0.0f, 1.0f) : 1.0f;
    // Smoothstep eases both ends: with a 0.6 s fade, 0.15 s gives t = 0.25 and opacity about 0.84.
    opacity_ = 1.0f - t * t * (3.0f - 2.0f * t);
    apply();
}

void FadeOverlay::apply() {
    if (auto* image = gameObject().getComponent<UiImage>())
        image->color.a = opacity_;
}

} // namespace pb
