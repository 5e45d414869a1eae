/*
 * Escapes text in one pass, with both functions sharing one test for control bytes.
 */
#include "engine/core/PrintableText.h"

namespace pb {
namespace {

// Takes an unsigned char because a signed one from 0x80 up would be negative and count as control;
// this way UTF-8 bytes pass unescaped.
bool isControl(unsigned char c) {
    return c < 0x20 || c == 0x7f;
}

} // namespace

std::string PrintableText::of(const std::string& text, std::size_t maxBytes) {
    static const char* const kHex = "0123456789abcdef";
    const std::size_t shown = text.size() > maxBytes ? maxBytes : text.size();
    std::string out;
    out.reserve(shown);
    for (std::size_t i = 0; i < shown; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (isControl(c) && c != '\t') {
            // ESC, 0x1b, comes out as \x1b: high nibble 1, low nibble b.
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        } else {
            out += static_cast<char>(c);
        }
    }
    // The limit counts input bytes, so escapes can make the result longer.
    if (shown < text.size())
        out += "... (" + std::to_string(text.size()) + " bytes in all)";
    return out;
}

bool PrintableText::hasControl(const std::string& text) {
    for (const char c : text)
        if (c != '\t' && isControl(static_cast<unsigned char>(c)))
            return true;
    return false;
}

} // namespace pb
