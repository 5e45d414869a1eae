// PrintableText: outside text (a script's line, a file name, a keys file's path) made safe to
// print on a terminal or into the log: control bytes other than a tab (an escape sequence's ESC,
// a NUL, a carriage return) are shown as \xNN, and a text longer than a limit is cut short with a
// note of its length, so a file can neither drive the terminal nor flood it. Used wherever the
// game repeats what it was given.
#pragma once

#include <cstddef>
#include <string>

namespace pb {

class PrintableText {
  public:
    static constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);

    // `text` with its control bytes escaped, cut after `maxBytes` of it.
    static std::string of(const std::string& text, std::size_t maxBytes = kNoLimit);
    // Whether `text` holds a control byte other than a tab.
    static bool hasControl(const std::string& text);
};

} // namespace pb
