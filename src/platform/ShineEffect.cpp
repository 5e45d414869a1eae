#include "platform/ShineEffect.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace pb {

void ShineEffect::onCreated() {
    Engine& e = engine();
    GameObject& layer = e.createObject("Shine", &gameObject());
    layer.addComponent<UiRect>().stretch().clipsChildren = true;
    layer.setActive(false);
    layer_.reset(&layer);
    // A wide soft band with a brighter core.
    GameObject& band = e.createObject("ShineBand", &layer);
    band.addComponent<UiRect>();
    band.addComponent<UiImage>().raycastTarget = false;
    band_.reset(&band);
    GameObject& core = e.createObject("ShineCore", &band);
    core.addComponent<UiRect>();
    core.addComponent<UiImage>().raycastTarget = false;
    core_.reset(&core);
    place();
}

void ShineEffect::onEnabled() {
    clock_ = 0.0f;
    if (GameObject* layer = layer_.get())
        layer->setActive(true);
    place();
}

void ShineEffect::onDisabled() {
    if (GameObject* layer = layer_.get())
        layer->setActive(false);
}

float ShineEffect::sweepPosition() const {
    if (!shining())
        return -1.0f;
    const float sweep = std::max(sweepSeconds, 0.01f);
    const float t = std::fmod(clock_, sweep + std::max(pauseSeconds, 0.0f));
    return t <= sweep ? t / sweep : -1.0f;
}

void ShineEffect::onFrame() {
    clock_ += engine().time().unscaledDeltaTime();
    place();
}

void ShineEffect::place() {
    GameObject* band = band_.get();
    if (!band)
        return;
    const float w = std::clamp(bandWidth, 0.01f, 1.0f);
    const float p = sweepPosition();
    // Off the button while waiting; otherwise from fully left of it to fully right of it.
    const float centre = p < 0.0f ? -w : -w * 0.5f + p * (1.0f + w);
    auto* rect = band->getComponent<UiRect>();
    rect->anchorMin = {centre - w * 0.5f, 0.0f};
    rect->anchorMax = {centre + w * 0.5f, 1.0f};
    rect->sizeDelta = {0.0f, 0.0f};
    rect->anchoredPosition = {0.0f, 0.0f};
    band->getComponent<UiImage>()->color = color * glm::vec4(1.0f, 1.0f, 1.0f, 0.55f);
    if (GameObject* core = core_.get()) {
        auto* c = core->getComponent<UiRect>();
        c->anchorMin = {0.3f, 0.0f};
        c->anchorMax = {0.7f, 1.0f};
        c->sizeDelta = {0.0f, 0.0f};
        core->getComponent<UiImage>()->color = color;
    }
}

} // namespace pb
