/*
 * Carries objects and components from creation to removal. A new component reaches awaken() at
 * once, or through pendingCreated_ while a build is open; awaken() runs onCreated, and enable()
 * queues the first start for runPendingStarts(). destroy() only marks, while destroyNow() runs the
 * last hooks, clears the pointers held in the queues and then frees the objects. The hook lists
 * are caches of raw pointers, marked stale whenever components come or go and rebuilt when a pass
 * next asks for them.
 */
#include "engine/core/Engine.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/services/HostServices.h"
#include "engine/ui/UiInputField.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

namespace pb {

Engine::Engine(HostServices& services, PreferenceStore& prefs)
    : services_(services), prefs_(prefs), ui_(*this), routines_(time_) {
    scenes_.setLog([this](const std::string& line) { services_.log(line); });
}

Engine::~Engine() {
    owner_.check("Engine::~Engine");
    // The ad service first: its overlay's objects and the components that call it are still
    // here while it goes, and no LiveRef to it answers once it has begun going.
    if (ads_) {
        ads_->expireLiveRefs();
        ads_.reset();
    }
    // The objects go through destroyNow() while the engine's members still exist, because their
    // last hooks may use them. The physics world goes afterwards, since destroyNow() reports each
    // object to it.
    std::vector<GameObject*> all;
    for (auto& o : objects_)
        all.push_back(o.get());
    destroyNow(all);
    physics_.reset();
}

void Engine::log(const std::string& line) {
    owner_.check("Engine::log");
    services_.log(line);
}

void Engine::setPhysics(std::unique_ptr<PhysicsWorld> world) {
    owner_.check("Engine::setPhysics");
    physics_ = std::move(world);
}

GameObject& Engine::createObject(const std::string& name, GameObject* parent) {
    owner_.check("Engine::createObject");
    // Serials only grow and new objects go to the end, so objects_ stays in serial order. The
    // searches that return the first match in creation order rest on this.
    objects_.push_back(std::make_unique<GameObject>(*this, name, nextSerial_++));
    GameObject& object = *objects_.back();
    if (parent)
        object.setParent(parent);
    // Outside a build there is nothing to wake yet: the object has no components, and each one
    // added later comes through componentAdded().
    if (buildDepth_ > 0)
        queueCreated(object);
    return object;
}

void Engine::queueCreated(GameObject& object) {
    if (object.queuedForCreated_)
        return;
    object.queuedForCreated_ = true;
    pendingCreated_.push_back(&object);
}

void Engine::build(const std::function<void()>& fn) {
    owner_.check("Engine::build");
    ++buildDepth_;
    try {
        fn();
    } catch (...) {
        // After a throw the depth is restored but the queue is kept, so objects made before it
        // wake when an outermost build next completes.
        --buildDepth_;
        throw;
    }
    // Only the outermost build wakes objects: at depth 2, an inner build ends with 1 and returns,
    // leaving its objects queued.
    if (--buildDepth_ > 0)
        return;
    // Creation order, whatever order objects were touched in.
    while (!pendingCreated_.empty()) {
        auto batch = std::move(pendingCreated_);
        pendingCreated_.clear();
        std::stable_sort(batch.begin(), batch.end(), [](const GameObject* a, const GameObject* b) {
            return a->serial() < b->serial();
        });
        for (GameObject* o : batch) {
            o->queuedForCreated_ = false;
            if (!o->pendingDestroy())
                awaken(*o);
        }
    }
}

void Engine::componentAdded(Component& component) {
    owner_.check("GameObject::addComponent");
    for (bool& stale : hookListsStale_)
        stale = true;
    // Bit i stands for registries_[i], so later changes are passed only to the lists that took the
    // component. One taken by lists 0 and 2 gets 1 | 4 = 5.
    for (std::size_t i = 0; i < registries_.size(); ++i)
        if (registries_[i].second->track(component))
            component.registries_ |= 1u << i;
    GameObject& object = component.gameObject();
    if (buildDepth_ > 0)
        queueCreated(object);
    else
        awaken(object);
}

void Engine::awaken(GameObject& object) {
    if (!object.activeInHierarchy())
        return;
    // The count is read again on each turn because a hook may add components to this same object.
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component& c = object.componentAt(i);
        if (!c.created_) {
            // Set before the hook: a component added inside onCreated enters awaken() again for
            // this object, and would otherwise run this onCreated a second time.
            c.created_ = true;
            c.onCreated();
        }
        // Asked again after onCreated, which may have switched off the object or the component.
        if (object.activeInHierarchy() && c.enabled_)
            enable(c);
    }
}

