// JsonFields: reads the fields of one JSON object of a content file and checks each one, naming
// it by its path in the file ("day[2].bay.width") when it is missing, of the wrong type or out of
// range. Used by the content loaders; they catch JsonFields::Error and prefix the file name.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace pb {

class JsonFields {
  public:
    // A field that is not as the file format says: its path and what is wrong with it.
    struct Error : std::runtime_error {
        Error(const std::string& field, const std::string& what)
            : std::runtime_error(field + ": " + what) {}
    };

    JsonFields(const nlohmann::json& object, std::string path);

    const std::string& path() const { return path_; }
    std::string at(const std::string& key) const;
    bool has(const std::string& key) const { return object_.contains(key); }

    const nlohmann::json& value(const std::string& key) const;
    JsonFields object(const std::string& key) const;
    // The list under `key` (empty when absent and `optional`), at most `maxItems` long.
    const nlohmann::json& list(const std::string& key, std::size_t maxItems,
                               bool optional = true) const;
    float number(const std::string& key, float min, float max,
                 std::optional<float> fallback = std::nullopt) const;
    int integer(const std::string& key, int min, int max,
                std::optional<int> fallback = std::nullopt) const;
    std::string text(const std::string& key, std::optional<std::string> fallback = {}) const;
    std::string choice(const std::string& key, const std::vector<std::string>& allowed,
                       std::optional<std::string> fallback = {}) const;
    glm::vec4 color(const std::string& key, std::optional<glm::vec4> fallback = {}) const;
    // A pair [a, b] with both numbers within min..max.
    glm::vec2 pair(const std::string& key, float min, float max) const;
    // Reads `node` (an item of a list at `path`) as a pair, as pair() does.
    static glm::vec2 pairAt(const nlohmann::json& node, const std::string& path, float min,
                            float max);

    // The whole text of a content file, or nullopt with "PATH: cannot be read" in `error`.
    static std::optional<std::string> readFile(const std::string& path, std::string& error);
    // The JSON document in `text`, or nullopt with "FILE: is not valid JSON" in `error`.
    static std::optional<nlohmann::json>
    parseDocument(const std::string& text, const std::string& fileName, std::string& error);

  private:
    const nlohmann::json& object_;
    std::string path_;
};

} // namespace pb
