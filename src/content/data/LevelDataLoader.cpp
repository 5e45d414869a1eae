/*
 * Turns the text of a levels file into LevelData, or into one error message. load() gets the text
 * through a replaceable reader and passes it to parse(), which reads the star shares, the
 * free-driving area, the day levels and then the night levels. Night comes after day because its
 * entries may build on the raw JSON of a day level and are compared with the warnings the day
 * levels left. The small readers take their fields in order and finish with warnUnknown(). The
 * first bad field throws, and parse() catches it, so a file is accepted whole or not at all.
 */
#include "content/data/LevelDataLoader.h"

#include "content/data/JsonDocument.h"

#include <algorithm>
#include <atomic>
#include <initializer_list>
#include <set>
#include <sstream>
#include <string_view>

namespace pb {
namespace {

using nlohmann::json;
constexpr float kW = LevelDataLoader::kWorldHalfSize;

std::string item(const std::string& list, std::size_t i) {
    return list + "[" + std::to_string(i) + "]";
}

// A limit as a message shows it: "2", "0.5".
std::string number(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

LevelPlacement readPlacement(const JsonFields& f) {
    // Braces evaluate from left to right, so a bad position is reported before a bad heading.
    LevelPlacement p{f.pair("position", -kW, kW), f.number("heading", -360.0f, 360.0f, 0.0f)};
    f.warnUnknown();
    return p;
}

LevelBay readBay(const JsonFields& f) {
    LevelBay bay;
    bay.position = f.pair("position", -kW, kW);
    bay.heading = f.number("heading", -360.0f, 360.0f, 0.0f);
    bay.width = f.number("width", 2.0f, 8.0f);
    bay.length = f.number("length", 3.0f, 14.0f);
    f.warnUnknown();
    return bay;
}

LevelArea readArea(const JsonFields& f, std::initializer_list<std::string_view> kinds) {
    LevelArea a;
    // The first kind in the list is the default, so the list must not be empty: a fail area
    // without a kind becomes "water".
    a.kind = f.choice("kind", kinds, std::string(*kinds.begin()));
    a.position = f.pair("position", -kW, kW);
    // A side may span the whole world, which is twice the half size.
    a.size = f.pair("size", 0.5f, 2.0f * kW);
    a.heading = f.number("heading", -360.0f, 360.0f, 0.0f);
    f.warnUnknown();
    return a;
}

// The limits of a sized obstacle kind: its size across and along, and its height.
struct SizeLimits {
    // The tables below fill these by position, so the order matters. The last one, height, is the
    // default when the file gives none.
    float minAcross, maxAcross, minAlong, maxAlong, minHeight, maxHeight, height;
};

const SizeLimits& sizeLimits(const std::string& kind) {
    static const SizeLimits wall{0.1f, 40.0f, 0.1f, 86.0f, 0.5f, 5.0f, 2.4f};
    static const SizeLimits kerb{0.1f, 2.0f, 0.5f, 86.0f, 0.05f, 0.4f, 0.15f};
    static const SizeLimits ramp{2.0f, 16.0f, 3.0f, 20.0f, 0.2f, 2.0f, 0.8f};
    static const SizeLimits building{2.0f, 40.0f, 2.0f, 40.0f, 3.0f, 30.0f, 9.0f};
    // Every kind but the first three falls through to building, so call this only for a kind that
    // sized() accepts.
    return kind == "wall" ? wall : kind == "kerb" ? kerb : kind == "ramp" ? ramp : building;
}

LevelObstacle readObstacle(const JsonFields& f) {
    LevelObstacle o;
    o.kind =
        f.choice("kind", {"cone", "barrier", "car", "wall", "kerb", "lamp", "ramp", "building"});
    // The newer kinds stand on the lot itself; the older ones keep the world's range.
    const bool onLot = o.sized() || o.kind == "lamp";
    const float reach = onLot ? LevelDataLoader::kLotHalfSize : kW;
    o.position = f.pair("position", -reach, reach);
    o.heading = f.number("heading", -360.0f, 360.0f, 0.0f);
    // Other kinds leave the colour unread, so a "color" on a cone is warned about as unknown. The
    // same holds for "size" and "height" on kinds without a size.
    if (o.kind == "car" || o.kind == "building")
        o.color = f.color("color", o.kind == "car" ? o.color : glm::vec4(0.9f, 0.87f, 0.8f, 1.0f));
    if (o.sized()) {
        const SizeLimits& l = sizeLimits(o.kind);
        // pair() has one range for both numbers, so this first read uses the widest limits of the
        // two axes and the checks below narrow each axis. A kerb of [5, 10] passes here, within
        // 0.1 to 86, and then fails across, where 2 is the most.
        const glm::vec2 size =
            f.pair("size", std::min(l.minAcross, l.minAlong), std::max(l.maxAcross, l.maxAlong));
        if (size.x < l.minAcross || size.x > l.maxAcross)
            throw JsonFields::Error(f.at("size"), "across must be between " + number(l.minAcross) +
                                                      " and " + number(l.maxAcross) + " for a " +
                                                      o.kind + ", not " + number(size.x));
        if (size.y < l.minAlong || size.y > l.maxAlong)
            throw JsonFields::Error(f.at("size"), "along must be between " + number(l.minAlong) +
                                                      " and " + number(l.maxAlong) + " for a " +
                                                      o.kind + ", not " + number(size.y));
        o.size = size;
        o.height = f.number("height", l.minHeight, l.maxHeight, l.height);
    }
    f.warnUnknown();
    return o;
}

// Reads each item of an optional list with `read`; an absent key gives an empty vector. The item
// readers name themselves from `f`, which lives through the whole loop.
template <typename T, typename Read>
std::vector<T> readList(const JsonFields& f, const std::string& key, std::size_t maxItems,
                        Read read) {
    std::vector<T> out;
    const json& list = f.list(key, maxItems);
    out.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        out.push_back(read(f.element(list[i], key, i)));
    return out;
}

StarRule readStars(const JsonFields& f) {
    StarRule rule;
    rule.three = f.number("three", 0.0f, 1.0f);
    // The share for three stars is the upper limit here, so it has to be read first. With three at
    // 0.6, a two of 0.7 is refused. Both are required once "stars" is given.
    rule.two = f.number("two", 0.0f, rule.three);
    f.warnUnknown();
    return rule;
}

// Reads a day or night level when `timed`, else the free-driving area. Fields that the chosen
// branch does not read stay unmarked and end up as warnings from warnUnknown().
LevelDef readLevel(const JsonFields& f, bool timed) {
    LevelDef level;
    level.name = f.text("name");
    level.spawn = readPlacement(f.object("spawn"));
    if (timed) {
        level.time = f.number("time", 5.0f, 3600.0f);
        level.reward = f.integer("reward", 0, 1000000);
        if (f.has("pickAndDrop")) {
            // Refused outright, since a bay left unread would only cause a warning.
            if (f.has("bay"))
                throw JsonFields::Error(f.at("bay"), "a pick-and-drop level has no other bay");
            // Needs a name of its own: the two bay readers point to it until their paths are made,
            // and warnUnknown() must run on it after both are read.
            const JsonFields both = f.object("pickAndDrop");
            level.pickAndDrop =
                LevelPickAndDrop{readBay(both.object("pickUp")), readBay(both.object("drop"))};
            both.warnUnknown();
        } else {
            level.bay = readBay(f.object("bay"));
        }
        // Left empty when absent, so that starsOf() falls back on the file's shares.
        if (f.has("stars"))
            level.stars = readStars(f.object("stars"));
    } else {
        // The free-driving area may omit both: 180 seconds and no coins are the defaults. It may
        // also set its time to 0, while a timed level needs at least 5.
        level.time = f.number("time", 0.0f, 3600.0f, 180.0f);
        level.reward = f.integer("reward", 0, 1000000, 0);
    }
    // Read for every level, so that an empty list is accepted even where checkpoints are not
    // allowed.
    const json& points = f.list("checkpoints", LevelDataLoader::kMaxCheckpoints);
    if (!timed && !points.empty())
        throw JsonFields::Error(f.at("checkpoints"), "the free-driving area has no checkpoints");
    // The level's children 1 and 2 are its pick-up and drop points, where checkpoints would go.
    if (level.pickAndDrop && !points.empty())
        throw JsonFields::Error(f.at("checkpoints"), "a pick-and-drop level has no checkpoints");
    // Points are bare pairs, not objects, so no reader can name them and the path is put together
    // here, as in "day[0].checkpoints[2]".
    for (std::size_t i = 0; i < points.size(); ++i)
        level.checkpoints.push_back(
            JsonFields::pairAt(points[i], item(f.at("checkpoints"), i), -kW, kW));
    level.respawns = readList<LevelPlacement>(f, "respawns", 20, readPlacement);
    level.fails = readList<LevelArea>(f, "fails", 20, [](const JsonFields& a) {
        return readArea(a, {"water", "hazard"});
    });
    level.terrain = readList<LevelArea>(f, "terrain", 20,
                                        [](const JsonFields& a) { return readArea(a, {"verge"}); });
    level.obstacles =
        readList<LevelObstacle>(f, "obstacles", LevelDataLoader::kMaxObstacles, readObstacle);
    // The renderer lights a few point lights at a time; the car's headlights need two of them.
    const auto lamps = std::count_if(level.obstacles.begin(), level.obstacles.end(),
                                     [](const LevelObstacle& o) { return o.kind == "lamp"; });
    if (lamps > static_cast<long>(LevelDataLoader::kMaxLamps))
        throw JsonFields::Error(f.at("obstacles"), "must hold at most " +
                                                       std::to_string(LevelDataLoader::kMaxLamps) +
                                                       " lamps, not " + std::to_string(lamps));
    f.warnUnknown();
    return level;
}

// A night level as read: its own fields over those of the day level it is based on (0: none).
struct NightLevel {
    json node;
    int basedOn = 0;
};

// Night levels may start from a day level ("basedOn": its number) and replace some of its fields.
NightLevel resolveNight(const json& node, const json& dayList, const std::string& path) {
    // A node that is not an object passes through unchanged, and the reader made from it in
    // readLevels() refuses it under the right path.
    if (!node.is_object() || !node.contains("basedOn"))
        return {node, 0};
    const JsonFields f(node, path);
    // The number counts from 1: with 10 day levels, 10 picks dayList[9] and 11 is refused. The
    // check also keeps the index below within the list.
    const int base = f.integer("basedOn", 1, static_cast<int>(dayList.size()));
    const json& day = dayList[static_cast<std::size_t>(base - 1)];
    // The night level's fields over a copy of the day level's, "basedOn" itself left out: the
    // patch is the night's own node (no copy of it), and the day's own "basedOn", if it has
    // one, is put back after it.
    json merged = day;
    // A merge patch joins objects key by key, replaces lists whole and removes a key set to null.
    // A night "bay" with only a width keeps the day bay's position, while night "obstacles"
    // replace all of the day's. To turn a parking level into pick-and-drop, the night level must
    // set "bay" to null.
    merged.merge_patch(node);
    // readLevel() does not know "basedOn" and would warn about it, so it remains only where the
    // day level has it and was warned about it too.
    const auto own = day.find("basedOn");
    if (own != day.end())
        merged["basedOn"] = *own;
    else
        merged.erase("basedOn");
    return {std::move(merged), base};
}

// The value at `field` ("bay.width", "obstacles[3].position") inside `level`, if there is one.
const json* valueAt(const json& level, const std::string& field) {
    // For "obstacles[3].position" the walk takes the key "obstacles", then item 3, skips the dot
    // and takes "position". A step that finds nothing sets node to null, which ends the loop.
    const json* node = &level;
    std::size_t i = 0;
    while (i < field.size() && node) {
        if (field[i] == '.') {
            ++i;
        } else if (field[i] == '[') {
            const std::size_t close = field.find(']', i);
            if (close == std::string::npos || !node->is_array())
                return nullptr;
            const std::size_t n = std::stoul(field.substr(i + 1, close - i - 1));
            node = n < node->size() ? &(*node)[n] : nullptr;
            i = close + 1;
        } else {
            // npos is the largest value, so min() picks whichever separator exists; with neither,
            // the key runs to the end of the text.
            const std::size_t end = std::min(field.find('.', i), field.find('[', i));
            const std::string key = field.substr(i, end - i);
            node = node->is_object() && node->contains(key) ? &(*node)[key] : nullptr;
            i = end == std::string::npos ? field.size() : end;
        }
    }
    return node;
}

// A level's refusal, "day[6].bay.width: must be between 2 and 8", as the designer counts levels:
// "day level 7: bay.width: must be between 2 and 8, not 1.2".
JsonFields::Error levelError(const JsonFields::Error& e, const json& level, const std::string& path,
                             const std::string& label) {
    std::string what = e.what();
    // An error that does not start with this level's path is passed on as it is.
    if (what.rfind(path, 0) != 0)
        return e;
    what.erase(0, path.size());
    // The level itself is at fault, not a field in it: "day[6]: must be an object" becomes "day
    // level 7: must be an object".
    if (what.rfind(": ", 0) == 0)
        return JsonFields::Error(label, what.substr(2));
    if (what.rfind(".", 0) != 0)
        return e;
    what.erase(0, 1);
    // The first ": " divides field from problem, as the Error constructor joined them.
    const std::size_t colon = what.find(": ");
    const std::string field = what.substr(0, colon);
    std::string message = colon == std::string::npos ? "" : what.substr(colon + 2);
    const json* value = valueAt(level, field);
    // Only messages that begin this way get the value added. The size checks for an obstacle begin
    // with "across" or "along" and already end with the figure.
    if (value && value->is_number() && message.rfind("must be between ", 0) == 0)
        message += ", not " + value->dump();
    return JsonFields::Error(label + ": " + field, message);
}

// A null `dayList` means the day levels themselves are being read; otherwise these are night
// levels that may build on that list.
std::vector<LevelDef> readLevels(const JsonFields& top, const std::string& key, const json* dayList,
                                 JsonFields::Warnings* warnings) {
    const json& list = top.list(key, LevelDataLoader::kMaxLevels, false);
    if (list.empty())
        throw JsonFields::Error(key, "must be a list of at least one level");
    // What the day levels were warned about, so a night level repeating them stays quiet.
    std::set<std::string> dayWarnings;
    // Copied before the loop, so warnings from night levels do not enter the set.
    if (dayList && warnings)
        dayWarnings.insert(warnings->begin(), warnings->end());
    std::vector<LevelDef> out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string path = item(key, i);
        const std::string label = key + " level " + std::to_string(i + 1);
        if (!dayList) {
            try {
                // nested() shares the warnings of `top`, so what day levels are warned about goes
                // straight to the common list.
                out.push_back(readLevel(top.nested(list[i], path), true));
            } catch (const JsonFields::Error& e) {
                throw levelError(e, list[i], path, label);
            }
            continue;
        }
        JsonFields::Warnings own;
        // Declared outside the try so that the handler can look up the refused value in it. It is
        // still null when resolveNight() throws, and the night's own node is used instead.
        json merged;
        int basedOn = 0;
        try {
            NightLevel night = resolveNight(list[i], *dayList, path);
            merged = std::move(night.node);
            basedOn = night.basedOn;
            // The reader only refers to `merged`, which therefore has to stay in place until
            // readLevel() returns.
            out.push_back(readLevel(JsonFields(merged, path, warnings ? &own : nullptr), true));
        } catch (const JsonFields::Error& e) {
            throw levelError(e, merged.is_null() ? list[i] : merged, path, label);
        }
        const std::string day = basedOn ? item("day", static_cast<std::size_t>(basedOn - 1)) : "";
        // Swaps the night path for that of the day level before comparing: with basedOn 1,
        // "night[2].bay.colour: ..." is looked up as "day[0].bay.colour: ..." and dropped if the
        // day level had it. Levels based on none keep all their warnings.
        for (const std::string& w : own)
            if (day.empty() || !dayWarnings.count(day + w.substr(path.size())))
                warnings->push_back(w);
    }
    return out;
}

} // namespace

namespace {

// Atomic, so the reader can be swapped on one thread while another loads a file.
std::atomic<LevelDataLoader::FileReader> fileReader{&JsonDocument::readFile};

} // namespace

LevelDataLoader::FileReader LevelDataLoader::setFileReader(FileReader reader) {
    // Returns the previous reader so the caller can put it back; null restores the default one.
    return fileReader.exchange(reader ? reader : &JsonDocument::readFile);
}

std::optional<LevelData> LevelDataLoader::load(const std::string& path, std::string& error,
                                               JsonFields::Warnings* warnings) {
    // The reader gets `error` to fill in, so a failed read returns without adding a message here.
    const auto text = fileReader.load()(path, error);
    if (!text)
        return std::nullopt;
    return parse(*text, path, error, warnings);
}

std::optional<LevelData> LevelDataLoader::parse(const std::string& text,
                                                const std::string& fileName, std::string& error,
                                                JsonFields::Warnings* warnings) {
    const auto document = JsonDocument::parse(text, fileName, error);
    if (!document)
        return std::nullopt;
    const json& root = *document;
    try {
        // Collected apart and handed over only at the end, so a refused file leaves the caller's
        // warnings untouched.
        JsonFields::Warnings raw;
        const JsonFields top(root, "", &raw);
        top.allow("_format");
        LevelData data;
        // Without this field the defaults of StarRule stay: 0.5 for three stars and 0.25 for two.
        if (top.has("stars"))
            data.stars = readStars(top.object("stars"));
        data.freeDriving = readLevel(top.object("freeDriving"), false);
        data.day = readLevels(top, "day", nullptr, &raw);
        // Passes the day list as raw JSON, not the parsed levels, because night fields are merged
        // before they are checked.
        data.night = readLevels(top, "night", &top.value("day"), &raw);
        // A night run is timed and paid by the table entry of its number, which day levels fill.
        if (data.night.size() > data.day.size())
            throw JsonFields::Error("night", "must not hold more levels than day (" +
                                                 std::to_string(data.day.size()) + ")");
        // Has to follow every section, or the ones not yet read would be reported as unknown.
        top.warnUnknown();
        if (warnings)
            JsonFields::report(raw, fileName, *warnings);
        return data;
    } catch (const JsonFields::Error& e) {
        error = fileName + ": " + e.what();
    } catch (const json::exception& e) {
        error = fileName + ": " + e.what();
    }
    return std::nullopt;
}

} // namespace pb
