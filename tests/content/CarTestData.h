// Where the car tests find the shipped data folder: $PARKBAY_DATA when set, else the source
// tree's data folder that the build passes in.
#pragma once

#include <cstdlib>
#include <string>

namespace pb::test {

inline std::string carDataDir() {
    if (const char* dir = std::getenv("PARKBAY_DATA"); dir && *dir)
        return dir;
    return PARKBAY_TEST_DATA;
}

} // namespace pb::test
