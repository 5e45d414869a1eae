#include "content/DemoShowcase.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "platform/Minimap.h"

#include <cmath>

namespace pb {

void DemoShowcase::onStart() {
    if (minimap && minimapTarget)
        minimap->addMarker(*minimapTarget, "marker");
    apply();
}

void DemoShowcase::toggleNight() {
    night_ = !night_;
    sinceSwitch_ = 0.0f;
    apply();
}

void DemoShowcase::apply() {
    if (camera)
        camera->nightLook = night_;
    if (sun)
        sun->intensity = night_ ? 0.35f : 1.0f;
    for (Light* l : headlights)
        if (l)
            l->setEnabled(night_);
    if (caption)
        caption->text = night_ ? "Night look" : "Day look";
}

void DemoShowcase::onFrame() {
    const float dt = engine().time().deltaTime();
    clock_ += dt;
    sinceSwitch_ += dt;
    for (std::size_t i = 0; i < gauges.size(); ++i)
        if (gauges[i])
            gauges[i]->setFillAmount(0.5f + 0.5f * std::sin(clock_ * 0.8f + 1.3f * i));
    if (spinner)
        spinner->transform().rotateWorld({0.0f, 1.0f, 0.0f}, 40.0f * dt);
    if (autoSwitchSeconds > 0.0f && sinceSwitch_ >= autoSwitchSeconds)
        toggleNight();
}

} // namespace pb
