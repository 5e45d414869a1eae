#include "content/tools/ContentCheck.h"

#include "content/data/CarDataLoader.h"
#include "content/data/LevelDataLoader.h"
#include "content/data/ShopDataLoader.h"
#include "content/scenes/BayBuilder.h"
#include "content/tools/BayApproach.h"
#include "content/tools/Footprint.h"
#include "content/tools/LotGrid.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace pb {
namespace {

using glm::vec2;

constexpr float kLot = LevelDataLoader::kLotHalfSize;
constexpr float kCell = 0.25f;             // metres per grid square
constexpr float kPassengerRoom = 4.0f;     // free ground right of a pick-up bay
constexpr float kParkingPace = 3.0f;       // m/s, about 11 km/h
constexpr float kGaugeSeconds = 6.7f;      // to fill the parking gauge
constexpr float kManoeuvreSeconds = 12.0f; // lining up at each bay
constexpr float kBoardingSeconds = 4.0f + 3.0f;
constexpr float kDriveOffRoom = 10.0f; // clear ground ahead of a free-driving start

// A problem with one level; the message says what is wrong.
struct Problem : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string at(vec2 p) {
    std::ostringstream out;
    out << "[" << p.x << ", " << p.y << "]";
    return out.str();
}

// Something on the ground a car cannot drive through, named for messages.
struct Blocker {
    Footprint shape;
    std::string name;
};

// The ground an obstacle stands on; ramps are driven over and block nothing.
std::optional<Footprint> footprintOf(const LevelObstacle& o) {
    if (o.kind == "ramp")
        return std::nullopt;
    vec2 size{0.45f, 0.45f}; // cone
    if (o.kind == "barrier")
        size = {3.0f, 0.4f};
    else if (o.kind == "car")
        size = {1.8f, 4.3f};
    else if (o.kind == "lamp")
        size = {0.3f, 0.3f};
    else if (o.sized())
        size = o.size;
    return Footprint{o.position, size * 0.5f, o.heading};
}

Footprint areaOf(const LevelArea& a) {
    return {a.position, a.size * 0.5f, a.heading};
}

Footprint bayOf(const LevelBay& b) {
    return {b.position, vec2(b.width, b.length) * 0.5f, b.heading};
}

std::vector<Blocker> blockersOf(const LevelDef& level) {
    std::vector<Blocker> out;
    for (std::size_t i = 0; i < level.obstacles.size(); ++i) {
        const LevelObstacle& o = level.obstacles[i];
        if (const auto f = footprintOf(o))
            out.push_back({*f, "obstacle " + std::to_string(i + 1) + " (" + o.kind + " at " +
                                   at(o.position) + ")"});
    }
    for (std::size_t i = 0; i < level.terrain.size(); ++i)
        out.push_back({areaOf(level.terrain[i]),
                       "verge " + std::to_string(i + 1) + " at " + at(level.terrain[i].position)});
    for (std::size_t i = 0; i < level.fails.size(); ++i)
        out.push_back({areaOf(level.fails[i]), level.fails[i].kind + " " + std::to_string(i + 1) +
                                                   " at " + at(level.fails[i].position)});
    return out;
}

const Blocker* overlapping(const std::vector<Blocker>& blockers, const Footprint& f) {
    for (const Blocker& b : blockers)
        if (b.shape.overlaps(f))
            return &b;
    return nullptr;
}

const Blocker* containing(const std::vector<Blocker>& blockers, vec2 p) {
    for (const Blocker& b : blockers)
        if (b.shape.contains(p))
            return &b;
    return nullptr;
}

// What the check knows of the cars: the largest footprint any of them has.
struct CarSize {
    vec2 footprint{0.0f}; // width, length
    // Every car's size and turning circle, for the way into each bay.
    std::vector<std::pair<std::string, BayApproach::Car>> cars;
};

void checkPlacementsAndObstacles(const LevelDef& level, const std::vector<Blocker>& blockers,
                                 const CarSize& car) {
    for (std::size_t i = 0; i < level.obstacles.size(); ++i) {
        const LevelObstacle& o = level.obstacles[i];
        if (!o.sized())
            continue;
        if (!Footprint{o.position, o.size * 0.5f, o.heading}.within(kLot))
            throw Problem("obstacle " + std::to_string(i + 1) + " (" + o.kind + " at " +
                          at(o.position) + ") reaches past the lot's edge");
    }
    const Footprint spawn{level.spawn.position, car.footprint * 0.5f, level.spawn.heading};
    if (!spawn.within(kLot))
        throw Problem("the spawn " + at(level.spawn.position) + " is not on the lot");
    if (const Blocker* b = overlapping(blockers, spawn))
        throw Problem("the car at the spawn " + at(level.spawn.position) + " stands on " + b->name);
    for (std::size_t i = 0; i < level.respawns.size(); ++i) {
        const vec2 p = level.respawns[i].position;
        if (std::abs(p.x) > kLot || std::abs(p.y) > kLot)
            throw Problem("respawn " + std::to_string(i + 1) + " " + at(p) + " is not on the lot");
        if (const Blocker* b = containing(blockers, p))
            throw Problem("respawn " + std::to_string(i + 1) + " " + at(p) + " lies inside " +
                          b->name);
    }
    for (std::size_t i = 0; i < level.checkpoints.size(); ++i)
        if (const Blocker* b = containing(blockers, level.checkpoints[i]))
            throw Problem("checkpoint " + std::to_string(i + 1) + " " + at(level.checkpoints[i]) +
                          " lies inside " + b->name);
}

// A bay as the largest car gets it: inside the lot and clear of everything solid.
void checkBay(const std::string& what, const LevelBay& bay, const std::vector<Blocker>& blockers,
              const CarSize& car) {
    const Footprint f = bayOf(BayBuilder::fitted(bay, car.footprint));
    if (!f.within(kLot))
        throw Problem(what + " " + at(bay.position) + " reaches past the lot's edge");
    if (const Blocker* b = overlapping(blockers, f))
        throw Problem(what + " " + at(bay.position) + " overlaps " + b->name);
}

// Every car can drive into the bay as the bay grows to take it: a straight run-in, or room to
// back in at a kerb, for its length and its turning circle.
void checkApproach(const std::string& what, const LevelBay& bay,
                   const std::vector<Blocker>& blockers, const CarSize& car) {
    std::vector<Footprint> shapes;
    for (const Blocker& b : blockers)
        shapes.push_back(b.shape);
    const BayApproach approach(shapes, kLot);
    for (const auto& [name, c] : car.cars) {
        const std::string why = approach.problem(BayBuilder::fitted(bay, c.footprint), c);
        if (!why.empty())
            throw Problem(what + " " + at(bay.position) + " " + why + " (" + name + ")");
    }
}

// The waiting passenger stands on the right of the pick-up bay, seen from a car parked in it.
void checkPassengerSide(const LevelBay& bay, const std::vector<Blocker>& blockers) {
    const Footprint b = bayOf(bay);
    const Footprint side{b.centre + b.across() * (b.half.x + kPassengerRoom * 0.5f),
                         {kPassengerRoom * 0.5f, b.half.y},
                         bay.heading};
    if (!side.within(kLot))
        throw Problem("the passenger's side of the pick-up bay " + at(bay.position) +
                      " is off the lot");
    if (const Blocker* hit = overlapping(blockers, side))
        throw Problem("the passenger's side of the pick-up bay " + at(bay.position) +
                      " is taken by " + hit->name);
}

// The way from the spawn through every checkpoint to each bay, on the grid; its length.
float routeLength(const LevelDef& level, const std::vector<Blocker>& blockers, const CarSize& car) {
    LotGrid grid(kLot, kCell);
    for (const Blocker& b : blockers)
        grid.block(b.shape.grown(car.footprint.x * 0.5f));
    std::vector<std::pair<std::string, vec2>> stops;
    for (std::size_t i = 0; i < level.checkpoints.size(); ++i)
        stops.push_back({"checkpoint " + std::to_string(i + 1), level.checkpoints[i]});
    if (level.bay)
        stops.push_back({"the bay", level.bay->position});
    if (level.pickAndDrop) {
        stops.push_back({"the pick-up bay", level.pickAndDrop->pickUp.position});
        stops.push_back({"the drop bay", level.pickAndDrop->drop.position});
    }
    float length = 0.0f;
    vec2 from = level.spawn.position;
    std::string fromName = "the spawn";
    for (const auto& [name, p] : stops) {
        grid.flood(from);
        if (!grid.reachable(p)) {
            std::ostringstream out;
            out << name << " " << at(p) << " cannot be reached from " << fromName << " by a car "
                << car.footprint.x << " m wide";
            throw Problem(out.str());
        }
        length += grid.distance(p);
        from = p;
        fromName = name;
    }
    return length;
}

void checkTime(const LevelDef& level, float time, float length) {
    const int bays = level.pickAndDrop ? 2 : level.bay ? 1 : 0;
    if (bays == 0)
        return;
    float needed =
        length / kParkingPace + static_cast<float>(bays) * (kGaugeSeconds + kManoeuvreSeconds);
    if (level.pickAndDrop)
        needed += kBoardingSeconds;
    if (needed > time) {
        std::ostringstream out;
        out << "the time " << time << " s is too short: a careful drive of " << std::lround(length)
            << " m needs about " << std::lround(needed) << " s";
        throw Problem(out.str());
    }
}

void checkLevel(const LevelDef& level, float time, const CarSize& car) {
    const std::vector<Blocker> blockers = blockersOf(level);
    checkPlacementsAndObstacles(level, blockers, car);
    if (level.bay)
        checkBay("the bay", *level.bay, blockers, car);
    if (level.pickAndDrop) {
        checkBay("the pick-up bay", level.pickAndDrop->pickUp, blockers, car);
        checkBay("the drop bay", level.pickAndDrop->drop, blockers, car);
        checkPassengerSide(level.pickAndDrop->pickUp, blockers);
    }
    checkTime(level, time, routeLength(level, blockers, car));
    if (level.bay)
        checkApproach("the bay", *level.bay, blockers, car);
    if (level.pickAndDrop) {
        checkApproach("the pick-up bay", level.pickAndDrop->pickUp, blockers, car);
        checkApproach("the drop bay", level.pickAndDrop->drop, blockers, car);
    }
}

// Free driving puts the car at the spawn of the level played last, in the free-driving area
// (whose own props stand there instead of the level's): every level's spawn must leave the
// largest car standing clear on the lot there, with room ahead to drive off.
void checkFreeDrivingStart(const LevelDef& level, const LevelDef& freeArea, const CarSize& car) {
    std::vector<Blocker> blockers = blockersOf(freeArea);
    for (std::size_t i = 0; i < freeArea.obstacles.size(); ++i) {
        const LevelObstacle& o = freeArea.obstacles[i];
        if (o.kind == "ramp") // driven over, but not a place to start on
            blockers.push_back(
                {{o.position, o.size * 0.5f, o.heading},
                 "obstacle " + std::to_string(i + 1) + " (ramp at " + at(o.position) + ")"});
    }
    const Footprint parked{level.spawn.position, car.footprint * 0.5f, level.spawn.heading};
    const Footprint driveOff{parked.centre + parked.along() * (kDriveOffRoom * 0.5f),
                             parked.half + vec2(0.0f, kDriveOffRoom * 0.5f), parked.heading};
    const std::string where = "free driving from its spawn " + at(level.spawn.position);
    if (!driveOff.within(kLot))
        throw Problem(where + " leaves the car no room on the lot to drive off");
    if (const Blocker* b = overlapping(blockers, parked))
        throw Problem(where + " puts the car on " + b->name + " of the free-driving area");
    if (const Blocker* b = overlapping(blockers, driveOff))
        throw Problem(where + " leaves the car no room to drive off before " + b->name +
                      " of the free-driving area");
}

} // namespace

