/*
 * Feeds scripted touches into the pointer input, keyed by the path each was put on. down() records
 * a finger's id and position in down_, and up() and liftAll() send the release from that record,
 * so a finger comes up where it went down even if the element has since moved.
 */
#include "app/ScriptFingers.h"

#include "app/ObjectPath.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace pb {

bool ScriptFingers::down(const std::string& path, std::string& why) {
    if (down_.count(path)) {
        why = "a finger is on '" + path + "' already";
        return false;
    }
    GameObject* o = ObjectPath::find(engine_, path, why);
    if (!o)
        return false;
    const Rect r = engine_.ui().visibleRect(*o);
    if (!o->activeInHierarchy() || r.size().x <= 0.0f || r.size().y <= 0.0f) {
        why = "'" + path + "' is not shown, so it cannot be touched";
        return false;
    }
    // Ids only count up, so fingers that are down together have different ones.
    const Finger f{nextId_++, r.center()};
    down_[path] = f;
    engine_.input().pointer(PointerPhase::Down, f.at, f.id);
    return true;
}

bool ScriptFingers::up(const std::string& path, std::string& why) {
    auto it = down_.find(path);
    if (it == down_.end()) {
        why = "no finger is on '" + path + "'";
        return false;
    }
    engine_.input().pointer(PointerPhase::Up, it->second.at, it->second.id);
    down_.erase(it);
    return true;
}

void ScriptFingers::liftAll() {
    for (const auto& [path, f] : down_)
        engine_.input().pointer(PointerPhase::Up, f.at, f.id);
    down_.clear();
}

} // namespace pb
