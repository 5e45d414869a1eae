#include "menu/PlayerName.h"

#include <string_view>

namespace pb {
namespace {

bool inRange(unsigned char c, unsigned char lo, unsigned char hi) {
    return c >= lo && c <= hi;
}

// The length of the well-formed UTF-8 sequence at s[i] (its code point in `cp`), or 0 when the
// bytes there are not one (a stray byte, an overlong form, a surrogate, a cut-off sequence).
std::size_t decodeAt(std::string_view s, std::size_t i, char32_t& cp) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    std::size_t len = 0;
    unsigned char lo = 0x80, hi = 0xBF; // the allowed range of the second byte
    if (inRange(lead, 0xC2, 0xDF)) {
        len = 2;
    } else if (inRange(lead, 0xE0, 0xEF)) {
        len = 3;
        lo = lead == 0xE0 ? 0xA0 : 0x80; // no overlong forms
        hi = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (inRange(lead, 0xF0, 0xF4)) {
        len = 4;
        lo = lead == 0xF0 ? 0x90 : 0x80;
        hi = lead == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (i + len > s.size() || !inRange(byte(1), lo, hi))
        return 0;
    cp = lead & (0x7F >> len);
    for (std::size_t k = 1; k < len; ++k) {
        if (!inRange(byte(k), 0x80, 0xBF))
            return 0;
        cp = (cp << 6) | (byte(k) & 0x3F);
    }
    return len;
}

bool isControl(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
}

} // namespace

std::string PlayerName::clean(const std::string& name, int limit) {
    std::string out;
    int kept = 0;
    for (std::size_t i = 0; i < name.size() && kept < limit;) {
        char32_t cp = 0;
        const std::size_t len = decodeAt(name, i, cp);
        if (len == 0) { // not UTF-8: the byte is dropped
            ++i;
            continue;
        }
        if (!isControl(cp)) {
            out.append(name, i, len);
            ++kept;
        }
        i += len;
    }
    return out;
}

} // namespace pb
