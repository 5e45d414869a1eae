// JsonFields: reads the fields of one JSON object of a content file and checks each one, naming
// it by its path in the file ("day[2].bay.width") when it is missing, of the wrong type or out of
// range. Remembers which fields were read, so a reader can warn about the ones the format does not
// know. Used by the content loaders on a document from JsonDocument; they catch JsonFields::Error
// and prefix the file name.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pb {

class JsonFields {
  public:
    // A field that is not as the file format says: its path and what is wrong with it.
    struct Error : std::runtime_error {
        Error(const std::string& field, const std::string& what)
            : std::runtime_error(field + ": " + what) {}
    };
    // Messages about fields that are read past ("cars[2].handling.grpi: unknown field, ignored").
    using Warnings = std::vector<std::string>;

    static constexpr std::size_t kMaxTextLength = 200;  // bytes of one text field
    static constexpr std::size_t kMaxQuotedLength = 60; // characters of a value in a message
    static constexpr std::size_t kMaxWarnings = 20;     // listed one by one for a file

    // `warnings` (optional) receives warnUnknown()'s messages, also from the objects read below.
    JsonFields(const nlohmann::json& object, std::string path, Warnings* warnings = nullptr);

    // The object's own path ("day[2].bay"; empty for a file's top level).
    const std::string& path() const;
    std::string at(const std::string& key) const;
    bool has(const std::string& key) const { return object_.find(key) != object_.end(); }
    // An object that sits in a list of this one, at `path`, sharing this reader's warnings.
    JsonFields nested(const nlohmann::json& node, std::string path) const;
    // Item `index` of the list under `listKey` of this object ("PATH.listKey[index]"), sharing
    // this reader's warnings. It names itself from this reader only when a message needs its
    // path, so it must not outlive this reader.
    JsonFields element(const nlohmann::json& node, const std::string& listKey,
                       std::size_t index) const;

    const nlohmann::json& value(const std::string& key) const;
    JsonFields object(const std::string& key) const;
    // The list under `key` (empty when absent and `optional`), at most `maxItems` long.
    const nlohmann::json& list(const std::string& key, std::size_t maxItems,
                               bool optional = true) const;
    float number(const std::string& key, float min, float max,
                 std::optional<float> fallback = std::nullopt) const;
    int integer(const std::string& key, int min, int max,
                std::optional<int> fallback = std::nullopt) const;
    // A non-empty text of at most kMaxTextLength bytes.
    std::string text(const std::string& key, std::optional<std::string> fallback = {}) const;
    std::string choice(const std::string& key, std::initializer_list<std::string_view> allowed,
                       std::optional<std::string> fallback = {}) const;
    glm::vec4 color(const std::string& key, std::optional<glm::vec4> fallback = {}) const;
    // A pair [a, b] with both numbers within min..max.
    glm::vec2 pair(const std::string& key, float min, float max) const;
    // Reads `node` (an item of a list at `path`) as a pair, as pair() does.
    static glm::vec2 pairAt(const nlohmann::json& node, const std::string& path, float min,
                            float max);
    // Reads `node` at `path` as a number within min..max (checked before it is narrowed).
    static double numberAt(const nlohmann::json& node, const std::string& path, double min,
                           double max);

    // Marks `key` as part of the format though nothing reads it (a file's own documentation).
    void allow(const std::string& key) const { find(key); }
    // Adds "PATH.KEY: unknown field, ignored" to the warnings for each key nothing has read.
    void warnUnknown() const;

    // Appends `raw` to `out`, each prefixed with "FILE: "; past kMaxWarnings only their count.
    static void report(const Warnings& raw, const std::string& fileName, Warnings& out);
    // Reads a file's top-level object with `read(fields)` ("format" is allowed there and the
    // fields nobody read are warned about): its result, or nothing with "FILE: field: problem"
    // in `error`. The warnings of a file that reads go to `warnings` when given.
    template <typename Read>
    static auto readTop(const nlohmann::json& root, const std::string& fileName, std::string& error,
                        Warnings* warnings, Read read)
        -> std::optional<decltype(read(std::declval<const JsonFields&>()))> {
        try {
            Warnings raw;
            const JsonFields top(root, "", &raw);
            top.allow("format");
            auto value = read(top);
            top.warnUnknown();
            if (warnings)
                report(raw, fileName, *warnings);
            return value;
        } catch (const Error& e) {
            error = refusal(fileName, e.what());
        } catch (const nlohmann::json::exception& e) {
            error = fileName + ": " + e.what();
        }
        return std::nullopt;
    }
    // "FILE: field: problem" for an Error of a top-level reader (whose paths start "file.").
    static std::string refusal(const std::string& fileName, const std::string& what);
    // `text` in single quotes for a message, cut to kMaxQuotedLength characters plus "..."
    // when longer.
    static std::string quote(const std::string& text);

  private:
    static constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);
    // A reader of `object`, found under `key` (item `index` of the list there, unless kNoIndex)
    // of `parent`, whose path it makes when first asked for.
    JsonFields(const nlohmann::json& object, const JsonFields& parent, const std::string& key,
               std::size_t index);
    // The value under `key`, marked as read, or null when the object has none: one look-up.
    const nlohmann::json* find(const std::string& key) const;

    const nlohmann::json& object_;
    mutable const JsonFields* parent_ = nullptr; // set until path_ is made
    std::string key_;
    std::size_t index_ = kNoIndex;
    mutable std::string path_;
    Warnings* warnings_ = nullptr;
    // The keys read so far, as the addresses of the object's own key strings (which stay put
    // while the object lives): no copies, and an object has only a few fields.
    mutable std::vector<const std::string*> read_;
};

} // namespace pb
