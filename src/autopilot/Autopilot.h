// Autopilot: drives the player's car of the running level (GamePlayManager::instance) through
// the controls a player has, setting the car's scripted input (CarController::input) once per
// physics step and nothing else. It plans a way on a clearance grid of the level's obstacles
// through the arrow's remaining checkpoint gates to a point on the current bay's axis outside
// its open end, drives it by pure pursuit, runs straight in and stops with the car's centre on
// the bay's centre, corrects (creeping along the bay, or backing out and going in again) until
// all four sensors are inside, then holds still while the gauge fills. While the car is frozen
// for a passenger it waits; a car that makes no progress backs up with the wheel turned the
// other way and plans again. In the free-driving area it tours a few points of the lot.
// Deterministic: no clocks or randomness, objects read in creation order. Added to an object of
// the driving scene by the app (--autopilot) or by tests.
#pragma once

#include "autopilot/BayFrame.h"
#include "autopilot/ClearanceGrid.h"
#include "autopilot/KinematicPlanner.h"
#include "autopilot/ParallelPark.h"
#include "autopilot/PathFollower.h"
#include "engine/core/Component.h"

#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pb {

class CarController;
class GameObject;
class GamePlayManager;

class Autopilot : public Component {
  public:
    enum class Phase {
        Waiting,
        Drive,
        Settle,
        Hold,
        Adjust,
        Shuffle,
        BackOut,
        Recover,
        Tour,
        Parallel,
        GaveUp
    };

    // Pace on the open lot and in the free-driving tour.
    float cruiseKmh = 24.0f;

    // True once a target could not be planned; the car then stands still.
    bool gaveUp() const { return phase_ == Phase::GaveUp; }
    const std::string& reason() const { return reason_; }
    Phase phase() const { return phase_; }
    // How many times the way was planned (the first plan included).
    int plans() const { return plans_; }

    void onPhysicsStep() override;

  private:
    struct Pose {
        glm::vec2 position{0.0f};
        glm::vec2 forward{0.0f, 1.0f};
        float speedKmh = 0.0f;
    };

    Pose pose(const CarController& car) const;
    void measureCar(const CarController& car);
    // The bay the arrow leads to: "Bay", else the pick-up or the drop point; null in free driving.
    GameObject* currentBay(const GamePlayManager& gm) const;
    // Centres of the checkpoint gates from the arrow's target on.
    std::vector<glm::vec2> gatesAhead(const GamePlayManager& gm) const;
    bool planToBay(const GamePlayManager& gm, const Pose& p);
    // The run-in to the bay: a point outside it and the way the car faces there.
    void chooseRunIn(glm::vec2& runIn, glm::vec2& arrive);
    bool planTour(const GamePlayManager& gm, const Pose& p);
    // The way through `stops` from the car, at the widest margin that has one; empty if none.
    std::vector<glm::vec2> planThrough(const GamePlayManager& gm, const Pose& p,
                                       const std::vector<glm::vec2>& stops,
                                       std::vector<glm::vec2> extraBounds,
                                       std::optional<glm::vec2> arrive = std::nullopt);
    void giveUp(const std::string& why);
    void enter(Phase phase);
    void evaluateInBay(const GamePlayManager& gm, const Pose& p);
    void backOut(const Pose& p);
    // One leg of straightening up inside the bay, forward or back.
    void shuffle(const Pose& p, bool forward);
    // Whether the car's leading corners are about to touch something.
    bool closeAhead(const Pose& p) const;
    void goIn(const Pose& p);
    bool stuck(const Pose& p);
    // The step's input in the current phase, and its parts.
    DriveInput drive(const GamePlayManager& gm, const Pose& p);
    DriveInput follow(const GamePlayManager& gm, const Pose& p);
    DriveInput stopAhead(const GamePlayManager& gm, const Pose& p);
    DriveInput settle(const GamePlayManager& gm, const Pose& p);
    void nextTourPoint(const GamePlayManager& gm, const Pose& p);
    DriveInput recover(const Pose& p);
    DriveInput backIn(const Pose& p);

    Phase phase_ = Phase::Waiting;
    std::string reason_;
    PathFollower follower_;
    GameObject* plannedBay_ = nullptr;
    bool planned_ = false;
    BayFrame bay_;
    glm::vec2 carHalf_{0.85f, 1.9f}; // half width, half length
    KinematicPlanner::Car kinematicCar_;
    // Backing in between cars parked end to end, when the bay has no straight run-in.
    std::optional<ParallelPark> parallel_;
    bool bayIsParallel_ = false;
    int plans_ = 0;
    int stepsInPhase_ = 0;
    int adjustTries_ = 0;
    int backOuts_ = 0;
    int shuffles_ = 0;
    // The obstacles round the current bay, for the run-in and the moves inside it.
    std::unique_ptr<ClearanceGrid> near_;
    // Progress watch: where the car was at the start of the window.
    glm::vec2 watchFrom_{0.0f};
    int watchSteps_ = 0;
    // Recovery: where it began, which way it drives and with what wheel.
    glm::vec2 recoverFrom_{0.0f};
    bool recoverReverse_ = true;
    float recoverSteer_ = 0.0f;
    float lastSteer_ = 0.0f;
    // Free-driving tour.
    std::vector<glm::vec2> tour_;
    std::size_t tourNext_ = 0;
};

} // namespace pb
