// SceneManager: the named scenes the game can load. Each scene is a builder function that
// creates the scene's objects through the Engine. A load asked for during a frame takes effect at
// the end of that frame. Build hooks run before and after every scene's builder, whichever
// scene it is (the app adds the save notice to each scene after its build, the desktop window
// shows a loading card before a slow one). Owned by the Engine; the content layer registers the
// builders.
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
    // Called with the scene's name around its builder.
    using BuildHook = std::function<void(const std::string& scene, Engine&)>;
    using HookId = int;
    // Asked before a pending load is carried out; false holds it for one more frame.
    using LoadGate = std::function<bool(const std::string& scene)>;

    void registerScene(const std::string& name, Builder builder);
    bool hasScene(const std::string& name) const { return builders_.count(name) != 0; }
    std::vector<std::string> sceneNames() const;

    // Asks for `name` to be loaded at the end of the frame. Returns false (logging
    // "scene: no scene named 'NAME'" and loading nothing) for a scene that is not registered.
    bool load(const std::string& name);
    // Where load reports an unknown name; the engine points it at its log.
    void setLog(std::function<void(const std::string&)> log) { log_ = std::move(log); }
    const std::string& activeScene() const { return active_; }

    // Hooks run in the order they were added; the id removes one again.
    HookId addBeforeBuild(BuildHook hook);
    HookId addAfterBuild(BuildHook hook);
    void removeBuildHook(HookId id);
    // A host that cannot show a picture in the middle of a frame (the browser) holds a slow
    // load back a frame to present its loading card first. An empty gate lets every load pass.
    void setLoadGate(LoadGate gate) { gate_ = std::move(gate); }

    // --- used by the engine ---
    // The load asked for, unless the gate holds it back; and forgetting it.
    std::optional<std::string> takePendingLoad();
    void dropPendingLoad() { pending_.reset(); }
    // Runs the before hooks, the scene's builder and the after hooks.
    void runBuilder(const std::string& name, Engine& engine);
    void setActive(const std::string& name) { active_ = name; }

  private:
    struct Hook {
        HookId id;
        BuildHook fn;
    };

    std::map<std::string, Builder> builders_;
    std::vector<Hook> before_;
    std::vector<Hook> after_;
    HookId nextHook_ = 1;
    std::optional<std::string> pending_;
    LoadGate gate_;
    std::string active_;
    std::function<void(const std::string&)> log_;
};

} // namespace pb
