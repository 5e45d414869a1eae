/*
 * Reads table entries with a bounds check and turns the result into text, using NaN to carry "no
 * entry" from the first step to the second.
 */
#include "menu/GarageFigures.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace pb {

float GarageFigures::entry(const std::vector<float>& table, int i) {
    return i >= 0 && i < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(i)]
                                                        : std::nanf("");
}

std::string GarageFigures::text(float value) {
    if (std::isnan(value))
        return {};
    // The bound keeps the cast inside long long and sends infinity, which equals its own
    // truncation, on to the general path.
    if (value == std::trunc(value) && std::fabs(value) < 1e15f)
        return std::to_string(static_cast<long long>(value));
    // The fewest significant digits that read back as the same float.
    char buf[32];
    // For 99.5 one and two digits both read back as 100, and three give "99.5". Nine digits are
    // enough for every float, so the loop ends with an exact text.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buf, nullptr) == value)
            break;
    }
    return buf;
}

} // namespace pb
