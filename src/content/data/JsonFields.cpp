/*
 * Looks fields up by key through find(), which marks each one as read, then checks the value and
 * throws an Error that carries its path. warnUnknown() compares the object's keys with those
 * marks, so it has to run after the last getter. Readers made by object() and element() keep a
 * pointer to their parent until a message needs their path, while those made by nested() carry
 * their path from the start. Marks, path and parent link change even on a const reader, and the
 * JSON itself is only referenced, so it must outlive the reader and stay unchanged.
 */
#include "content/data/JsonFields.h"

#include "engine/services/HtmlColor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>

namespace pb {
namespace {

// Stream output drops trailing zeros, so a limit of 2.0 reads "2" and 0.25 stays "0.25", where
// std::to_string would give "2.000000".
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
        // UTF-8 continuation bytes have the form 10xxxxxx; any other byte begins a character.
        const bool startsCharacter = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        // The count rises only on first bytes, so the 61st character ends the loop before any of
        // its bytes is added. No character is split, and a text of exactly 60 comes back without
        // dots.
        if (startsCharacter && chars++ == JsonFields::kMaxQuotedLength)
            return out + "...";
        // The cast matters where char is signed: bytes from 0x80 up would be negative there, pass
        // the test and turn into spaces.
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

JsonFields::JsonFields(const nlohmann::json& object, const JsonFields& parent,
                       const std::string& key, std::size_t index)
    : object_(object), parent_(&parent), key_(key), index_(index), warnings_(parent.warnings_) {
    // path() is built straight away here, while the parent is certain to exist.
    if (!object_.is_object())
        throw Error(path(), "must be an object");
}

const std::string& JsonFields::path() const {
    // Most readers never need their path: it is put together only for a message.
    if (parent_) {
        // at() asks the parent for its own path, so this climbs until it meets a reader whose path
        // is already made. Key "obstacles" with index 3 under "day[2]" gives
        // "day[2].obstacles[3]".
        path_ = parent_->at(key_);
        if (index_ != kNoIndex)
            path_.append("[").append(std::to_string(index_)).append("]");
        // A null link means the path is made: later calls return the stored text and leave the
        // parent alone.
        parent_ = nullptr;
    }
    return path_;
}

std::string JsonFields::at(const std::string& key) const {
    const std::string& own = path();
    // The top level has an empty path, so its fields are named "day" and not ".day".
    return own.empty() ? key : own + "." + key;
}

JsonFields JsonFields::nested(const nlohmann::json& node, std::string path) const {
    return JsonFields(node, std::move(path), warnings_);
}

JsonFields JsonFields::element(const nlohmann::json& node, const std::string& listKey,
                               std::size_t index) const {
    return JsonFields(node, *this, listKey, index);
}

const nlohmann::json* JsonFields::find(const std::string& key) const {
    const auto it = object_.find(key);
    if (it == object_.end())
        return nullptr;
    // The address of the object's own key is kept, not that of the argument, because warnUnknown()
    // compares addresses. A key read twice is stored once.
    const std::string* name = &it.key();
    if (std::find(read_.begin(), read_.end(), name) == read_.end())
        read_.push_back(name);
    return &it.value();
}

// A key that holds JSON null counts as present: it is returned here, and it gets no fallback in
// the getters but fails their type checks.
const nlohmann::json& JsonFields::value(const std::string& key) const {
    if (const nlohmann::json* v = find(key))
        return *v;
    throw Error(at(key), "is missing");
}

JsonFields JsonFields::object(const std::string& key) const {
    return JsonFields(value(key), *this, key, kNoIndex);
}

const nlohmann::json& JsonFields::list(const std::string& key, std::size_t maxItems,
                                       bool optional) const {
    // Static, because the caller gets a reference that has to stay valid after the return.
    static const nlohmann::json kEmpty = nlohmann::json::array();
    const nlohmann::json* found = find(key);
    if (!found && optional)
        return kEmpty;
    // With nothing found, value() throws "is missing", so v always refers to a real node.
    const nlohmann::json& v = found ? *found : value(key);
    if (!v.is_array())
        throw Error(at(key), "must be a list");
    if (v.size() > maxItems)
        throw Error(at(key), "must hold at most " + std::to_string(maxItems) + " items");
    return v;
}

namespace {

// `node` as a number within min..max, read wide (a huge figure must fail the range check, not
// overflow a float); nothing when it is not one. The callers name the field only on failure.
std::optional<double> numberWithin(const nlohmann::json& node, double min, double max) {
    if (!node.is_number())
        return std::nullopt;
    const double d = node.get<double>();
    if (!std::isfinite(d) || d < min || d > max)
        return std::nullopt;
    return d;
}

// `node` as a pair [a, b] of numbers within min..max, or nothing.
std::optional<glm::vec2> pairWithin(const nlohmann::json& node, float min, float max) {
    // The size is checked first, so both indexes below exist.
    if (!node.is_array() || node.size() != 2)
        return std::nullopt;
    const auto a = numberWithin(node[0], min, max), b = numberWithin(node[1], min, max);
    if (!a || !b)
        return std::nullopt;
    return glm::vec2(static_cast<float>(*a), static_cast<float>(*b));
}

} // namespace

double JsonFields::numberAt(const nlohmann::json& node, const std::string& path, double min,
                            double max) {
    if (const auto d = numberWithin(node, min, max))
        return *d;
    // A number that gets this far can only have failed the range, so its type alone picks the
    // message.
    throw Error(path, node.is_number() ? range(min, max) : "must be a number");
}

float JsonFields::number(const std::string& key, float min, float max,
                         std::optional<float> fallback) const {
    const nlohmann::json* v = find(key);
    // The fallback is returned as it is, without a range check.
    if (!v && fallback)
        return *fallback;
    const nlohmann::json& node = v ? *v : value(key);
    if (const auto d = numberWithin(node, min, max))
        return static_cast<float>(*d);
    return static_cast<float>(numberAt(node, at(key), min, max)); // throws, naming the field
}

int JsonFields::integer(const std::string& key, int min, int max,
                        std::optional<int> fallback) const {
    const nlohmann::json* found = find(key);
    if (!found && fallback)
        return *fallback;
    const nlohmann::json& v = found ? *found : value(key);
    // The JSON type decides, not the value: 3.0 is stored as a float and is refused.
    if (!v.is_number_integer())
        throw Error(at(key), "must be a whole number");
    // Figures above the signed range arrive unsigned; compare them without wrapping round.
    constexpr auto kIntMax = static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    const bool tooBig = v.is_number_unsigned() && v.get<std::uint64_t>() > kIntMax;
    // One past max fails the test below whatever max is, and the sum is made in 64 bits so it
    // cannot overflow. With max 1000000, the figure 18446744073709551615 becomes 1000001, where a
    // signed read would wrap to -1.
    const std::int64_t i = tooBig ? std::int64_t{max} + 1 : v.get<std::int64_t>();
    if (i < min || i > max)
        throw Error(at(key),
                    "must be between " + std::to_string(min) + " and " + std::to_string(max));
    return static_cast<int>(i);
}

std::string JsonFields::text(const std::string& key, std::optional<std::string> fallback) const {
    const nlohmann::json* found = find(key);
    if (!found && fallback)
        return *fallback;
    const nlohmann::json& v = found ? *found : value(key);
    if (!v.is_string() || v.get_ref<const std::string&>().empty())
        throw Error(at(key), "must be a non-empty text");
    const std::string& t = v.get_ref<const std::string&>();
    // Counts bytes, so accented letters use up the limit faster.
    if (t.size() > kMaxTextLength)
        throw Error(at(key), "must be at most " + std::to_string(kMaxTextLength) +
                                 " bytes long, not " + std::to_string(t.size()));
    return t;
}

std::string JsonFields::choice(const std::string& key,
                               std::initializer_list<std::string_view> allowed,
                               std::optional<std::string> fallback) const {
    // A fallback passes through text() unchecked but is still compared with the list below, so it
    // has to be one of the allowed words.
    std::string t = text(key, std::move(fallback));
    if (std::find(allowed.begin(), allowed.end(), t) == allowed.end()) {
        std::string names;
        for (const std::string_view a : allowed)
            names.append(names.empty() ? "" : ", ").append(a);
        throw Error(at(key), "must be one of " + names);
    }
    return t;
}

glm::vec4 JsonFields::color(const std::string& key, std::optional<glm::vec4> fallback) const {
    // has() leaves no mark, which is harmless as the key is absent when the fallback is used.
    // Otherwise text() marks it.
    if (fallback && !has(key))
        return *fallback;
    const std::string t = text(key);
    auto c = parseHtmlColor(t);
    if (!c)
        throw Error(at(key), quote(t) + " is not a colour code");
    return *c;
}

glm::vec2 JsonFields::pair(const std::string& key, float min, float max) const {
    const nlohmann::json& node = value(key);
    // Tried without a path first, so at() builds its string only on failure.
    if (const auto p = pairWithin(node, min, max))
        return *p;
    return pairAt(node, at(key), min, max); // throws, naming the field
}

glm::vec2 JsonFields::pairAt(const nlohmann::json& node, const std::string& path, float min,
                             float max) {
    if (const auto p = pairWithin(node, min, max))
        return *p;
    // Shape and range get separate messages: [1, "a"] ends here, while two numbers outside the
    // limits reach the throw below.
    if (!node.is_array() || node.size() != 2 || !node[0].is_number() || !node[1].is_number())
        throw Error(path, "must be a pair of numbers [a, b]");
    throw Error(path, "both numbers " + range(min, max));
}

void JsonFields::warnUnknown() const {
    if (!warnings_)
        return;
    // key() refers to the same string whose address find() stored. The name is cut because an
    // unknown key can be of any length.
    for (auto it = object_.begin(); it != object_.end(); ++it)
        if (std::find(read_.begin(), read_.end(), &it.key()) == read_.end())
            warnings_->push_back(at(cut(it.key())) + ": unknown field, ignored");
}

std::string JsonFields::refusal(const std::string& fileName, const std::string& what) {
    // Strips the five characters of "file." only at the very start, so "file: must be an object"
    // keeps its first word.
    return fileName + ": " + (what.rfind("file.", 0) == 0 ? what.substr(5) : what);
}

void JsonFields::report(const Warnings& raw, const std::string& fileName, Warnings& out) {
    // With 23 warnings, 20 are listed and the line after them says "3 more unknown fields,
    // ignored".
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
