// SensorIconBuilder: builds the driving HUD's corner icon (SensorCornerIcon) at the left edge,
// under the pause and reset buttons and clear of the view ahead: a small card captioned "BAY"
// with a car seen from above, nose up, and a dot at each of its four corner sensors. Used by
// DrivingHudBuilder.
#pragma once

#include <glm/vec2.hpp>

namespace pb {

class Engine;
class GameObject;
class SensorCornerIcon;

class SensorIconBuilder {
  public:
    static constexpr glm::vec2 kCardSize{150.0f, 240.0f}; // canvas units

    // The icon on `hud`, its card centred `offset` from the HUD's top left corner.
    static SensorCornerIcon& build(Engine& engine, GameObject& hud, glm::vec2 offset);
};

} // namespace pb
