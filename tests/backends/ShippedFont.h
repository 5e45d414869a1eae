// Where the tests find the game's UI font: in the shipped data folder the build passes in.
#pragma once

#include <string>

namespace pb::test {

inline std::string shippedFontPath() {
    return std::string(PARKBAY_TEST_DATA) + "/fonts/DejaVuSans-Bold.ttf";
}

} // namespace pb::test
