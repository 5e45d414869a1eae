// HouseAdCreative: one of the house ads the desktop's ad service rotates through: its title and
// tagline, the link its "Learn more" button opens, and the colours and shapes of its picture (a
// street scene with a sky, a moon or sun, a road, a car and a bay). catalogue() holds the game's
// own set; HouseAdSettings hands the service a list (tests pick their own) and HouseAdOverlay draws
// the one on screen.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace pb {

struct HouseAdCreative {
    // What the ad invites the player to: a mode they may not have unlocked yet, or something
    // general (cars, rims, paints) that is always worth a line.
    enum class Offer { General, NightLevels, FreeDriving };

    std::string title; // plain ASCII: the bundled font covers Latin-1 only
    std::string tagline;
    std::string link; // opened by the ad's "Learn more"; empty: the ad leads nowhere
    glm::vec4 sky{0.04f, 0.06f, 0.17f, 1.0f};
    glm::vec4 orb{0.96f, 0.94f, 0.82f, 1.0f}; // the moon or the sun
    glm::vec2 orbAt{0.84f, 0.28f};            // where it sits in the picture, 0..1
    glm::vec4 road{0.16f, 0.17f, 0.22f, 1.0f};
    glm::vec4 car{0.90f, 0.26f, 0.22f, 1.0f};
    glm::vec2 carSize{170.0f, 70.0f}; // canvas units: a hatchback, or a truck
    glm::vec4 bay{0.30f, 0.82f, 0.45f, 0.55f};
    glm::vec4 accent{1.0f, 0.78f, 0.18f, 1.0f}; // the AD tag and the "Learn more" button
    Offer offer = Offer::General;

    // The game's own house ads, each leading to its build-time link.
    static const std::vector<HouseAdCreative>& catalogue();
};

} // namespace pb
