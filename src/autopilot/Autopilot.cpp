#include "autopilot/Autopilot.h"

#include "autopilot/ClearanceGrid.h"
#include "autopilot/GridPathPlanner.h"
#include "autopilot/KinematicPlanner.h"
#include "autopilot/ObstacleScan.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/LevelLayout.h"
#include "platform/vehicle/CarController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>

namespace pb {
namespace {

constexpr float kCell = 0.5f;
constexpr float kGroundHalf = 190.0f; // the map never reaches past the ground
constexpr float kBoundsPad = 30.0f;   // room around the car and its targets for a detour
constexpr std::array<float, 3> kMargins{0.45f, 0.28f, 0.12f}; // beyond half the car's width
constexpr float kParkKmh = 8.0f;                              // running into a bay again
constexpr float kCreepKmh = 3.0f;
constexpr float kBackOutKmh = 6.0f;
constexpr float kBackInKmh = 9.0f; // the long reverse down a dead-end lane into its bay
constexpr float kMovingKmh = 1.5f; // rolling one way or the other, for counting manoeuvres
constexpr int kWatchSteps = 100;   // 2 s of physics steps between progress checks
constexpr float kLeastProgress = 0.35f;
constexpr float kMarkingInset = 0.12f; // the volume lies this far inside the markings
// Corners may stick out of the volume by a little less than a sensor's edge and still count.
constexpr float kSensorSlack = 0.08f;
constexpr int kMostShuffles = 10;
constexpr float kLineUp = 3.0f; // metres of straight before a run-in

bool shown(const GameObject* o) {
    return o && o->activeSelf();
}

bool allFlags(const GamePlayManager& gm) {
    return gm.front && gm.back && gm.left && gm.right;
}

bool isGate(const GameObject* o) {
    return o && o->name.rfind("Checkpoint", 0) == 0;
}

glm::vec2 flat(const glm::vec3& v) {
    return {v.x, v.z};
}

} // namespace

// ---------------------------------------------------------------- reading the scene

Autopilot::Pose Autopilot::pose(const CarController& car) const {
    const Transform& t = car.gameObject().transform();
    Pose p;
    p.position = flat(t.position());
    const glm::vec2 f = flat(t.forward());
    p.forward = glm::length(f) > 1e-5f ? glm::normalize(f) : glm::vec2(0, 1);
    p.speedKmh = car.speedKmh();
    return p;
}

void Autopilot::measureCar(const CarController& car) {
    const CarSettings& s = car.settings;
    carHalf_ = {s.halfTrack + 0.1f, s.wheelBase() * 0.5f + 0.6f};
    for (GameObject* c : car.gameObject().children())
        if (c->tag == "PlayerCar")
            if (auto* body = c->getComponent<Collider>())
                if (const Collider::Bounds b = body->localBounds(); b.size.x > 0.0f)
                    carHalf_ = {b.size.x * 0.5f, b.size.z * 0.5f};
    follower_.setCar({s.wheelBase(), s.rearAxleZ, s.maxSteerAngle});
    kinematicCar_ = {carHalf_, s.rearAxleZ,
                     s.wheelBase() / std::tan(glm::radians(std::max(s.maxSteerAngle, 5.0f))),
                     s.wheelBase()};
}

GameObject* Autopilot::currentBay(const GamePlayManager& gm) const {
    GameObject* level = gm.levelBeingPlayed();
    const LevelLayout* layout = level ? level->getComponent<LevelLayout>() : nullptr;
    if (!layout)
        return nullptr;
    if (layout->bay)
        return layout->bay;
    return gm.isDropPoint ? layout->drop : layout->pickUp;
}

std::vector<const GameObject*> Autopilot::gateObjectsAhead(const GamePlayManager& gm) const {
    std::vector<const GameObject*> gates;
    GameObject* level = gm.levelBeingPlayed();
    const LevelLayout* layout = level ? level->getComponent<LevelLayout>() : nullptr;
    if (!layout)
        return gates;
    // The arrow's targets from the one it points at: the gates still to pass, then the bay.
    for (int k = gm.i; GameObject* c = layout->target(k); ++k) {
        if (!isGate(c))
            break;
        gates.push_back(c);
    }
    return gates;
}

std::vector<glm::vec2> Autopilot::gatesAhead(const GamePlayManager& gm) const {
    std::vector<glm::vec2> gates;
    for (const GameObject* g : gateObjectsAhead(gm))
        gates.push_back(flat(g->transform().position()));
    return gates;
}

std::vector<GroundBox> Autopilot::obstacles(const GamePlayManager& gm) const {
    // The gates still to pass are left out with their posts: the way runs through a gate's
    // middle, 3 m and more from either post, and a gate goes, posts and all, as the car enters
    // it, so the way on from it may cross where its posts stood.
    return ObstacleScan::scan(engine(), gm.terrain, gm.playerCar, gateObjectsAhead(gm));
}

// ---------------------------------------------------------------- planning

std::vector<glm::vec2> Autopilot::planThrough(const GamePlayManager& gm, const Pose& p,
                                              const std::vector<glm::vec2>& stops,
                                              std::vector<glm::vec2> extraBounds,
                                              std::optional<glm::vec2> arrive, bool* drivenRunIn) {
    glm::vec2 lo = p.position, hi = p.position;
    extraBounds.insert(extraBounds.end(), stops.begin(), stops.end());
    for (glm::vec2 q : extraBounds) {
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    lo = glm::max(lo - kBoundsPad, glm::vec2(-kGroundHalf));
    hi = glm::min(hi + kBoundsPad, glm::vec2(kGroundHalf));
    ClearanceGrid grid(lo, hi, kCell);
    for (const GroundBox& box : obstacles(gm))
        grid.add(box);
    GridPathPlanner planner(grid);
    ++plans_;
    // The legs through the gates on the grid; the last one, the run-in to the bay, as a way
    // the car can drive (turning no tighter than it can, arriving on the bay's line) when
    // there is one, else on the grid too.
    const KinematicPlanner drivable(grid, kinematicCar_);
    for (float margin : kMargins) {
        const float radius = carHalf_.x + margin;
        std::vector<glm::vec2> way{p.position};
        glm::vec2 heading = p.forward;
        bool ok = true;
        for (std::size_t k = 0; k < stops.size() && ok; ++k) {
            std::vector<glm::vec2> leg;
            if (k + 1 == stops.size() && arrive) {
                // Onto the line a few metres short, then straight along it: the straight
                // takes out what the search left of the line.
                const glm::vec2 lineUp = stops[k] - *arrive * kLineUp;
                if (drivable.fits(lineUp, *arrive, margin))
                    leg = drivable.plan(way.back(), heading, lineUp, arrive, margin);
                if (leg.size() >= 2)
                    leg.push_back(stops[k]);
            }
            if (drivenRunIn && k + 1 == stops.size())
                *drivenRunIn = leg.size() >= 2;
            if (leg.size() < 2)
                leg = planner.plan(way.back(), stops[k], radius);
            ok = leg.size() >= 2;
            if (ok) {
                way.insert(way.end(), leg.begin() + 1, leg.end());
                const glm::vec2 d = leg[leg.size() - 1] - leg[leg.size() - 2];
                if (glm::length(d) > 1e-3f)
                    heading = glm::normalize(d);
            }
        }
        if (ok)
            return way;
    }
    return {};
}

void Autopilot::chooseRunIn(glm::vec2& runIn, glm::vec2& arrive) {
    const float mouth = bay_.volumeHalf().y + kMarkingInset;
    const float carLength = carHalf_.y * 2.0f;
    parallel_.reset();
    shorterRunIns_.clear();
    // Straight along the axis when there is room; else, as into a gap between cars parked end
    // to end, at a slant from the open side (the car then straightens up inside).
    const float need = carHalf_.x + kMargins.back();
    bool found = false;
    for (float slant : {0.0f, 20.0f, -20.0f, 35.0f, -35.0f, 50.0f, -50.0f}) {
        const float a = glm::radians(slant);
        const glm::vec2 back = -(bay_.axis() * std::cos(a) + bay_.across() * std::sin(a));
        const glm::vec2 from = slant == 0.0f ? bay_.onAxis(-mouth) : bay_.centre();
        for (float d = 2.0f * carLength + 1.0f; d >= 0.8f * carLength && !found; d -= 0.5f) {
            const glm::vec2 start = bay_.onAxis(-mouth) + back * d;
            if (near_->clearanceAlong(start, from) >= need) {
                runIn = start;
                arrive = glm::normalize(from - start);
                found = true;
            }
        }
        if (found && slant == 0.0f) {
            // Shorter straights on the same line, for when the car cannot drive onto the longest.
            shorterRunIns_.clear();
            const float chosen = glm::length(runIn - bay_.onAxis(-mouth));
            for (float d = chosen - 2.0f; d >= 0.8f * carLength; d -= 2.0f)
                shorterRunIns_.push_back(bay_.onAxis(-mouth - d));
        }
        if (found)
            return;
        if (slant == 0.0f) {
            // No straight run-in: between cars parked end to end, back in as at a kerb.
            const KinematicPlanner fitter(*near_, kinematicCar_);
            parallel_ = ParallelPark::plan(bay_, fitter, kinematicCar_);
            if (parallel_) {
                runIn = parallel_->start();
                arrive = parallel_->heading();
                return;
            }
        }
    }
}

bool Autopilot::planToBay(const GamePlayManager& gm, const Pose& p) {
    GameObject* bay = currentBay(gm);
    bay_ = BayFrame(*bay);
    adjustTries_ = 0;
    backOuts_ = 0;
    shuffles_ = 0;
    // The run-in: as long a straight on the bay's axis outside its open end as the obstacles
    // leave room for, between one and two car lengths and a bit.
    std::vector<glm::vec2> stops = gatesAhead(gm);
    glm::vec2 runIn = bay_.onAxis(-(bay_.volumeHalf().y + kMarkingInset + carHalf_.y * 2.0f));
    near_ = std::make_unique<ClearanceGrid>(bay_.centre() - glm::vec2(25.0f),
                                            bay_.centre() + glm::vec2(25.0f), kCell);
    for (const GroundBox& box : obstacles(gm))
        near_->add(box);
    glm::vec2 arrive = bay_.axis();
    chooseRunIn(runIn, arrive);
    const std::vector<glm::vec2> gates = stops;
    stops.push_back(runIn);
    facingOut_ = false;
    backInLeg_ = false;
    // Nose first when the car can drive onto the run-in; else backwards from the last gate
    // when that leaves it facing away on the bay's line; else the best way the grid has.
    bool drivable = false;
    std::vector<glm::vec2> way = planThrough(gm, p, stops, {bay_.centre()}, arrive, &drivable);
    for (std::size_t k = 0; k < shorterRunIns_.size() && !drivable; ++k) {
        stops.back() = shorterRunIns_[k];
        std::vector<glm::vec2> shorter =
            planThrough(gm, p, stops, {bay_.centre()}, arrive, &drivable);
        if (drivable)
            way = std::move(shorter);
    }
    if (!drivable && !parallel_)
        if (std::vector<glm::vec2> back = planBackIn(gm, p, gates); !back.empty()) {
            way = std::move(back);
            engine().log("autopilot: backing into " + bay->name + " from the last gate");
        }
    if (way.empty()) {
        giveUp("no way from (" + std::to_string(p.position.x) + ", " +
               std::to_string(p.position.y) + ") to " + bay->name);
        return false;
    }
    bayIsParallel_ = parallel_.has_value();
    if (!parallel_ && !facingOut_)
        way.push_back(bay_.centre());
    if (way.size() < 2) {
        // Already on the line facing away: straight back in.
        backInLeg_ = false;
        way = {p.position, bay_.centre()};
        follower_.follow(std::move(way), kBackInKmh, true, true);
    } else {
        follower_.follow(std::move(way), cruiseKmh, true, false);
    }
    enter(Phase::Drive);
    return true;
}

std::vector<glm::vec2> Autopilot::planBackIn(const GamePlayManager& gm, const Pose& p,
                                             const std::vector<glm::vec2>& gates) {
    std::vector<glm::vec2> way{p.position};
    glm::vec2 heading = p.forward;
    if (!gates.empty()) {
        // Onto the bay's line at the last gate, facing away from the bay, the way the car can
        // drive when there is one.
        way = planThrough(gm, p, gates, {bay_.centre()}, -bay_.axis());
        if (way.size() < 2)
            return {};
        const glm::vec2 d = way.back() - way[way.size() - 2];
        if (glm::length(d) < 1e-3f)
            return {};
        heading = glm::normalize(d);
    }
    const glm::vec2 end = way.back();
    const glm::vec2 here = bay_.local(end);
    const bool onLine = std::abs(here.x) < 0.6f && here.y < -bay_.volumeHalf().y;
    const bool facingAway = glm::dot(heading, bay_.axis()) < -0.9f;
    if (!onLine || !facingAway ||
        near_->clearanceAlong(end, bay_.centre()) < carHalf_.x + kMargins.back())
        return {};
    facingOut_ = true;
    backInLeg_ = true;
    return way;
}

bool Autopilot::planTour(const GamePlayManager& gm, const Pose& p) {
    if (tour_.empty()) {
        // Round the lot, starting from the corner most nearly ahead.
        tour_ = {{22, -22}, {22, 22}, {-22, 22}, {-22, -22}};
        float best = -2.0f;
        for (std::size_t k = 0; k < tour_.size(); ++k) {
            const glm::vec2 d = tour_[k] - p.position;
            const float ahead =
                glm::length(d) > 1e-3f ? glm::dot(glm::normalize(d), p.forward) : -1;
            if (ahead > best) {
                best = ahead;
                tourNext_ = k;
            }
        }
    }
    const glm::vec2 next = tour_[tourNext_ % tour_.size()];
    const glm::vec2 after = tour_[(tourNext_ + 1) % tour_.size()];
    std::vector<glm::vec2> way = planThrough(gm, p, {next, after}, {});
    if (way.empty()) {
        giveUp("no way round the free-driving area");
        return false;
    }
    follower_.follow(std::move(way), cruiseKmh, false, false);
    enter(Phase::Tour);
    return true;
}

void Autopilot::giveUp(const std::string& why) {
    reason_ = why;
    engine().log("autopilot gives up: " + why);
    enter(Phase::GaveUp);
}

void Autopilot::enter(Phase phase) {
    static constexpr const char* kNames[] = {"waiting", "drive",    "settle",   "hold",
                                             "adjust",  "shuffle",  "back out", "recover",
                                             "tour",    "parallel", "give up"};
    if (phase != phase_ && GamePlayManager::instance && GamePlayManager::instance->playerCar) {
        const glm::vec3 at = GamePlayManager::instance->playerCar->transform().position();
        engine().log("autopilot: " + std::string(kNames[static_cast<int>(phase)]) + " at (" +
                     std::to_string(at.x) + ", " + std::to_string(at.z) + ")");
    }
    phase_ = phase;
    stepsInPhase_ = 0;
    watchSteps_ = 0;
}

// ---------------------------------------------------------------- parking

void Autopilot::evaluateInBay(const GamePlayManager& gm, const Pose& p) {
    if (allFlags(gm)) {
        enter(Phase::Hold);
        return;
    }
    const glm::vec2 here = bay_.local(p.position);
    if (std::abs(here.x) > bay_.volumeHalf().x + 1.0f ||
        std::abs(here.y) > bay_.volumeHalf().y + carHalf_.y * 2.0f) {
        // Stopped somewhere else than the bay (pushed off the way): plan again from here.
        planned_ = false;
        enter(Phase::Waiting);
        return;
    }
    const glm::vec2 over = bay_.overhang(p.position, p.forward, carHalf_);
    const glm::vec2 parkedFacing = facingOut_ ? -bay_.axis() : bay_.axis();
    const float skew = std::acos(std::clamp(glm::dot(p.forward, parkedFacing), -1.0f, 1.0f));
    if (over.x < kSensorSlack && skew < 0.1f && adjustTries_ < 3) {
        // Straight and inside across the bay: only the stop was off. Creep along the axis until
        // the car's centre is on the bay's (or a little further, when it already is).
        ++adjustTries_;
        const float along = bay_.local(p.position).y;
        float target = 0.0f;
        if (std::abs(along) < 0.15f)
            target =
                along + (bay_.overhangAlong(p.position, p.forward, carHalf_) > 0 ? -0.3f : 0.3f);
        follower_.follow({bay_.onAxis(along), bay_.onAxis(target)}, kCreepKmh, true,
                         (target < along) != reverseTowardsClosedEnd());
        enter(Phase::Adjust);
        return;
    }
    if (std::abs(here.x) < bay_.volumeHalf().x + 0.8f &&
        std::abs(here.y) < bay_.volumeHalf().y + 1.0f && shuffles_ < kMostShuffles) {
        // In the bay but askew: straighten up in short legs to and fro along it.
        const bool lastTowardsClosed = follower_.reversing() == reverseTowardsClosedEnd();
        shuffle(p, phase_ == Phase::Shuffle ? !lastTowardsClosed : here.y <= 0.0f);
        return;
    }
    backOut(p);
}

void Autopilot::shuffle(const Pose& p, bool forward) {
    ++shuffles_;
    adjustTries_ = 0;
    const float along = bay_.local(p.position).y;
    const float reach = std::max(0.4f, bay_.volumeHalf().y - carHalf_.y + 0.8f);
    follower_.follow({bay_.onAxis(along), bay_.onAxis(forward ? reach : -reach)}, kCreepKmh + 1.0f,
                     true, !forward != reverseTowardsClosedEnd());
    enter(Phase::Shuffle);
}

bool Autopilot::closeAhead(const Pose& p) const {
    if (!near_)
        return false;
    const bool reverse = follower_.reversing();
    const glm::vec2 travel = reverse ? -p.forward : p.forward;
    const glm::vec2 right{p.forward.y, -p.forward.x};
    for (int side = -1; side <= 1; side += 2) {
        const glm::vec2 corner = p.position + travel * (carHalf_.y + 0.25f) +
                                 right * (static_cast<float>(side) * carHalf_.x);
        if (near_->clearanceAt(corner) < 0.3f)
            return true;
    }
    return false;
}

void Autopilot::backOut(const Pose& p) {
    if (++backOuts_ > 3 || bayIsParallel_) {
        // Going in again along the same line keeps failing: plan the whole approach anew.
        planned_ = false;
        enter(Phase::Waiting);
        return;
    }
    const float along = std::min(bay_.local(p.position).y, 0.0f);
    const float out = bay_.volumeHalf().y + kMarkingInset + carHalf_.y * 2.0f + 2.0f;
    follower_.follow({bay_.onAxis(along), bay_.onAxis(-out)}, kBackOutKmh, true,
                     !reverseTowardsClosedEnd());
    enter(Phase::BackOut);
}

void Autopilot::goIn(const Pose& p) {
    adjustTries_ = 0;
    follower_.follow({bay_.onAxis(bay_.local(p.position).y), bay_.centre()}, kParkKmh, true,
                     reverseTowardsClosedEnd());
    enter(Phase::Drive);
}

void Autopilot::startBackIn(const Pose& p) {
    backInLeg_ = false;
    follower_.follow({bay_.onAxis(bay_.local(p.position).y), bay_.centre()}, kBackInKmh, true,
                     true);
    enter(Phase::Drive);
}

void Autopilot::countManoeuvre(const Pose& p) {
    const int now = p.speedKmh > kMovingKmh ? 1 : p.speedKmh < -kMovingKmh ? -1 : 0;
    if (now == 0 || now == travel_)
        return;
    // Setting off backwards, or changing direction, is one manoeuvre; setting off forward is not.
    if (travel_ != 0 || now < 0)
        ++manoeuvres_;
    travel_ = now;
}

// ---------------------------------------------------------------- getting unstuck

bool Autopilot::stuck(const Pose& p) {
    if (watchSteps_ == 0)
        watchFrom_ = p.position;
    if (++watchSteps_ < kWatchSteps)
        return false;
    watchSteps_ = 0;
    return glm::length(p.position - watchFrom_) < kLeastProgress;
}

DriveInput Autopilot::recover(const Pose& p) {
    DriveInput in;
    const float moved = glm::length(p.position - recoverFrom_);
    if (moved > 3.0f || stepsInPhase_ > 150) {
        planned_ = false;
        enter(Phase::Waiting);
        return in;
    }
    in.reverse = recoverReverse_;
    in.throttle = 0.55f;
    in.steer = recoverSteer_;
    return in;
}

DriveInput Autopilot::backIn(const Pose& p) {
    const DriveInput in = parallel_->step(p.position, p.forward, p.speedKmh);
    if (parallel_->done() || stuck(p)) {
        // Straight (or up against something): judge the stop as after any other run-in.
        parallel_.reset();
        enter(Phase::Settle);
    }
    return in;
}

// ---------------------------------------------------------------- each step

DriveInput Autopilot::follow(const GamePlayManager& gm, const Pose& p) {
    const DriveInput in = follower_.step({p.position, p.forward, p.speedKmh});
    lastSteer_ = in.steer;
    if (phase_ == Phase::Tour && glm::length(p.position - tour_[tourNext_]) < 5.0f) {
        nextTourPoint(gm, p);
    } else if (follower_.arrived()) {
        if (phase_ == Phase::Tour)
            nextTourPoint(gm, p);
        else if (phase_ == Phase::Shuffle)
            evaluateInBay(gm, p);
        else if (phase_ == Phase::BackOut)
            goIn(p);
        else if (phase_ == Phase::Drive && !gatesAhead(gm).empty())
            planToBay(gm, p); // a gate was missed on the way: go back for it
        else if (phase_ == Phase::Drive && backInLeg_)
            startBackIn(p);
        else if (phase_ == Phase::Drive && parallel_)
            enter(Phase::Parallel); // alongside the gap: back in
        else
            enter(Phase::Settle);
    } else if (stuck(p)) {
        if (phase_ == Phase::Adjust || phase_ == Phase::Shuffle) {
            enter(Phase::Settle);
        } else {
            recoverFrom_ = p.position;
            recoverReverse_ = !follower_.reversing();
            recoverSteer_ = lastSteer_ > 0.05f ? -0.8f : (lastSteer_ < -0.05f ? 0.8f : 0.0f);
            enter(Phase::Recover);
        }
    }
    return in;
}

void Autopilot::nextTourPoint(const GamePlayManager& gm, const Pose& p) {
    ++tourNext_;
    tourNext_ %= tour_.size();
    planTour(gm, p);
}

DriveInput Autopilot::stopAhead(const GamePlayManager& gm, const Pose& p) {
    // The end of this leg: stop short of what is ahead, then judge.
    DriveInput in;
    if (std::abs(p.speedKmh) > 2.2f)
        in.brake = 1.0f;
    in.reverse = follower_.reversing();
    if (std::abs(p.speedKmh) < 0.5f)
        evaluateInBay(gm, p);
    return in;
}

DriveInput Autopilot::settle(const GamePlayManager& gm, const Pose& p) {
    // Let the car come to rest and the sensors report before judging the stop.
    DriveInput in;
    if (p.speedKmh > 2.2f)
        in.brake = 1.0f;
    else if (p.speedKmh < -2.2f)
        in.throttle = 1.0f;
    if (stepsInPhase_ >= 20 && std::abs(p.speedKmh) < 0.5f)
        evaluateInBay(gm, p);
    return in;
}

DriveInput Autopilot::drive(const GamePlayManager& gm, const Pose& p) {
    switch (phase_) {
    case Phase::Shuffle:
        return closeAhead(p) ? stopAhead(gm, p) : follow(gm, p);
    case Phase::Drive:
    case Phase::Tour:
    case Phase::Adjust:
    case Phase::BackOut:
        return follow(gm, p);
    case Phase::Settle:
        return settle(gm, p);
    case Phase::Hold: {
        DriveInput in;
        in.handbrake = true;
        if (!allFlags(gm))
            enter(Phase::Settle);
        return in;
    }
    case Phase::Recover:
        return recover(p);
    case Phase::Parallel:
        return backIn(p);
    case Phase::Waiting:
    case Phase::GaveUp:
        break;
    }
    return {};
}

void Autopilot::onPhysicsStep() {
    GamePlayManager* gm = GamePlayManager::instance.get();
    CarController* car = gm ? gm->playerController() : nullptr;
    if (!car)
        return;
    if (shown(gm->levelCompleteCanvas) || shown(gm->levelFailPanel) ||
        shown(gm->watchVideoToRevivePanel) || phase_ == Phase::GaveUp) {
        car->input = DriveInput{};
        return;
    }
    // Frozen for a passenger: nothing to do until the car is released.
    if (car->body() && car->body()->isKinematic()) {
        car->input = DriveInput{};
        enter(Phase::Waiting);
        return;
    }
    if (plans_ == 0)
        measureCar(*car);
    const Pose p = pose(*car);
    countManoeuvre(p);
    GameObject* bay = currentBay(*gm);
    if (!planned_ || bay != plannedBay_ || phase_ == Phase::Waiting) {
        planned_ = true;
        plannedBay_ = bay;
        if (!(bay ? planToBay(*gm, p) : planTour(*gm, p))) {
            car->input = DriveInput{};
            return;
        }
    }
    ++stepsInPhase_;
    car->input = drive(*gm, p);
}

} // namespace pb
