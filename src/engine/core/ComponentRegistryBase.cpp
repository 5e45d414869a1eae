/*
 * Ranks two components and judges list membership from the present state of their objects, storing
 * nothing, so each answer holds only until that state changes.
 */
#include "engine/core/ComponentRegistryBase.h"

#include "engine/core/GameObject.h"

namespace pb {

bool ComponentRegistryBase::before(const Component& a, const Component& b) {
    const GameObject& oa = a.gameObject();
    const GameObject& ob = b.gameObject();
    if (&oa != &ob)
        return oa.serial() < ob.serial();
    // Whichever of the two the walk meets first is the earlier one. A component compared with
    // itself gives false, as a sort's ordering requires.
    for (std::size_t i = 0; i < oa.componentCount(); ++i) {
        const Component& c = oa.componentAt(i);
        if (&c == &a)
            return &c != &b;
        if (&c == &b)
            return false;
    }
    return false;
}

bool ComponentRegistryBase::belongs(const Component& component) {
    return !component.gameObject().pendingDestroy();
}

bool ComponentRegistryBase::belongsActive(const Component& component) {
    const GameObject& object = component.gameObject();
    return !object.pendingDestroy() && object.activeInHierarchy() && component.enabled();
}

} // namespace pb