void Engine::enable(Component& c) {
    if (c.enabledCalled_ || !c.isLive())
        return;
    // True from here until disable(), so onEnabled and onDisabled alternate however often the two
    // functions are called.
    c.enabledCalled_ = true;
    c.onEnabled();
    // A component enabled again after its start is not queued. One switched off and on before its
    // start is queued twice, and runPendingStarts() skips the second entry.
    if (!c.started_)
        pendingStart_.push_back(&c);
}

void Engine::disable(Component& c) {
    if (!c.enabledCalled_)
        return;
    c.enabledCalled_ = false;
    routines_.stopOwnedBy(c);
    c.onDisabled();
}

void Engine::activationChanged(GameObject& object, bool nowActive) {
    // The registries hear first, so a hook run below already finds this object's components moved
    // in the typed lists.
    for (std::size_t i = 0; i < object.componentCount(); ++i)
        refreshRegistries(object.componentAt(i));
    if (nowActive) {
        if (buildDepth_ > 0)
            queueCreated(object);
        else
            awaken(object);
        return;
    }
    // Switching off does not wait for a build to end. disable() passes over components that were
    // not enabled.
    for (std::size_t i = 0; i < object.componentCount(); ++i)
        disable(object.componentAt(i));
}

void Engine::enabledChanged(Component& c) {
    refreshRegistries(c);
    if (!c.created_)
        return; // onCreated has not run yet; awaken() takes care of it
    // A component enabled on an inactive object gets nothing now; awaken() enables it once the
    // object becomes active.
    if (c.enabled_ && c.gameObject().activeInHierarchy())
        enable(c);
    else if (!c.enabled_)
        disable(c);
}

void Engine::destroy(GameObject& object) {
    owner_.check("Engine::destroy");
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // A marked object stays in objects_ and its components may still get hooks until
        // flushDestroyed(), but the searches by tag and name skip it from now on.
        o->pendingDestroy_ = true;
        for (std::size_t i = 0; i < o->componentCount(); ++i)
            refreshRegistries(o->componentAt(i));
        for (GameObject* c : o->children())
            stack.push_back(c);
    }
    destroyPending_ = true;
}

ComponentRegistryBase& Engine::addRegistry(std::type_index type,
                                           std::unique_ptr<ComponentRegistryBase> list) {
    if (registries_.size() >= 32)
        throw std::logic_error("more than 32 typed component lists");
    // The list's index gives its bit: the fourth list gets 1u << 3 = 8. Index 31 is the last
    // usable one, since shifting a 32-bit value by 32 is undefined.
    const std::uint32_t bit = 1u << registries_.size();
    for (const auto& o : objects_)
        for (std::size_t i = 0; i < o->componentCount(); ++i)
            if (list->track(o->componentAt(i)))
                o->componentAt(i).registries_ |= bit;
    registries_.emplace_back(type, std::move(list));
    return *registries_.back().second;
}

void Engine::refreshRegistries(Component& component) {
    // Goes up from the lowest bit and stops when none are left: for 5, lists 0 and 2 are refreshed
    // and list 1 is passed over.
    for (std::uint32_t bits = component.registries_, i = 0; bits; bits >>= 1, ++i)
        if (bits & 1u)
            registries_[i].second->refresh(component);
}

void Engine::keepAcrossLoads(GameObject& object) {
    owner_.check("Engine::keepAcrossLoads");
    // The mark goes on the root because performSceneLoad() asks each object's root. A child moved
    // to another tree later follows that tree's root.
    object.root().survivesLoad_ = true;
}

GameObject* Engine::findWithTag(const std::string& tag) const {
    for (const auto& o : objects_)
        if (o->tag == tag && o->activeInHierarchy() && !o->pendingDestroy())
            return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::findAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o->tag == tag && o->activeInHierarchy() && !o->pendingDestroy())
            out.push_back(o.get());
    return out;
}

GameObject* Engine::findByName(const std::string& name) const {
    for (const auto& o : objects_)
        if (o->name == name && !o->pendingDestroy())
            return o.get();
    return nullptr;
}

void Engine::forEachComponent(GameObject& object, const std::function<void(Component&)>& fn) {
    if (!object.activeInHierarchy())
        return;
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component& c = object.componentAt(i);
        // The enabled flag alone is not enough: during a build it can be set on a component whose
        // onCreated has not run.
        if (c.enabled_ && c.created_)
            fn(c);
    }
}

