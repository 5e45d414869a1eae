/*
 * Reads a profile's entries and prints them as escaped lines, turning an exception into a message
 * and exit code 1. Order and content come from the reader; only the escaping happens here.
 */
#include "app/ProfileDump.h"

#include "app/StopSignals.h"
#include "engine/prefs/ProfileReader.h"

#include <cstdio>
#include <stdexcept>

namespace pb {

std::string ProfileDump::escape(const std::string& text, bool isKey) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Unsigned, so bytes from 0x80 up do not turn negative and pass for control bytes; UTF-8
        // text is printed unchanged.
        const auto b = static_cast<unsigned char>(c);
        // Without this a stored backslash followed by n would look like an escaped newline.
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (b < 0x20 || b == 0x7f || (isKey && c == '=')) {
            // Room for a backslash, x, two digits and the terminator: byte 27 becomes \x1b.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", b);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

void ProfileDump::print(const std::vector<std::pair<std::string, std::string>>& entries,
                        std::ostream& out) {
    for (const auto& [key, value] : entries)
        out << escape(key, true) << "=" << escape(value, false) << "\n";
}

int ProfileDump::run(const std::string& path, int busyWaitMs, std::ostream& out,
                     std::ostream& err) {
    try {
        // The entries are all read before print() starts, so a failed read leaves no partial dump.
        print(ProfileReader::entries(path, busyWaitMs, [] { return StopSignals::caught() != 0; }),
              out);
        return 0;
    } catch (const std::exception& e) {
        err << "parkbay: " << e.what() << "\n";
        return 1;
    }
}

} // namespace pb
