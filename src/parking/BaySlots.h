// BaySlots: the named parts of one bay that its ParkingHandler and the passenger sequences use.
// Filled by BayBuilder as it makes the bay and kept on the bay's ParkingHandler (`parts`), which
// checks them when the bay starts.
#pragma once

#include <array>

namespace pb {

class Camera;
class GameObject;
class MeshRenderer;

struct BaySlots {
    // The outline and the chevrons, coloured white, red or green by the handler.
    std::array<MeshRenderer*, 2> markers{};
    // The arrow on the ground at the open end, pointing in.
    GameObject* entrance = nullptr;
    // Pick-up and drop points: the passenger's group, the figure in it and the camera of the
    // boarding or drop view.
    GameObject* passengerGroup = nullptr;
    GameObject* passenger = nullptr;
    Camera* view = nullptr;
    // Drop point: the spot the arriving passenger walks to.
    GameObject* spot = nullptr;
};

} // namespace pb
