// ComponentRegistry: the engine's typed list of one kind of component, kept up to date as
// objects come and go, are activated or deactivated and as components are enabled or disabled,
// so that per-frame work (the renderers, the audio mixer, the UI) walks only what it draws or
// plays instead of every object of the scene. Created on first use by Engine::registry<T>(),
// which fills it from the objects already there; owned by the engine.
//
// Both lists are in creation order: objects in the order they were created, then components in
// the order they were added to their object — the order a walk over Engine::objects() sees them.
#pragma once

#include "engine/core/ComponentRegistryBase.h"

#include <algorithm>
#include <vector>

namespace pb {

template <typename T> class ComponentRegistry final : public ComponentRegistryBase {
  public:
    // Every component of the type on an object not marked for destruction.
    const std::vector<T*>& all() const { return all_; }
    // Those that are enabled, on an object active in the hierarchy.
    const std::vector<T*>& active() const { return active_; }

    bool track(Component& component) override {
        if (!dynamic_cast<T*>(&component))
            return false;
        refresh(component);
        return true;
    }
    void refresh(Component& component) override {
        T* typed = static_cast<T*>(&component);
        place(all_, typed, belongs(component));
        place(active_, typed, belongsActive(component));
    }

  private:
    static void place(std::vector<T*>& list, T* component, bool wanted) {
        const auto at = std::lower_bound(list.begin(), list.end(), component,
                                         [](const T* a, const T* b) { return before(*a, *b); });
        const bool present = at != list.end() && *at == component;
        if (wanted && !present)
            list.insert(at, component);
        else if (!wanted && present)
            list.erase(at);
    }

    std::vector<T*> all_;
    std::vector<T*> active_;
};

} // namespace pb
