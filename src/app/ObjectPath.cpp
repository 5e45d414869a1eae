/*
 * Splits a slash-separated path into names, picks matching root objects and searches depth first
 * below each. The search also records how many names it matched at best, and a failed lookup uses
 * that to name the exact step that was missing.
 */
#include "app/ObjectPath.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <vector>

namespace pb {
namespace {

std::vector<std::string> split(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The <= keeps an empty last part, so "A/" gives "A" and "", and an empty path gives one empty
    // part; find() refuses both, and can rely on parts[0].
    while (start <= path.size()) {
        const auto slash = path.find('/', start);
        const auto end = slash == std::string::npos ? path.size() : slash;
        parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// The deepest match of parts[depth..] under `o`; `reached` keeps the longest prefix found.
GameObject* descend(GameObject& o, const std::vector<std::string>& parts, std::size_t depth,
                    std::size_t& reached) {
    reached = std::max(reached, depth);
    if (depth == parts.size())
        return &o;
    // A namesake whose subtree lacks the rest does not end the search; the loop goes on to the
    // next one.
    for (GameObject* c : o.children())
        if (c->name == parts[depth] && !c->pendingDestroy())
            if (GameObject* found = descend(*c, parts, depth + 1, reached))
                return found;
    return nullptr;
}

} // namespace

GameObject* ObjectPath::find(Engine& engine, const std::string& path, std::string& why) {
    const auto parts = split(path);
    for (const auto& p : parts)
        if (p.empty()) {
            why = "'" + path + "' is not a path of object names (NAME/NAME/...)";
            return nullptr;
        }
    std::size_t reached = 0;
    for (GameObject* o : engine.objects())
        if (!o->parent() && !o->pendingDestroy() && o->name == parts[0])
            if (GameObject* found = descend(*o, parts, 1, reached))
                return found;
    if (reached == 0) {
        why = "no root object named '" + parts[0] + "'";
    } else {
        std::string prefix = parts[0];
        for (std::size_t i = 1; i < reached; ++i)
            prefix += "/" + parts[i];
        // For A/B/C with no C under A/B, reached is 2: the prefix is "A/B" and parts[2] is "C". A
        // full match has returned already, so the index is in range.
        why = "no object '" + parts[reached] + "' under '" + prefix + "'";
    }
    return nullptr;
}

} // namespace pb
