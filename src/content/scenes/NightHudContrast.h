// NightHudContrast: makes the driving HUD readable over a night lot. The HUD's plates are dark
// and see-through, which reads well over a sunlit lot but nearly vanishes over a dark one; at
// night each dark plate gets a lighter, more solid slate colour, so the buttons stand out while
// their white labels keep their contrast. Used by DrivingSceneBuilder on night runs, after the
// HUD and the driving controls are built.
#pragma once

#include <glm/vec4.hpp>

namespace pb {

class GameObject;

class NightHudContrast {
  public:
    // The plate colour of a dark HUD image at night.
    static constexpr glm::vec4 kNightPlate{0.30f, 0.34f, 0.45f, 0.72f};

    // Lightens every dark plate under `hud` (plain shapes only: icons keep their colours).
    static void apply(GameObject& hud);
    // The colour a plate of `color` gets at night: dark plates become kNightPlate (keeping a
    // more solid alpha when they had one), everything else is left as it is.
    static glm::vec4 nightColor(glm::vec4 color);
};

} // namespace pb
