// SensorCorners: the car's four parking sensors, one per corner of its footprint: the tag each
// sensor collider carries, the flag on GamePlayManager that a bay sets while that sensor is
// inside it, and which corner it sits at. The car template places its sensors by this table,
// the bays keep the flags by it and the HUD's corner icon reads them by it, so all three agree.
#pragma once

#include "gameplay/GamePlayManager.h"

#include <array>
#include <string_view>

namespace pb {

struct SensorCorner {
    const char* tag;
    bool GamePlayManager::*flag;
    // -1 on the car's left, +1 on its right (its local x).
    float across;
    // +1 at the nose, -1 at the tail (its local z).
    float along;
};

// In the order the bays look at the tags.
inline constexpr std::array<SensorCorner, 4> kSensorCorners{{
    {"Front", &GamePlayManager::front, -1.0f, 1.0f}, // front left
    {"Back", &GamePlayManager::back, 1.0f, -1.0f},   // rear right
    {"Left", &GamePlayManager::left, -1.0f, -1.0f},  // rear left
    {"Right", &GamePlayManager::right, 1.0f, 1.0f},  // front right
}};

// The row of `tag`, or null for a tag no sensor carries.
inline const SensorCorner* sensorCorner(std::string_view tag) {
    for (const SensorCorner& c : kSensorCorners)
        if (tag == c.tag)
            return &c;
    return nullptr;
}

} // namespace pb
