// ParallelPark: reversing into a bay between cars parked end to end, as a driver does at a
// kerb: stop alongside in the lane, a car's width or so out from the bay and ahead of it,
// facing the way the bay faces; back up on full lock towards the bay until the car is half way
// across, then on full opposite lock until it stands straight again. plan() picks the side and
// the distance out for which the whole swept path keeps clear (checked pose by pose with the
// car's footprint); step() turns the measured pose into reversing input. Made by the Autopilot
// when a bay has no straight run-in.
#pragma once

#include "autopilot/BayFrame.h"
#include "autopilot/KinematicPlanner.h"
#include "platform/vehicle/DriveInput.h"

#include <glm/vec2.hpp>
#include <optional>

namespace pb {

class ParallelPark {
  public:
    // The manoeuvre into `bay` for the car, or none when no side leaves it room.
    static std::optional<ParallelPark> plan(const BayFrame& bay, const KinematicPlanner& fitter,
                                            const KinematicPlanner::Car& car);

    // Where the car stops before backing in, and the way it faces there.
    glm::vec2 start() const { return start_; }
    glm::vec2 heading() const { return bay_.axis(); }

    // The input for this step, the car standing at `position` facing `forward` at `speedKmh`.
    DriveInput step(glm::vec2 position, glm::vec2 forward, float speedKmh);
    bool done() const { return stage_ == 2; }

  private:
    ParallelPark(const BayFrame& bay, const KinematicPlanner::Car& car, glm::vec2 start, float side,
                 float out)
        : bay_(bay), car_(car), start_(start), side_(side), out_(out) {}
    // Whether the manoeuvre from `out` metres out on `side`, ending `back` metres short of the
    // bay's centre, sweeps clear of everything.
    static bool sweepsClear(const BayFrame& bay, const KinematicPlanner& fitter,
                            const KinematicPlanner::Car& car, float side, float out, float back);

    BayFrame bay_;
    KinematicPlanner::Car car_;
    glm::vec2 start_;
    float side_; // +1: the car starts on the bay's right (seen facing its closed end)
    float out_;  // metres from the bay's axis to the car's rear axle at the start
    int stage_ = 0;
};

} // namespace pb
