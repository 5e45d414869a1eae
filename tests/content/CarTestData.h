// Where the car tests find the shipped data folder ($PARKBAY_DATA when set, else the source
// tree's data folder that the build passes in), and the shipped cars read from it once.
#pragma once

#include "content/data/CarDataLoader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace pb::test {

inline std::string carDataDir() {
    if (const char* dir = std::getenv("PARKBAY_DATA"); dir && *dir)
        return dir;
    return PARKBAY_TEST_DATA;
}

inline const std::vector<CarData>& shippedCars() {
    static const std::vector<CarData> cars = [] {
        std::string error;
        auto loaded = CarDataLoader::load(carDataDir() + "/cars.json", error);
        EXPECT_TRUE(loaded) << error;
        return loaded.value_or(std::vector<CarData>{});
    }();
    return cars;
}

} // namespace pb::test
