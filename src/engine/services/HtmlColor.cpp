/*
 * Turns colour text into a vector: text starting with '#' goes to parseHex(), anything else is
 * looked up in a table of names. Both ways ignore letter case and return nothing for text they do
 * not recognise, leaving the fallback to the caller.
 */
#include "engine/services/HtmlColor.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace pb {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    // tolower is undefined for negative values other than EOF, which a signed char above 127 would
    // become without the cast.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::optional<glm::vec4> parseHex(std::string_view hex) {
    const std::size_t n = hex.size();
    if (n != 3 && n != 4 && n != 6 && n != 8)
        return std::nullopt;
    // Alpha starts at 1, so the forms with three channels come out opaque.
    std::array<float, 4> out{0, 0, 0, 1};
    const bool shortForm = n <= 4;
    const std::size_t channels = shortForm ? n : n / 2;
    for (std::size_t i = 0; i < channels; ++i) {
        int v;
        if (shortForm) {
            const int d = hexDigit(hex[i]);
            if (d < 0)
                return std::nullopt;
            // Repeats the digit, since 17 is 0x11: "8" gives 136, the same as "88" in the long
            // form.
            v = d * 17;
        } else {
            const int hi = hexDigit(hex[2 * i]);
            const int lo = hexDigit(hex[2 * i + 1]);
            if (hi < 0 || lo < 0)
                return std::nullopt;
            v = hi * 16 + lo;
        }
        out[i] = static_cast<float>(v) / 255.0f;
    }
    return glm::vec4(out[0], out[1], out[2], out[3]);
}

} // namespace

std::optional<glm::vec4> parseHtmlColor(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    // A '#' settles the path: a bad code is not tried as a name, and a lone "#" fails parseHex()'s
    // length check.
    if (text.front() == '#')
        return parseHex(text.substr(1));
    // Names must be in lower case here, because the text is lowered before it is compared; an
    // entry with a capital would never match.
    static const std::pair<const char*, glm::vec4> kNames[] = {
        {"red", {1, 0, 0, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"blue", {0, 0, 1, 1}},
        {"darkblue", {0, 0, 0.627f, 1}},
        {"lightblue", {0.678f, 0.847f, 0.902f, 1}},
        {"purple", {0.502f, 0, 0.502f, 1}},
        {"yellow", {1, 1, 0, 1}},
        {"lime", {0, 1, 0, 1}},
        {"fuchsia", {1, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},
        {"silver", {0.753f, 0.753f, 0.753f, 1}},
        {"grey", {0.502f, 0.502f, 0.502f, 1}},
        {"black", {0, 0, 0, 1}},
        {"orange", {1, 0.647f, 0, 1}},
        {"brown", {0.647f, 0.165f, 0.165f, 1}},
        {"maroon", {0.502f, 0, 0, 1}},
        {"green", {0, 0.502f, 0, 1}},
        {"olive", {0.502f, 0.502f, 0, 1}},
        {"navy", {0, 0, 0.502f, 1}},
        {"teal", {0, 0.502f, 0.502f, 1}},
        {"aqua", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
    };
    std::string lower(text);
    // Only case is evened out. Spaces stay, so " red" finds nothing.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [name, colour] : kNames)
        if (lower == name)
            return colour;
    return std::nullopt;
}

} // namespace pb
