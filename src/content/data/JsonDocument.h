// JsonDocument: reads a content file and parses it as JSON within the limits every content file
// has: at most kMaxFileBytes long and nested at most kMaxDepth lists and objects deep (deeper
// documents would exhaust the stack of the recursive code that copies and compares them). A
// refusal names the file and, for a syntax error or deep nesting, the line and column. Used by
// the content loaders before JsonFields reads the fields.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

namespace pb {

class JsonDocument {
  public:
    static constexpr int kMaxDepth = 64;
    static constexpr std::size_t kMaxFileBytes = 8u << 20; // 8 MiB

    // The whole text of `path`, or nullopt with "PATH: cannot be read" (or why the file is
    // refused) in `error`.
    static std::optional<std::string> readFile(const std::string& path, std::string& error);
    // The JSON document in `text`, or nullopt with the reason in `error`, for example
    // "FILE: is not valid JSON at line 3, column 7: ..." or "FILE: nested deeper than 64 levels
    // (line 1, column 65)".
    static std::optional<nlohmann::json> parse(const std::string& text, const std::string& fileName,
                                               std::string& error);

    // Line and column (both from 1, the column in UTF-8 characters) of byte `offset` of `text`.
    static std::pair<std::size_t, std::size_t> lineAndColumn(const std::string& text,
                                                             std::size_t offset);
    // Byte offset of the first '[' or '{' outside strings that opens level `maxDepth` + 1, if any.
    static std::optional<std::size_t> tooDeepAt(const std::string& text, int maxDepth);
};

} // namespace pb
