// BayBuilder: builds the bays of the driving levels. Every bay is an object at the bay's centre
// facing its heading, with a trigger volume and a ParkingHandler, and children in the order the
// handler and the passenger sequences rely on:
//   parking bay: 0 outline, 1 chevrons (scrolling into the bay), 2 sign, 3 stop block,
//     4 celebration volume
//   pick-up point: 0 outline, 1 chevrons, 2 waiting passenger's group (0 the passenger),
//     3 boarding view (a camera, off), 4 sign, 5 stop block, 6 the passenger's stop
//   drop point (inactive until the boarding): 0 outline, 1 chevrons, 2 arriving passenger's
//     group (inactive; 0 the passenger), 3 drop view (off), 4 the spot the passenger walks to,
//     5 sign, 6 stop block, 7 celebration volume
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

    static GameObject& parkingBay(Engine& engine, GameObject& level, const LevelBay& bay,
                                  bool night);
    static GameObject& pickUpPoint(Engine& engine, GameObject& level, const LevelBay& bay,
                                   bool night);
    static GameObject& dropPoint(Engine& engine, GameObject& level, const LevelBay& bay,
                                 bool night);
};

} // namespace pb
