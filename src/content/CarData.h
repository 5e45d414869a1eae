// CarData: one car of data/cars.json: its name, garage price and stat bars, its look (body
// style, size, colours) and its handling. Read by CarDataLoader; turned into a drivable car by
// CarTemplateBuilder; shown by the garage.
#pragma once

#include "platform/vehicle/CarSettings.h"

#include <glm/vec4.hpp>
#include <string>

namespace pb {

struct CarData {
    struct Stats {
        int speed = 5; // garage bars, 1..10
        int acceleration = 5;
        int handling = 5;
        int braking = 5;
    };
    struct Look {
        std::string style = "sedan"; // hatchback, sedan, sports, suv, pickup, van, bus
        float width = 1.75f;
        float length = 4.3f;
        float bodyHeight = 0.7f;    // the painted lower body
        float cabinHeight = 0.6f;   // the glass house above it
        float cabinLength = 0.5f;   // share of the length
        float cabinOffset = -0.05f; // share of the length, + towards the front
        float groundClearance = 0.2f;
        glm::vec4 color{0.8f, 0.1f, 0.1f, 1.0f};
        glm::vec4 candyColor{1.0f, 1.0f, 1.0f, 1.0f};
    };

    std::string name;
    int price = 0;
    Stats stats;
    Look look;
    CarSettings handling;
};

} // namespace pb
