/*
 * Converts between stored percentages, flag text, button labels and scale factors, with kChoices
 * as the one list of what is valid. An unknown stored number falls back to automatic, while
 * unknown flag text yields nothing, so a caller can tell it from "auto".
 */
#include "engine/render/RenderScaleChoice.h"

#include <array>
#include <cstdlib>

namespace pb {
namespace {

// The order here is the order in which next() steps; its modulo wraps from 50 back to automatic.
constexpr std::array<int, 4> kChoices = {RenderScaleChoice::kAuto, 100, 75, 50};

} // namespace

int RenderScaleChoice::fromStored(int stored) {
    for (int c : kChoices)
        if (c == stored)
            return c;
    return kAuto;
}

std::optional<int> RenderScaleChoice::parseFlag(std::string_view text) {
    if (text == "auto")
        return kAuto;
    if (text.empty() || text.size() > 16)
        return std::nullopt;
    // strtod, not std::from_chars: the browser build's library has no floating-point one.
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    // strtod also accepts signs, leading spaces, "inf" and "nan"; requiring a first digit and full
    // consumption turns those away, along with "0.5x".
    if (end != copy.c_str() + copy.size() || !(copy[0] >= '0' && copy[0] <= '9'))
        return std::nullopt;
    // The value is a fraction, so "0.750" gives 75 but "75" matches nothing. Automatic is skipped,
    // or "0" would select it.
    for (int c : kChoices)
        if (c != kAuto && value == static_cast<double>(c) / 100.0)
            return c;
    return std::nullopt;
}

int RenderScaleChoice::next(int choice) {
    for (std::size_t i = 0; i < kChoices.size(); ++i)
        if (kChoices[i] == choice)
            return kChoices[(i + 1) % kChoices.size()];
    return kAuto;
}

std::string RenderScaleChoice::label(int choice) {
    return choice == kAuto ? "AUTO" : std::to_string(fromStored(choice)) + "%";
}

float RenderScaleChoice::scaleOf(int choice) {
    const int c = fromStored(choice);
    return c == kAuto ? 1.0f : static_cast<float>(c) / 100.0f;
}

} // namespace pb
