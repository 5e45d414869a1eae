/*
 * Turns lookups on one JSON object into checked values, or into a thrown Error that carries the
 * field's path. The typed readers first settle whether a missing key may take its fallback, then
 * fetch the node through value(), which throws for an absent key, and then test its type and
 * range. The object is held by reference, so the parsed document must outlive the reader and the
 * references that value() and list() hand out. readFile and parseDocument report through an error
 * string instead of throwing.
 */
#include "content/JsonFields.h"

#include "engine/services/HtmlColor.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace pb {
namespace {

// Streaming drops trailing zeros, so a bound of 0.5 reads "0.5" in a message, where std::to_string
// would give "0.500000".
std::string fmt(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

std::string range(float min, float max) {
    return "must be between " + fmt(min) + " and " + fmt(max);
}

} // namespace

JsonFields::JsonFields(const nlohmann::json& object, std::string path)
    : object_(object), path_(std::move(path)) {
    if (!object_.is_object())
        throw Error(path_.empty() ? "file" : path_, "must be an object");
}

std::string JsonFields::at(const std::string& key) const {
    return path_.empty() ? key : path_ + "." + key;
}

const nlohmann::json& JsonFields::value(const std::string& key) const {
    if (!has(key))
        throw Error(at(key), "is missing");
    return object_.at(key);
}

JsonFields JsonFields::object(const std::string& key) const {
    return JsonFields(value(key), at(key));
}

const nlohmann::json& JsonFields::list(const std::string& key, std::size_t maxItems,
                                       bool optional) const {
    // Static because the method returns a reference, which has to stay valid after the call ends.
    static const nlohmann::json kEmpty = nlohmann::json::array();
    if (!has(key) && optional)
        return kEmpty;
    const nlohmann::json& v = value(key);
    if (!v.is_array())
        throw Error(at(key), "must be a list");
    if (v.size() > maxItems)
        throw Error(at(key), "must hold at most " + std::to_string(maxItems) + " items");
    return v;
}

float JsonFields::number(const std::string& key, float min, float max,
                         std::optional<float> fallback) const {
    // A key that is present with a null value does not take the fallback; it goes on and fails the
    // type check. The fallback is returned as given, without a range check.
    if (!has(key) && fallback)
        return *fallback;
    const nlohmann::json& v = value(key);
    if (!v.is_number())
        throw Error(at(key), "must be a number");
    const float f = v.get<float>();
    // Both bounds are inclusive. The finite test comes on the converted float, since a number such
    // as 1e300 is valid JSON but becomes infinity here.
    if (!std::isfinite(f) || f < min || f > max)
        throw Error(at(key), range(min, max));
    return f;
}

int JsonFields::integer(const std::string& key, int min, int max,
                        std::optional<int> fallback) const {
    if (!has(key) && fallback)
        return *fallback;
    const nlohmann::json& v = value(key);
    // nlohmann stores 3.0 as a floating-point number, so it is refused although its value is
    // whole.
    if (!v.is_number_integer())
        throw Error(at(key), "must be a whole number");
    const long long i = v.get<long long>();
    // The range is tested on the wide value, before the cast: 5000000000 is refused here instead
    // of being cut down to some other int.
    if (i < min || i > max)
        throw Error(at(key),
                    "must be between " + std::to_string(min) + " and " + std::to_string(max));
    return static_cast<int>(i);
}

std::string JsonFields::text(const std::string& key, std::optional<std::string> fallback) const {
    if (!has(key) && fallback)
        return *fallback;
    const nlohmann::json& v = value(key);
    if (!v.is_string() || v.get<std::string>().empty())
        throw Error(at(key), "must be a non-empty text");
    return v.get<std::string>();
}

std::string JsonFields::choice(const std::string& key, const std::vector<std::string>& allowed,
                               std::optional<std::string> fallback) const {
    // The fallback passes through the same list check as a value from the file, so a fallback that
    // is not in `allowed` throws when the key is missing.
    const std::string t = text(key, std::move(fallback));
    if (std::find(allowed.begin(), allowed.end(), t) == allowed.end()) {
        std::string names;
        for (const auto& a : allowed)
            names += (names.empty() ? "" : ", ") + a;
        throw Error(at(key), "must be one of " + names);
    }
    return t;
}

glm::vec4 JsonFields::color(const std::string& key, std::optional<glm::vec4> fallback) const {
    if (!has(key) && fallback)
        return *fallback;
    // No fallback is passed on: the key is either present by now, or it is required and text()
    // reports it as missing.
    const std::string t = text(key);
    auto c = parseHtmlColor(t);
    if (!c)
        throw Error(at(key), "'" + t + "' is not a colour code");
    return *c;
}

glm::vec2 JsonFields::pair(const std::string& key, float min, float max) const {
    return pairAt(value(key), at(key), min, max);
}

glm::vec2 JsonFields::pairAt(const nlohmann::json& node, const std::string& path, float min,
                             float max) {
    // The size test must stand before the indexing, because reading past the end of a const JSON
    // array is undefined. [1, 2, 3] is refused too.
    if (!node.is_array() || node.size() != 2 || !node[0].is_number() || !node[1].is_number())
        throw Error(path, "must be a pair of numbers [a, b]");
    const glm::vec2 p{node[0].get<float>(), node[1].get<float>()};
    for (int k = 0; k < 2; ++k)
        if (!std::isfinite(p[k]) || p[k] < min || p[k] > max)
            throw Error(path, "both numbers " + range(min, max));
    return p;
}

std::optional<std::string> JsonFields::readFile(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // An empty file gives an empty string, not nullopt; parseDocument then refuses it as invalid
    // JSON.
    return text.str();
}

std::optional<nlohmann::json> JsonFields::parseDocument(const std::string& text,
                                                        const std::string& fileName,
                                                        std::string& error) {
    // With exceptions switched off by the last argument, a syntax error comes back as a discarded
    // value, which is tested next.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = fileName + ": is not valid JSON";
        return std::nullopt;
    }
    return root;
}

} // namespace pb
