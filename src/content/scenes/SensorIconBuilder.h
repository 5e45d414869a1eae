// SensorIconBuilder: builds the driving HUD's corner icon (SensorCornerIcon) beside the parking
// gauge: a small card with a car seen from above, nose up, and a dot at each of its four corner
// sensors. Used by DrivingHudBuilder.
#pragma once

#include <glm/vec2.hpp>

namespace pb {

class Engine;
class GameObject;
class SensorCornerIcon;

class SensorIconBuilder {
  public:
    static constexpr glm::vec2 kCardSize{150.0f, 210.0f}; // canvas units

    // The icon on `hud`, its card centred `offset` from the top middle of the HUD.
    static SensorCornerIcon& build(Engine& engine, GameObject& hud, glm::vec2 offset);
};

} // namespace pb
