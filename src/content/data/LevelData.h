// LevelData: the driving scene's designer data from data/levels.json: the free-driving area and
// the day and night levels, each with its spawn point, countdown, reward, target bay (or the
// pick-up and drop bays of a pick-and-drop level), checkpoint
// chain, respawn, fail and terrain volumes and obstacles. Positions lie on the ground plane as
// (x, z) in metres; headings are degrees about +Y, 0 facing +Z, 90 facing +X. Read by
// LevelDataLoader; turned into scene objects by LevelBuilder.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <vector>

namespace pb {

struct LevelPlacement {
    glm::vec2 position{0.0f};
    float heading = 0.0f;
};

// A marked bay; the car parks nose first, facing `heading`, so the closed end lies ahead.
struct LevelBay {
    glm::vec2 position{0.0f}; // centre of the marked rectangle
    float heading = 0.0f;
    float width = 3.0f;
    float length = 5.5f;
};

// The two bays of a pick-and-drop level: a passenger waits beside the pick-up bay (on the car's
// right once parked), boards, and alights at the drop bay, which shows after the boarding.
struct LevelPickAndDrop {
    LevelBay pickUp;
    LevelBay drop;
};

// A rectangle on the ground: a fail volume ("water", "hazard") or a terrain verge.
struct LevelArea {
    std::string kind;
    glm::vec2 position{0.0f};
    glm::vec2 size{1.0f}; // across and along `heading`
    float heading = 0.0f;
};

// A solid obstacle: "cone", "barrier", "car" (a parked car in its own marked bay), "lamp" (a
// street lamp, lit at night), or one of the sized kinds, which have `size` and `height`: "wall",
// "kerb" (a low strip), "ramp" (rising along `heading` to `height`, then dropping) and
// "building".
struct LevelObstacle {
    std::string kind;
    glm::vec2 position{0.0f};
    float heading = 0.0f;
    glm::vec4 color{0.8f, 0.8f, 0.8f, 1.0f}; // paint of a parked car or a building's walls
    glm::vec2 size{0.0f};                    // across and along `heading`; sized kinds only
    float height = 0.0f;                     // sized kinds only

    bool sized() const {
        return kind == "wall" || kind == "kerb" || kind == "ramp" || kind == "building";
    }
};

// How many stars a completion earns: three with at least `three` of the level's time left, two
// with at least `two`, one otherwise (shares of the countdown, 0..1).
struct StarRule {
    float three = 0.5f;
    float two = 0.25f;
};

struct LevelDef {
    std::string name;
    LevelPlacement spawn;
    float time = 0.0f;           // countdown, seconds
    int reward = 0;              // coins
    std::optional<LevelBay> bay; // a parking level's bay; none in the free-driving area
    std::optional<LevelPickAndDrop> pickAndDrop; // instead of `bay` in a pick-and-drop level
    std::vector<glm::vec2> checkpoints;
    std::vector<LevelPlacement> respawns; // besides the one every level has at its spawn
    std::vector<LevelArea> fails;
    std::vector<LevelArea> terrain;
    std::vector<LevelObstacle> obstacles;
    std::optional<StarRule> stars; // the level's own star shares, else the file's
};

struct LevelData {
    StarRule stars;
    LevelDef freeDriving;
    std::vector<LevelDef> day;   // day level n is day[n - 1]
    std::vector<LevelDef> night; // night level n is night[n - 1]

    // Coins per level number: entry 0 is the free-driving area's, entry n day level n's.
    std::vector<int> rewardTable() const;
    // Countdown per level number, built like rewardTable().
    std::vector<float> timeTable() const;
    // The star shares of a timed level: its own, else the file's.
    StarRule starsOf(const LevelDef& level) const { return level.stars.value_or(stars); }
};

} // namespace pb
