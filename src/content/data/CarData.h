// CarData: one car of data/cars.json: its name, garage price and stat bars, the paints the garage
// offers for it, its look (body style, size, colours) and its handling. Read by CarDataLoader;
// turned into a drivable car by CarTemplateBuilder; shown by the garage.
#pragma once

#include "platform/vehicle/CarSettings.h"

#include <cstddef>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace pb {

struct CarData {
    static constexpr std::size_t kPaints = 4; // paints on offer for every car

    // The garage's stat bars, each full at its k...Full figure.
    struct Stats {
        static constexpr float kEngineFull = 1500;
        static constexpr float kGripFull = 300;
        static constexpr float kNitroFull = 100;
        float engine = 800;
        float grip = 150;
        float nitro = 30;
    };
    // One paint of the garage: the body colour and the second ("candy") colour, as the HTML
    // colour codes the file gives.
    struct Paint {
        std::string color;
        std::string candyColor;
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
        // The model's own colours, before the player picks a paint: parked cars wear them, and
        // the driving scene falls back on them.
        glm::vec4 color{0.8f, 0.1f, 0.1f, 1.0f};
        glm::vec4 candyColor{1.0f, 1.0f, 1.0f, 1.0f};
    };

    std::string name;
    int price = 0;
    Stats stats;
    std::vector<Paint> paints; // kPaints of them; paint 0 is the one every car comes with
    Look look;
    CarSettings handling;
};

} // namespace pb
