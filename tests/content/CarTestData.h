// Where the car tests find the shipped data folder: $PARKBAY_DATA when set, else the nearest
// "data" folder holding cars.json above the working directory (test runs start in the build
// tree, which sits in the source tree).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace pb::test {

inline std::string carDataDir() {
    if (const char* dir = std::getenv("PARKBAY_DATA"); dir && *dir)
        return dir;
    for (auto p = std::filesystem::current_path(); !p.empty(); p = p.parent_path()) {
        if (std::filesystem::exists(p / "data" / "cars.json"))
            return (p / "data").string();
        if (p == p.parent_path())
            break;
    }
    return "data";
}

} // namespace pb::test