void Engine::runPendingStarts() {
    // Starts of a suspended game wait, in their order, until it resumes.
    std::vector<Component*> held;
    // An onStart hook may enable further components. They land in the emptied queue and are
    // started by another round within this same call.
    while (!pendingStart_.empty()) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (Component* c : batch) {
            // Drops second entries and components disabled since they were queued; enable() queues
            // the latter again.
            if (c->started_ || !c->enabledCalled_)
                continue;
            if (suspended_ && !runsWhileSuspended(c->gameObject())) {
                held.push_back(c);
                continue;
            }
            c->started_ = true;
            c->onStart();
        }
    }
    // The queue is empty here, so nothing is overwritten. Putting held components back inside the
    // loop would keep it from ending.
    pendingStart_ = std::move(held);
}

namespace {

constexpr unsigned char kHookBits[] = {1, 2, 4}; // Component::k...Hook, in Engine::Hook order

} // namespace

const std::vector<Component*>& Engine::hookList(Hook hook) {
    std::vector<Component*>& list = hookLists_[hook];
    if (!hookListsStale_[hook])
        return list;
    list.clear();
    for (const auto& o : objects_)
        for (std::size_t k = 0; k < o->componentCount(); ++k) {
            Component& c = o->componentAt(k);
            if (!(c.unusedHooks_ & kHookBits[hook]))
                list.push_back(&c);
        }
    hookListsStale_[hook] = false;
    return list;
}

void Engine::forEachLive(Hook hook) {
    // Indexed by Hook, so the order must match the enum, as in kHookBits.
    static constexpr void (Component::*kCalls[])() = {&Component::onPhysicsStep,
                                                      &Component::onFrame, &Component::onLateFrame};
    // The list is not rebuilt during the pass: what a hook adds waits for the next one.
    const std::vector<Component*>& list = hookList(hook);
    const std::size_t n = list.size();
    std::size_t unused = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Component& c = *list[i];
        GameObject& o = c.gameObject();
        if (!o.activeInHierarchy())
            continue;
        // Checked component by component: an ad opened or closed by a hook takes effect at once.
        if (suspended_ && !runsWhileSuspended(o))
            continue;
        // An earlier hook of this pass may have disabled the component, and its start may still be
        // waiting.
        if (c.started_ && c.enabledCalled_) {
            (c.*kCalls[hook])();
            if (c.unusedHooks_ & kHookBits[hook])
                ++unused;
        }
    }
    // Components found not to use the hook leave its list at the next pass.
    if (unused > 0)
        hookListsStale_[hook] = true;
}

void Engine::physicsStep() {
    time_.setInPhysicsStep(true);
    forEachLive(kPhysicsStep);
    if (physics_)
        physics_->step(Time::kFixedDelta);
    time_.setInPhysicsStep(false);
}

void Engine::frame(float unscaledSeconds) {
    owner_.check("Engine::frame");
    // Kept because processInput() may change suspended_. If a suspension ends there, steps is
    // still 0 and physics resumes with the next frame.
    const bool wasSuspended = suspended_;
    int steps = 0;
    if (wasSuspended)
        time_.beginSuspendedFrame(unscaledSeconds);
    else
        steps = time_.beginFrame(unscaledSeconds);
    ui_.processInput(input_);
    if (suspended_ && !wasSuspended) {
        // A tap opened a full-screen ad before any game code used this frame's time.
        time_.cancelFrame();
        steps = 0;
    }
    runPendingStarts();
    // Asked before each step: with three steps due and an ad opened during the first, the other
    // two do not run.
    for (int i = 0; i < steps && !suspended_; ++i) {
        physicsStep();
        // Components created during a step are started before the next one, so they can take part
        // in it.
        runPendingStarts();
    }
    forEachLive(kFrame);
    if (!suspended_)
        routines_.resumeDue();
    forEachLive(kLateFrame);
    input_.endFrame();
    // Comes after the last hook pass, because destroying objects frees components that the hook
    // lists point to. The scene load below waits for the same reason.
    flushDestroyed();
    if (auto scene = scenes_.takePendingLoad())
        performSceneLoad(*scene);
}

void Engine::run(int frames, float seconds) {
    for (int i = 0; i < frames; ++i)
        frame(seconds);
}

