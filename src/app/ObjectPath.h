// ObjectPath: finds a scene object by its path of object names from a root object, such as
// "Canvas/LevelCompletePanel/NextButton". Where several objects share a name on the way, each is
// tried in creation order; objects about to be destroyed are passed over. Used by ScriptRunner
// for its click and expect commands.
#pragma once

#include <string>

namespace pb {

class Engine;
class GameObject;

class ObjectPath {
  public:
    // The object at `path`, or null with what could not be found in `why`.
    static GameObject* find(Engine& engine, const std::string& path, std::string& why);
};

} // namespace pb
