// Component: base of every piece of behaviour attached to a GameObject. The engine calls the
// hooks below; a component overrides the ones it needs. Created only through
// GameObject::addComponent, which hands it its object and the engine.
//
// Lifecycle, in order: onCreated (once, the first time its object is active in the hierarchy),
// onEnabled, onStart (once, before its first frame), then per frame onPhysicsStep (zero or more
// times), the physics callbacks, onFrame, routines, onLateFrame; onDisabled and onDestroyed at the
// end. Pointer hooks return true when they handled the event, which stops it bubbling to parents.
#pragma once

#include "engine/core/LiveRef.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <glm/vec2.hpp>

namespace pb {

class Collider;
class Engine;
class GameObject;
class Transform;

struct PointerEvent {
    glm::vec2 position{0.0f}; // canvas units, origin top-left
    glm::vec2 delta{0.0f};    // movement since the last event of this pointer
    int pointerId = 0;
    GameObject* hit = nullptr;       // top-most UI object under the pointer now, if any
    bool gestureTakenByDrag = false; // another object took this press as a drag
};

class Component : public LiveTarget {
  public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    Engine& engine() const { return *engine_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Starts a routine owned by this component: its first step runs now; later steps are resumed
    // by the engine once per frame. It ends early if this component's object is deactivated or
    // destroyed.
    void startRoutine(Routine routine);
    void stopAllRoutines();

    virtual void onCreated() {}
    virtual void onEnabled() {}
    virtual void onStart() {}
    // The three per-frame hooks. A component whose class does not override one is left out of
    // that hook's pass (GameObject::addComponent sees it; a call to the base marks it too).
    virtual void onPhysicsStep() { unusedHooks_ |= kPhysicsStepHook; }
    virtual void onFrame() { unusedHooks_ |= kFrameHook; }
    virtual void onLateFrame() { unusedHooks_ |= kLateFrameHook; }
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(Collider&) {}
    virtual bool onPointerDown(const PointerEvent&) { return false; }
    virtual bool onPointerDrag(const PointerEvent&) { return false; }
    virtual bool onPointerUp(const PointerEvent&) { return false; }
    virtual void onDisabled() {}
    virtual void onDestroyed() {}
    virtual void onApplicationPaused(bool) {}

  protected:
    Component() = default;

  private:
    friend class GameObject;
    friend class Engine;

    GameObject* object_ = nullptr;
    Engine* engine_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledCalled_ = false; // onEnabled has run and onDisabled has not
    static constexpr unsigned char kPhysicsStepHook = 1, kFrameHook = 2, kLateFrameHook = 4;
    unsigned char unusedHooks_ = 0; // the per-frame hooks this component's class leaves alone
    std::uint32_t registries_ = 0;  // bit i: in the engine's i-th typed list (ComponentRegistry)
};

} // namespace pb
