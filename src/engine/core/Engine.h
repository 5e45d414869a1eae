// Engine: the headless game host. Owns every GameObject, the clock, input, the UI system, the
// routines and the scene manager, and holds the services it was given (host services,
// preference store, physics). One Engine per run of the game; the app creates it, tests create
// their own. Components reach it through Component::engine().
//
// A frame (Engine::frame): UI input, pending starts, physics steps (component hooks, then the
// world's step and its callbacks), frame hooks, routines, late-frame hooks, then deferred
// destruction and a pending scene load.
//
// The game can be suspended, as a phone suspends an application under a full-screen ad: the
// clock stands still, no physics steps or routines run, and components hold their starts and
// frame hooks, except on the objects marked to run while suspended (the ad and what drives it).
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRange.h"
#include "engine/core/OwnedService.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/ThreadOwner.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_set>
#include <utility>
#include <vector>

namespace pb {

class HostServices;
class PhysicsWorld;
class PreferenceStore;

class Engine {
  public:
    Engine(HostServices& services, PreferenceStore& prefs);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Time& time() { return time_; }
    Input& input() { return input_; }
    UiSystem& ui() { return ui_; }
    // The entry points below stop the run when called off the owner thread (see ThreadOwner).
    SceneManager& scenes() {
        owner_.check("Engine::scenes");
        return scenes_;
    }
    RoutineRunner& routines() { return routines_; }
    HostServices& services() {
        owner_.check("Engine::services");
        return services_;
    }
    PreferenceStore& prefs() {
        owner_.check("Engine::prefs");
        return prefs_;
    }
    void log(const std::string& line);
    // The thread that may use the engine, and its handover to another.
    ThreadOwner& owner() { return owner_; }

    PhysicsWorld* physics() { return physics_.get(); }
    void setPhysics(std::unique_ptr<PhysicsWorld> world);

    // The advertising service, owned here for the length of the run. At shutdown it goes first,
    // while the objects its overlay uses and the components that call it are still alive; its
    // LiveRef handles read empty from before its destructor runs. Returns the service.
    template <typename T> T& setAds(std::unique_ptr<T> ads) {
        T& service = *ads;
        ads_ = std::move(ads);
        return service;
    }
    OwnedService* ads() const { return ads_.get(); }

    // The typed list of components of type T (see ComponentRegistry), created and filled from
    // the objects already there on first use, then kept up to date as they change.
    template <typename T> ComponentRegistry<T>& registry() {
        const std::type_index type(typeid(T));
        for (auto& [key, list] : registries_)
            if (key == type)
                return static_cast<ComponentRegistry<T>&>(*list);
        return static_cast<ComponentRegistry<T>&>(
            addRegistry(type, std::make_unique<ComponentRegistry<T>>()));
    }

    // Creates an object (a root when `parent` is null). Its components' onCreated hooks run when
    // the current build ends (see build()), or at once outside a build.
    GameObject& createObject(const std::string& name, GameObject* parent = nullptr);
    // Runs `fn` as one build: onCreated of everything it creates runs after it returns, in
    // creation order, so builders can set fields first. Scene loads are builds too.
    void build(const std::function<void()>& fn);
    // Marks the object and its children for destruction at the end of the frame.
    void destroy(GameObject& object);
    // Keeps the object's whole tree alive across scene loads.
    void keepAcrossLoads(GameObject& object);

    ObjectRange objects() const { return ObjectRange(objects_); }
    std::size_t objectCount() const { return objects_.size(); }
    // First active object with this tag, in creation order.
    GameObject* findWithTag(const std::string& tag) const;
    std::vector<GameObject*> findAllWithTag(const std::string& tag) const;
    GameObject* findByName(const std::string& name) const;
    template <typename T> T* findComponent() const {
        for (const auto& o : objects_)
            if (o->activeInHierarchy() && !o->pendingDestroy())
                if (T* c = o->getComponent<T>())
                    return c;
        return nullptr;
    }

    // Loads a registered scene now, outside any frame (the app's first scene, tests).
    void loadSceneNow(const std::string& name);
    // Runs one frame of `unscaledSeconds`.
    void frame(float unscaledSeconds);
    // Runs `frames` frames of `seconds` each.
    void run(int frames, float seconds = 1.0f / 60.0f);

    void applicationPaused(bool paused);

    // Suspends or resumes the game. While suspended, neither the scaled nor the unscaled clock
    // moves (Time::realDeltaTime still does), no physics step and no routine runs, and only
    // objects marked with runWhileSuspended get their starts and frame and late-frame hooks.
    // Pointer input still reaches the UI, where the full-screen ad covers the game's controls;
    // a text field of the game being edited stops editing. A change fires the
    // application-paused hook: true on suspend, false on resume. A suspension that begins
    // during a frame's UI input takes back that frame's time.
    void setSuspended(bool suspended);
    bool suspended() const { return suspended_; }
    // Lets the object and everything under it keep running while the game is suspended.
    void runWhileSuspended(GameObject& object);
    bool runsWhileSuspended(const GameObject& object) const;

    // Whether anything will draw the scene's cameras: true unless the host says it has no
    // renderer (a headless run). Work done only for what a camera shows, such as keeping the
    // player camera out of props, is skipped when nothing draws.
    bool drawsFrames() const { return drawsFrames_; }
    void setDrawsFrames(bool draws) { drawsFrames_ = draws; }

    // --- used by GameObject, Component and the physics world ---
    void componentAdded(Component& component);
    void activationChanged(GameObject& object, bool nowActive);
    void enabledChanged(Component& component);
    // Calls a hook on every enabled component of an active object.
    void forEachComponent(GameObject& object, const std::function<void(Component&)>& fn);

  private:
    void awaken(GameObject& object);
    void queueCreated(GameObject& object);
    void enable(Component& component);
    void disable(Component& component);
    void runPendingStarts();
    void physicsStep();
    enum Hook { kPhysicsStep, kFrame, kLateFrame, kHooks };
    // Runs `hook` on every started, enabled component of an active object that uses it, in
    // object then component order; what is created during the pass waits for the next one.
    void forEachLive(Hook hook);
    // The components that may use `hook`, rebuilt after objects or components came or went.
    const std::vector<Component*>& hookList(Hook hook);
    void flushDestroyed();
    ComponentRegistryBase& addRegistry(std::type_index type,
                                       std::unique_ptr<ComponentRegistryBase> list);
    // Tells the registries `component` is in that its activity, enabled flag or destruction
    // changed.
    void refreshRegistries(Component& component);
    void destroyNow(std::vector<GameObject*> doomed);
    void performSceneLoad(const std::string& name);

    // First, so it is there while the members below are made and destroyed.
    ThreadOwner owner_;
    HostServices& services_;
    PreferenceStore& prefs_;
    Time time_;
    Input input_;
    UiSystem ui_;
    SceneManager scenes_;
    RoutineRunner routines_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<OwnedService> ads_;
    // At most 32 (Component::registries_ holds one bit per registry), in creation order.
    std::vector<std::pair<std::type_index, std::unique_ptr<ComponentRegistryBase>>> registries_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> pendingCreated_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> hookLists_[kHooks];
    bool hookListsStale_[kHooks] = {true, true, true};
    std::uint64_t nextSerial_ = 1;
    int buildDepth_ = 0;
    bool destroyPending_ = false;
    bool suspended_ = false;
    bool drawsFrames_ = true;
    std::unordered_set<const GameObject*> runWhileSuspended_;
};

} // namespace pb
