/*
 * Guards the JSON parser with a size limit and a depth limit, and turns its exceptions into
 * one-line messages with a position. parse() scans the raw text with tooDeepAt before any JSON
 * value is built. Both that scan and the parser's errors yield byte offsets, which lineAndColumn
 * converts for the reader of the message. Failures come back as nullopt with `error` set.
 */
#include "content/data/JsonDocument.h"

#include "content/data/JsonFields.h"
#include "engine/core/BoundedFile.h"

#include <algorithm>

namespace pb {
namespace {

std::string where(const std::string& text, std::size_t offset) {
    const auto [line, column] = JsonDocument::lineAndColumn(text, offset);
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// What nlohmann says after its own position ("syntax error while parsing value - ..."), with the
// text it quotes ("last read: '...'") cut short: that can be a whole unterminated string.
std::string reason(const std::string& what) {
    std::string out = what;
    const std::size_t head = what.find("parse error");
    const std::size_t colon = head == std::string::npos ? head : what.find(": ", head);
    if (colon != std::string::npos)
        out = what.substr(colon + 2);
    const std::string marker = "last read: '";
    const std::size_t start = out.find(marker);
    if (start == std::string::npos)
        return out;
    const std::size_t from = start + marker.size();
    // The quoted text may contain quote marks, so the end is sought by the words that follow it,
    // and failing that by the last quote mark.
    std::size_t end = out.find("'; expected", from);
    if (end == std::string::npos)
        end = out.rfind('\'');
    // If the opening quote mark is the last one, rfind returns a place before `from`; the message
    // is then left as it is.
    if (end == std::string::npos || end < from)
        return out;
    return out.substr(0, start) + "last read: " + JsonFields::quote(out.substr(from, end - from)) +
           out.substr(end + 1);
}

} // namespace

std::optional<std::string> JsonDocument::readFile(const std::string& path, std::string& error) {
    std::string text, why;
    switch (BoundedFile::read(path, kMaxFileBytes, text, why)) {
    case BoundedFile::Problem::None:
        return text;
    case BoundedFile::Problem::Missing:
        error = path + ": cannot be read";
        break;
    default:
        error = path + ": " + why;
        break;
    }
    return std::nullopt;
}

std::optional<nlohmann::json> JsonDocument::parse(const std::string& text,
                                                  const std::string& fileName, std::string& error) {
    // Checked here as well as in readFile, because callers can pass in text that did not come from
    // there.
    if (text.size() > kMaxFileBytes) {
        error = fileName + ": is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
        return std::nullopt;
    }
    if (const auto deep = tooDeepAt(text, kMaxDepth)) {
        error = fileName + ": nested deeper than " + std::to_string(kMaxDepth) + " levels (" +
                where(text, *deep) + ")";
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // `byte` counts the characters read, the offending one included.
        const std::size_t offset = e.byte > 0 ? e.byte - 1 : 0;
        error =
            fileName + ": is not valid JSON at " + where(text, offset) + ": " + reason(e.what());
    } catch (const nlohmann::json::exception& e) {
        // Reached by errors other than syntax, such as a number too large for a double; these
        // carry no byte position. This handler must follow the one for parse_error, which derives
        // from the same base.
        error = fileName + ": is not valid JSON: " + reason(e.what());
    }
    return std::nullopt;
}

std::pair<std::size_t, std::size_t> JsonDocument::lineAndColumn(const std::string& text,
                                                                std::size_t offset) {
    // An error at the end of the text may point past its last byte.
    offset = std::min(offset, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return {line, column};
}

// Keeps just a counter and two flags, so its own stack use does not grow with the nesting. With
// maxDepth 2, "[[[" returns offset 2.
std::optional<std::size_t> JsonDocument::tooDeepAt(const std::string& text, int maxDepth) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and brackets after it are still ignored.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth)
                return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::nullopt;
}

} // namespace pb
