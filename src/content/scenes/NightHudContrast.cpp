#include "content/scenes/NightHudContrast.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiImage.h"

#include <algorithm>

namespace pb {
namespace {

// Plates darker than this (by luma) are the ones that vanish over a night lot.
constexpr float kDarkPlate = 0.25f;

} // namespace

glm::vec4 NightHudContrast::nightColor(glm::vec4 c) {
    const float luma = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
    if (luma >= kDarkPlate)
        return c;
    return {kNightPlate.r, kNightPlate.g, kNightPlate.b, std::max(c.a, kNightPlate.a)};
}

void NightHudContrast::apply(GameObject& hud) {
    if (auto* image = hud.getComponent<UiImage>(); image && image->sprite.empty())
        image->color = nightColor(image->color);
    for (std::size_t i = 0; i < hud.childCount(); ++i)
        if (GameObject* child = hud.child(i))
            apply(*child);
}

} // namespace pb