int runContentCheck(const std::string& dataDir, std::ostream& out, std::ostream& err,
                    const std::function<bool()>& stopRequested) {
    const std::string levelFile = dataDir + "/levels.json";
    const std::string carFile = dataDir + "/cars.json";
    const std::string shopFile = dataDir + "/shop.json";
    std::string error;
    const auto levels = LevelDataLoader::load(levelFile, error);
    if (!levels) {
        err << error << "\n";
        return 1;
    }
    const auto cars = CarDataLoader::load(carFile, error);
    if (!cars) {
        err << error << "\n";
        return 1;
    }
    const auto shop = ShopDataLoader::load(shopFile, error);
    if (!shop) {
        err << error << "\n";
        return 1;
    }
    CarSize car;
    for (const CarData& c : *cars) {
        car.footprint = glm::max(car.footprint, vec2(c.look.width, c.look.length));
        const CarSettings& h = c.handling;
        const float lock = glm::radians(std::max(h.maxSteerAngle, 5.0f));
        car.cars.push_back({c.name,
                            {vec2(c.look.width, c.look.length), h.wheelBase(), h.rearAxleZ,
                             h.wheelBase() / std::tan(lock)}});
    }

    const auto check = [&](const LevelDef& level, float time, const std::string& label) {
        if (stopRequested && stopRequested())
            return false; // the caller says why it stopped
        try {
            checkLevel(level, time, car);
            if (&level != &levels->freeDriving)
                checkFreeDrivingStart(level, levels->freeDriving, car);
            return true;
        } catch (const Problem& p) {
            err << levelFile << ": " << label << " '" << level.name << "': " << p.what() << "\n";
            return false;
        }
    };
    if (!check(levels->freeDriving, levels->freeDriving.time, "the free-driving area"))
        return 1;
    const std::vector<float> times = levels->timeTable();
    for (std::size_t i = 0; i < levels->day.size(); ++i)
        if (!check(levels->day[i], times[i + 1], "day level " + std::to_string(i + 1)))
            return 1;
    // A night run counts down from the day level's time of the same number.
    for (std::size_t i = 0; i < levels->night.size(); ++i)
        if (!check(levels->night[i], times[i + 1], "night level " + std::to_string(i + 1)))
            return 1;
    out << "content ok: " << levels->day.size() << " day levels, " << levels->night.size()
        << " night levels, " << cars->size() << " cars, prices for " << shop->rimPrices.size()
        << " rims and " << shop->paintPrices.size() << " paints\n";
    return 0;
}

} // namespace pb
