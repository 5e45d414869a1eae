#include "content/data/JsonFields.h"

#include "engine/services/HtmlColor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>

namespace pb {
namespace {

std::string fmt(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

std::string range(double min, double max) {
    return "must be between " + fmt(min) + " and " + fmt(max);
}

// `text` cut to at most JsonFields::kMaxQuotedLength UTF-8 characters (plus "..."), with control
// characters shown as spaces so a message stays on one line.
std::string cut(const std::string& text) {
    std::string out;
    std::size_t chars = 0;
    for (char c : text) {
        const bool startsCharacter = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        if (startsCharacter && chars++ == JsonFields::kMaxQuotedLength)
            return out + "...";
        out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    }
    return out;
}

} // namespace

JsonFields::JsonFields(const nlohmann::json& object, std::string path, Warnings* warnings)
    : object_(object), path_(std::move(path)), warnings_(warnings) {
    if (!object_.is_object())
        throw Error(path_.empty() ? "file" : path_, "must be an object");
}

std::string JsonFields::at(const std::string& key) const {
    return path_.empty() ? key : path_ + "." + key;
}

JsonFields JsonFields::nested(const nlohmann::json& node, std::string path) const {
    return JsonFields(node, std::move(path), warnings_);
}

const nlohmann::json& JsonFields::value(const std::string& key) const {
    if (!has(key))
        throw Error(at(key), "is missing");
    read_.insert(key);
    return object_.at(key);
}

JsonFields JsonFields::object(const std::string& key) const {
    return JsonFields(value(key), at(key), warnings_);
}

const nlohmann::json& JsonFields::list(const std::string& key, std::size_t maxItems,
                                       bool optional) const {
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

double JsonFields::numberAt(const nlohmann::json& node, const std::string& path, double min,
                            double max) {
    if (!node.is_number())
        throw Error(path, "must be a number");
    // Read wide: a huge figure must fail the range check, not overflow a float.
    const double d = node.get<double>();
    if (!std::isfinite(d) || d < min || d > max)
        throw Error(path, range(min, max));
    return d;
}

float JsonFields::number(const std::string& key, float min, float max,
                         std::optional<float> fallback) const {
    if (!has(key) && fallback)
        return *fallback;
    return static_cast<float>(numberAt(value(key), at(key), min, max));
}

int JsonFields::integer(const std::string& key, int min, int max,
                        std::optional<int> fallback) const {
    if (!has(key) && fallback)
        return *fallback;
    const nlohmann::json& v = value(key);
    if (!v.is_number_integer())
        throw Error(at(key), "must be a whole number");
    // Figures above the signed range arrive unsigned; compare them without wrapping round.
    constexpr auto kIntMax = static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    const bool tooBig = v.is_number_unsigned() && v.get<std::uint64_t>() > kIntMax;
    const std::int64_t i = tooBig ? std::int64_t{max} + 1 : v.get<std::int64_t>();
    if (i < min || i > max)
        throw Error(at(key),
                    "must be between " + std::to_string(min) + " and " + std::to_string(max));
    return static_cast<int>(i);
}

std::string JsonFields::text(const std::string& key, std::optional<std::string> fallback) const {
    if (!has(key) && fallback)
        return *fallback;
    const nlohmann::json& v = value(key);
    if (!v.is_string() || v.get_ref<const std::string&>().empty())
        throw Error(at(key), "must be a non-empty text");
    const std::string& t = v.get_ref<const std::string&>();
    if (t.size() > kMaxTextLength)
        throw Error(at(key), "must be at most " + std::to_string(kMaxTextLength) +
                                 " bytes long, not " + std::to_string(t.size()));
    return t;
}

std::string JsonFields::choice(const std::string& key, const std::vector<std::string>& allowed,
                               std::optional<std::string> fallback) const {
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
    const std::string t = text(key);
    auto c = parseHtmlColor(t);
    if (!c)
        throw Error(at(key), quote(t) + " is not a colour code");
    return *c;
}

glm::vec2 JsonFields::pair(const std::string& key, float min, float max) const {
    return pairAt(value(key), at(key), min, max);
}

glm::vec2 JsonFields::pairAt(const nlohmann::json& node, const std::string& path, float min,
                             float max) {
    if (!node.is_array() || node.size() != 2 || !node[0].is_number() || !node[1].is_number())
        throw Error(path, "must be a pair of numbers [a, b]");
    glm::vec2 p;
    for (int k = 0; k < 2; ++k) {
        const double d = node[static_cast<std::size_t>(k)].get<double>();
        if (!std::isfinite(d) || d < min || d > max)
            throw Error(path, "both numbers " + range(min, max));
        p[k] = static_cast<float>(d);
    }
    return p;
}

void JsonFields::warnUnknown() const {
    if (!warnings_)
        return;
    for (const auto& field : object_.items())
        if (!read_.count(field.key()))
            warnings_->push_back(at(cut(field.key())) + ": unknown field, ignored");
}

std::string JsonFields::refusal(const std::string& fileName, const std::string& what) {
    return fileName + ": " + (what.rfind("file.", 0) == 0 ? what.substr(5) : what);
}

void JsonFields::report(const Warnings& raw, const std::string& fileName, Warnings& out) {
    for (std::size_t i = 0; i < raw.size() && i < kMaxWarnings; ++i)
        out.push_back(fileName + ": " + raw[i]);
    if (raw.size() > kMaxWarnings)
        out.push_back(fileName + ": " + std::to_string(raw.size() - kMaxWarnings) +
                      " more unknown fields, ignored");
}

std::string JsonFields::quote(const std::string& text) {
    return "'" + cut(text) + "'";
}

} // namespace pb
