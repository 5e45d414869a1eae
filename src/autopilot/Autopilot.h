// Autopilot: drives the player's car of the running level (GamePlayManager::instance) through
// the controls a player has, setting the car's scripted input (CarController::input) once per
// physics step and nothing else. It plans a way on a clearance grid of the level's obstacles
// through the arrow's remaining checkpoint gates to a point on the current bay's axis outside
// its open end, drives it by pure pursuit, runs straight in and stops with the car's centre on
// the bay's centre (or, where the last gate leaves it facing away from the bay on its line, as
// in a dead-end lane, backs straight in from there and parks facing out), corrects (creeping along
// the bay, or backing out and going in again) until all four sensors are inside, then holds still
// while the gauge fills. While the car is frozen for a passenger it waits; a car that makes no
// progress backs up with the wheel turned the other way and plans again. In the free-driving area
// it tours a few points of the lot. Deterministic: no clocks or randomness, objects read in
// creation order. Added to an object of the driving scene by the app (--autopilot) or by tests.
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
    // Lining-up manoeuvres so far: each time the car set off backwards (from rest or after
    // driving forward) or forward again after backing up.
    int manoeuvres() const { return manoeuvres_; }
    // Whether the car is parking the other way round: backed into the bay, facing out.
    bool backingIn() const { return facingOut_; }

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
    // The checkpoint gates from the arrow's target on, and their centres.
    std::vector<const GameObject*> gateObjectsAhead(const GamePlayManager& gm) const;
    std::vector<glm::vec2> gatesAhead(const GamePlayManager& gm) const;
    // What the car can run into on the way planned (ObstacleScan, less the gates ahead).
    std::vector<GroundBox> obstacles(const GamePlayManager& gm) const;
    bool planToBay(const GamePlayManager& gm, const Pose& p);
    // The run-in to the bay: a point outside it and the way the car faces there.
    void chooseRunIn(glm::vec2& runIn, glm::vec2& arrive);
    bool planTour(const GamePlayManager& gm, const Pose& p);
    // The way through `stops` from the car, at the widest margin that has one; empty if none.
    // `drivenRunIn` says whether its last leg is one the car can drive onto `arrive`.
    std::vector<glm::vec2> planThrough(const GamePlayManager& gm, const Pose& p,
                                       const std::vector<glm::vec2>& stops,
                                       std::vector<glm::vec2> extraBounds,
                                       std::optional<glm::vec2> arrive = std::nullopt,
                                       bool* drivenRunIn = nullptr);
    // The way through the gates when the last one leaves the car on the bay's line facing away
    // from it with a clear straight back in (a dead-end lane): empty otherwise.
    std::vector<glm::vec2> planBackIn(const GamePlayManager& gm, const Pose& p,
                                      const std::vector<glm::vec2>& gates);
    // Which way the lever goes to move the car towards the bay's closed end (or away from it).
    bool reverseTowardsClosedEnd() const { return facingOut_; }
    void countManoeuvre(const Pose& p);
    void giveUp(const std::string& why);
    void enter(Phase phase);
    void evaluateInBay(const GamePlayManager& gm, const Pose& p);
    void backOut(const Pose& p);
    // One leg of straightening up inside the bay, forward or back.
    void shuffle(const Pose& p, bool forward);
    // Whether the car's leading corners are about to touch something.
    bool closeAhead(const Pose& p) const;
    void goIn(const Pose& p);
    // The reversing leg from the last gate straight back into the bay.
    void startBackIn(const Pose& p);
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
    // Shorter straight run-ins on the bay's line than the one chosen, longest first.
    std::vector<glm::vec2> shorterRunIns_;
    // Backing in: the car parks facing out; `backInLeg_` until the reversing leg has begun.
    bool facingOut_ = false;
    bool backInLeg_ = false;
    int manoeuvres_ = 0;
    int travel_ = 0; // +1 rolling forward, -1 backing up, 0 not yet moved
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
