#include "engine/prefs/StoredInt.h"

#include <climits>
#include <cmath>
#include <cstdlib>

namespace pb {
namespace {

// The stored text as a log can show it: cut short, control bytes as '?'.
std::string shown(const std::string& text) {
    constexpr std::size_t kMax = 40;
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < kMax; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        out += c < 0x20 || c == 0x7f ? '?' : text[i];
    }
    return text.size() > kMax ? out + "..." : out;
}

} // namespace

StoredInt StoredInt::of(long long stored) {
    StoredInt out;
    if (stored >= INT_MIN && stored <= INT_MAX) {
        out.value = static_cast<int>(stored);
        return out;
    }
    out.value = stored < 0 ? INT_MIN : INT_MAX;
    out.note = "holds " + std::to_string(stored) +
               ", more than a 32-bit number holds; it is read as " + std::to_string(out.value);
    return out;
}

StoredInt StoredInt::of(const std::string& stored) {
    StoredInt out;
    // A plain decimal number only: no blanks, no hexadecimal, a '+' only in an exponent
    // (std::strtod takes more; the browser build's library has no floating-point from_chars).
    bool plain = !stored.empty() && stored.find_first_of(" \t\n\r\f\vxXpP") == std::string::npos;
    for (std::size_t i = 0; plain && i < stored.size(); ++i)
        plain = stored[i] != '+' || (i > 0 && (stored[i - 1] == 'e' || stored[i - 1] == 'E'));
    char* end = nullptr;
    const double number = plain ? std::strtod(stored.c_str(), &end) : 0.0;
    if (!plain || end != stored.c_str() + stored.size() || !std::isfinite(number)) {
        out.note = "holds '" + shown(stored) + "', not a number; it is read as 0";
        return out;
    }
    const double whole = std::trunc(number);
    out.value = whole <= INT_MIN ? INT_MIN : whole >= INT_MAX ? INT_MAX : static_cast<int>(whole);
    out.note = "holds '" + shown(stored) + "', not a whole number stored as one; it is read as " +
               std::to_string(out.value);
    return out;
}

} // namespace pb
