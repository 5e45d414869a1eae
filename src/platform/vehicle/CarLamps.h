// CarLamps: the eight lamps of a car model by what they are, each pair left then right. Filled by
// the car model's builder (CarTemplateBuilder::buildLights) as it makes the lamps; read by the
// driving controller (night and brake lamps), the car controller's wiring check and the garage's
// show cars. All lamps are built off.
#pragma once

#include <array>

namespace pb {

class GameObject;

struct CarLamps {
    GameObject* container = nullptr;    // the lamps' parent, tagged "Lights"
    std::array<GameObject*, 2> head{};  // carry the spot Lights
    std::array<GameObject*, 2> brake{}; // lit while the brake pedal is held
    std::array<GameObject*, 2> tail{};
    std::array<GameObject*, 2> fog{};

    // The lamps a night run switches on: head, tail and fog lamps.
    std::array<GameObject*, 6> night() const {
        return {head[0], head[1], tail[0], tail[1], fog[0], fog[1]};
    }
    // Every lamp, heads first.
    std::array<GameObject*, 8> all() const {
        return {head[0], head[1], brake[0], brake[1], tail[0], tail[1], fog[0], fog[1]};
    }
};

} // namespace pb
