// LotGrid: a coarse grid over the parking lot on which the content check marks what a car cannot
// drive through (obstacles, verges, fail volumes, each grown by half a car's width) and floods
// outwards from a level's spawn to see which places a car can reach. Made by ContentCheck.
#pragma once

#include "content/tools/Footprint.h"

#include <glm/vec2.hpp>
#include <limits>
#include <vector>

namespace pb {

class LotGrid {
  public:
    // A grid of `cell`-metre squares over -halfSize..halfSize in x and z, all free.
    LotGrid(float halfSize, float cell);

    // Marks every cell whose centre lies in `f` as blocked.
    void block(const Footprint& f);
    bool blocked(glm::vec2 p) const;
    // Spreads from `start` over free cells (to the 8 neighbours, so diagonals count 1.41 cells);
    // reachable() and distance() then answer for it.
    void flood(glm::vec2 start);
    bool reachable(glm::vec2 p) const;
    // The length in metres of the shortest way over free cells from the flood's start to `p`;
    // infinite when `p` cannot be reached.
    float distance(glm::vec2 p) const;

  private:
    int index(glm::vec2 p) const; // -1 outside the grid
    glm::vec2 centreOf(int ix, int iz) const;

    float half_, cell_;
    int n_;
    std::vector<char> blocked_;
    std::vector<float> distance_;
};

} // namespace pb
