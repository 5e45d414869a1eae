// GameContent: the content files of the data folder, read once per run: the levels, the cars
// and the shop's price lists. Read by GameContentLoader; shared by the scene builders that the
// app registers.
#pragma once

#include "content/data/CarData.h"
#include "content/data/LevelData.h"
#include "content/data/ShopData.h"

#include <vector>

namespace pb {

struct GameContent {
    LevelData levels;
    std::vector<CarData> cars;
    ShopData shop;
};

} // namespace pb
