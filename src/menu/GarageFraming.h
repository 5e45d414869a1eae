// GarageFraming: points the garage camera for the window's shape. Sideways the camera keeps the
// aim it was built with, beside the car, so the car stands right of the stats card and the
// customise panel on the left; held upright those panels go under the car, so the camera looks
// straight at it and the car stands in the middle of the narrow screen, clear of the browsing
// arrows at its edges. A rotation turns the aim on the next frame. Added by the garage stage's
// builder on the camera object, under the pivot the drags turn.
#pragma once

#include "engine/core/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace pb {

class GarageFraming : public Component {
  public:
    // The camera's local place and rotation under the pivot, in a window wider than tall and in
    // one taller than wide (nearer, as the narrow screen shows the car smaller).
    glm::vec3 sidewaysAt{0.0f};
    glm::quat sideways{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 uprightAt{0.0f};
    glm::quat upright{1.0f, 0.0f, 0.0f, 0.0f};

    void onStart() override;
    void onLateFrame() override;

  private:
    void apply();
    bool upright_ = false; // the aim in force
};

} // namespace pb
