// ComponentRegistryBase: what the engine tells every typed component list (ComponentRegistry<T>)
// as components join and objects and components change, and the membership rules the lists share.
// Never created on its own: Engine::registry<T>() creates the typed lists and owns them.
#pragma once

namespace pb {

class Component;

class ComponentRegistryBase {
  public:
    virtual ~ComponentRegistryBase() = default;
    // Takes `component` in if it is of the registry's type; true if it is.
    virtual bool track(Component& component) = 0;
    // Moves a tracked component into or out of the lists after its object's activity, its
    // enabled flag or its destruction changed.
    virtual void refresh(Component& component) = 0;

  protected:
    // Creation order: by object, then by place on the object.
    static bool before(const Component& a, const Component& b);
    // On an object that is not marked for destruction.
    static bool belongs(const Component& component);
    // That, and enabled on an object active in the hierarchy.
    static bool belongsActive(const Component& component);
};

} // namespace pb
