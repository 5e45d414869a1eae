// SceneManager: the named scenes the game can load. Each scene is a builder function that
// creates the scene's objects through the Engine. A load asked for during a frame takes effect at
// the end of that frame. Owned by the Engine; the content layer registers the builders.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pb {

class Engine;

class SceneManager {
  public:
    using Builder = std::function<void(Engine&)>;

    void registerScene(const std::string& name, Builder builder);
    bool hasScene(const std::string& name) const { return builders_.count(name) != 0; }
    std::vector<std::string> sceneNames() const;

    // Asks for `name` to be loaded at the end of the frame. Returns false (and loads nothing)
    // for a scene that is not registered.
    bool load(const std::string& name);
    const std::string& activeScene() const { return active_; }

    // --- used by the engine ---
    std::optional<std::string> takePendingLoad();
    const Builder& builder(const std::string& name) const { return builders_.at(name); }
    void setActive(const std::string& name) { active_ = name; }

  private:
    std::map<std::string, Builder> builders_;
    std::optional<std::string> pending_;
    std::string active_;
};

} // namespace pb