void Engine::applicationPaused(bool paused) {
    owner_.check("Engine::applicationPaused");
    // Goes by index with the size read anew, since a hook may create objects and so move the
    // vector's storage.
    for (std::size_t i = 0; i < objects_.size(); ++i)
        forEachComponent(*objects_[i], [paused](Component& c) { c.onApplicationPaused(paused); });
}

void Engine::setSuspended(bool suspended) {
    owner_.check("Engine::setSuspended");
    if (suspended_ == suspended)
        return;
    suspended_ = suspended;
    if (suspended)
        if (UiInputField* field = ui_.focus())
            field->endEdit(); // nothing typed under the ad lands in the game's field
    applicationPaused(suspended);
}

void Engine::runWhileSuspended(GameObject& object) {
    runWhileSuspended_.insert(&object);
}

bool Engine::runsWhileSuspended(const GameObject& object) const {
    if (runWhileSuspended_.empty())
        return false;
    // The climb begins at the object itself, so a mark on it or on any current ancestor counts.
    for (const GameObject* o = &object; o; o = o->parent())
        if (runWhileSuspended_.count(o))
            return true;
    return false;
}

void Engine::flushDestroyed() {
    // A destroyed component's hook may destroy more; a few rounds settle it.
    for (int round = 0; destroyPending_ && round < 16; ++round) {
        // Cleared before the round so that a destroy() from one of its hooks asks for another.
        // What is left after 16 rounds keeps the flag set for the next frame.
        destroyPending_ = false;
        std::vector<GameObject*> doomed;
        for (auto& o : objects_)
            if (o->pendingDestroy_)
                doomed.push_back(o.get());
        destroyNow(doomed);
    }
}

void Engine::destroyNow(std::vector<GameObject*> doomed) {
    if (doomed.empty())
        return;
    std::unordered_set<const GameObject*> set(doomed.begin(), doomed.end());
    // The whole set is marked before the first hook runs, so a hook that searches by tag or name
    // is not handed an object about to go.
    for (GameObject* o : doomed) {
        o->pendingDestroy_ = true;
        for (std::size_t i = 0; i < o->componentCount(); ++i)
            refreshRegistries(o->componentAt(i));
    }
    // All hooks run while every doomed object is still in memory; the objects are freed together
    // further down.
    for (GameObject* o : doomed) {
        for (std::size_t i = 0; i < o->componentCount(); ++i) {
            Component& c = o->componentAt(i);
            disable(c);
            // A component whose onCreated never ran, as on an object that was never active, gets
            // no onDestroyed.
            if (c.created_)
                c.onDestroyed();
            c.expireLiveRefs();
            // disable() has stopped the routines of an enabled component; this catches those begun
            // in onDisabled or onDestroyed, which would outlive their owner.
            routines_.stopOwnedBy(c);
        }
        o->expireLiveRefs();
        ui_.forget(*o);
        runWhileSuspended_.erase(o);
        if (physics_)
            physics_->objectDestroyed(*o);
    }
    // Reads each component's object, so the queues must be cleaned before objects_ releases
    // anything.
    auto isDoomedComponent = [&](Component* c) { return set.count(&c->gameObject()) != 0; };
    std::erase_if(pendingStart_, isDoomedComponent);
    std::erase_if(pendingCreated_, [&](GameObject* o) { return set.count(o) != 0; });
    // A parent that lives on must drop its pointer to the child; a doomed parent goes together
    // with its own list.
    for (GameObject* o : doomed)
        if (o->parent() && !set.count(o->parent()))
            o->detachFromParent();
    std::erase_if(objects_,
                  [&](const std::unique_ptr<GameObject>& o) { return set.count(o.get()) != 0; });
    // The lists may still hold pointers to freed components, so they must be rebuilt before they
    // are read again.
    for (bool& stale : hookListsStale_)
        stale = true;
}

void Engine::performSceneLoad(const std::string& name) {
    // Checked before anything is destroyed, so an unknown name throws with the current scene
    // intact.
    if (!scenes_.hasScene(name))
        throw std::invalid_argument("no scene named '" + name + "'");
    std::vector<GameObject*> doomed;
    for (auto& o : objects_)
        if (!o->root().survivesLoad_)
            doomed.push_back(o.get());
    destroyNow(doomed);
    scenes_.setActive(name);
    build([&] { scenes_.runBuilder(name, *this); });
}

void Engine::loadSceneNow(const std::string& name) {
    owner_.check("Engine::loadSceneNow");
    // An immediate load supersedes one asked for earlier in the frame.
    scenes_.dropPendingLoad();
    performSceneLoad(name);
}

} // namespace pb
