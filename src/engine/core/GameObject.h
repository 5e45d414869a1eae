// GameObject: a node of a scene with a name, tag, layer, active flag, ordered children, a
// Transform and components. Created only by Engine::createObject and destroyed (at the end of the
// frame) by Engine::destroy; the engine owns every object.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/LiveRef.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace pb {

class Engine;

class GameObject : public LiveTarget {
  public:
    GameObject(Engine& engine, std::string name, std::uint64_t serial);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Engine& engine() const { return engine_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    // Creation order: the order in which lifecycle hooks and callbacks reach objects.
    std::uint64_t serial() const { return serial_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    GameObject* parent() const { return parent_; }
    // Re-parents this object, keeping its local transform (pass nullptr for a root object).
    void setParent(GameObject* parent);
    // Re-parents this object, keeping its world position and rotation.
    void setParentKeepWorld(GameObject* parent);
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t index) const;
    const std::vector<GameObject*>& children() const { return children_; }
    // First direct child with this name, or nullptr.
    GameObject* findChild(const std::string& childName) const;
    GameObject& root();
    bool isDescendantOf(const GameObject& ancestor) const;

    bool pendingDestroy() const { return pendingDestroy_; }

    template <typename T, typename... Args> T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        // A per-frame hook that T's class does not override is left out of that hook's pass.
        using Base = void (Component::*)();
        ref.unusedHooks_ |=
            (std::is_same_v<decltype(&T::onPhysicsStep), Base> ? Component::kPhysicsStepHook : 0) |
            (std::is_same_v<decltype(&T::onFrame), Base> ? Component::kFrameHook : 0) |
            (std::is_same_v<decltype(&T::onLateFrame), Base> ? Component::kLateFrameHook : 0);
        attach(std::move(owned));
        return ref;
    }
    template <typename T> T* getComponent() const {
        for (const auto& c : components_)
            if (auto* typed = dynamic_cast<T*>(c.get()))
                return typed;
        return nullptr;
    }
    template <typename T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* typed = dynamic_cast<T*>(c.get()))
                out.push_back(typed);
        return out;
    }
    // On this object or the nearest parent that has one.
    template <typename T> T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* found = o->getComponent<T>())
                return found;
        return nullptr;
    }
    // On this object or any descendant, depth first in child order.
    template <typename T> T* getComponentInChildren() const {
        if (T* found = getComponent<T>())
            return found;
        for (const GameObject* c : children_)
            if (T* found = c->getComponentInChildren<T>())
                return found;
        return nullptr;
    }
    std::size_t componentCount() const { return components_.size(); }
    Component& componentAt(std::size_t i) const { return *components_[i]; }

  private:
    friend class Engine;

    void attach(std::unique_ptr<Component> component);
    void refreshActiveInHierarchy(bool parentActive);
    void detachFromParent();

    Engine& engine_;
    Transform transform_;
    std::uint64_t serial_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool pendingDestroy_ = false;
    bool survivesLoad_ = false;
    bool queuedForCreated_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace pb
