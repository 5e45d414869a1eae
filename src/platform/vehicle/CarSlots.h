// CarSlots: the parts of a built car that the driving scene reaches, by name. Filled by the car
// template's builder (CarTemplateBuilder::build) as it makes each part and kept on the car's
// CarController (`parts`), which checks them when the car starts; read by the driving
// controller (paint, rims, lamps, the passengers' point and the direction arrow).
#pragma once

#include "platform/vehicle/CarLamps.h"

#include <array>
#include <vector>

namespace pb {

class GameObject;
class MeshRenderer;

struct CarSlots {
    static constexpr int kWheels = 4; // front left, front right, rear left, rear right

    // The painted body; its material carries "_Color" and "_CandyColor".
    MeshRenderer* body = nullptr;
    GameObject* wheels = nullptr; // the wheels' parent, tagged "Wheels"
    // For each wheel, the renderers of its rim variants by rim number (only one is shown).
    std::array<std::vector<MeshRenderer*>, kWheels> rims;
    CarLamps lamps;
    GameObject* busLookAt = nullptr; // where passengers walk to, beside the car's right flank
    GameObject* arrow = nullptr;     // the direction arrow over the roof
};

} // namespace pb
