// ShopData: the garage's price lists from data/shop.json, the same for every car: what each of
// the 9 rims and each of the 4 paints costs. Rim 0 and paint 0 come with every car, so their
// prices are never asked. Read by ShopDataLoader; used by the garage.
#pragma once

#include <cstddef>
#include <vector>

namespace pb {

struct ShopData {
    static constexpr std::size_t kRims = 9;
    static constexpr std::size_t kPaints = 4;

    std::vector<float> rimPrices;   // coins, kRims of them
    std::vector<float> paintPrices; // coins, kPaints of them
};

} // namespace pb
