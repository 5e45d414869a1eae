// BayBuilder: builds the bays of the driving levels. Every bay is an object at the bay's centre
// facing its heading, with a trigger volume and a ParkingHandler, and under it:
//   parking bay: the outline, the chevrons (scrolling into the bay), a sign, a stop block and a
//     celebration volume
//   pick-up point: the outline, the chevrons, the waiting passenger's group, the boarding view
//     (a camera, off), a sign, a stop block and the passenger's stop
//   drop point (inactive until the boarding): the outline, the chevrons, the arriving
//     passenger's group (inactive), the drop view (off), the spot the passenger walks to, a sign,
//     a stop block and a celebration volume
// and, last, the entrance: an arrow on the ground just outside the open end, pointing in (last,
// so the children the passenger sequences count keep their places).
// The parts the handler and the passenger sequences use are named in the handler's BaySlots.
// Passengers stand on the car's right once it is parked, where its "BusLookAt" point is. The
// volume is the marked rectangle less one sensor's size on every side, so the car's four corner
// sensors are all inside it only when the whole car stands inside the markings. Used by
// LevelBuilder.
#pragma once

#include "content/data/LevelData.h"

#include <glm/vec2.hpp>

namespace pb {

class Engine;
class GameObject;
class Minimap;

class BayBuilder {
  public:
    static constexpr float kSideClearance = 0.3f; // room beside a car, each side
    static constexpr float kEndClearance = 1.0f;  // room along a car, in all
    static constexpr float kVolumeHeight = 2.5f;
    static constexpr float kPassengerSpeed = 1.4f;  // m/s
    static constexpr float kWaitingDistance = 3.6f; // from the bay's right line

    // The bay grown, towards its open end, to take a car of `footprint` (width, length) with
    // the clearances above; a bay already large enough is returned as it is.
    static LevelBay fitted(const LevelBay& bay, glm::vec2 footprint);
    // The volume's size across and along the bay.
    static glm::vec2 volumeSize(const LevelBay& bay);
    // The entrance arrow's size (across, along) and its centre on the ground, in the bay's own
    // space: on the axis, just outside the open end (the end behind a car parked nose first).
    static constexpr glm::vec2 kEntranceSize{1.3f, 1.8f};
    static glm::vec2 entranceAt(const LevelBay& bay);
    // The same centre on the level's ground (x, z).
    static glm::vec2 entranceOnGround(const LevelBay& bay);
    // Shows `bay`'s entrance on `map` as a small arrow beyond the arrow on the ground.
    static void markEntrance(Minimap& map, GameObject& bay);

    static GameObject& parkingBay(Engine& engine, GameObject& level, const LevelBay& bay,
                                  bool night);
    static GameObject& pickUpPoint(Engine& engine, GameObject& level, const LevelBay& bay,
                                   bool night);
    static GameObject& dropPoint(Engine& engine, GameObject& level, const LevelBay& bay,
                                 bool night);
};

} // namespace pb
