/*
 * Keeps the object tree and its activity flags in agreement. A change of parent or of an object's
 * own flag is carried down the subtree, and the engine then hears of each object whose result
 * changed. Parent and child links are plain pointers, so both sides must be changed together.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace pb {

GameObject::GameObject(Engine& engine, std::string objectName, std::uint64_t serial)
    : name(std::move(objectName)), engine_(engine), transform_(*this), serial_(serial) {}

GameObject::~GameObject() = default;

void GameObject::attach(std::unique_ptr<Component> component) {
    // Both pointers are set before componentAdded(), which may run the component's hooks at once.
    component->object_ = this;
    component->engine_ = &engine_;
    components_.push_back(std::move(component));
    engine_.componentAdded(*components_.back());
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    refreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::refreshActiveInHierarchy(bool parentActive) {
    // Update the flags of the whole subtree first, then tell the engine, parents first, so that
    // every hook sees the final state.
    std::vector<GameObject*> changed;
    std::vector<std::pair<GameObject*, bool>> stack{{this, parentActive}};
    while (!stack.empty()) {
        auto [o, parentOn] = stack.back();
        stack.pop_back();
        const bool now = parentOn && o->activeSelf_;
        // An unchanged object ends the walk on its branch, since its children depend only on this
        // value. A switched-off child of a parent being turned on stays false, and its subtree is
        // left alone.
        if (now == o->activeInHierarchy_)
            continue;
        o->activeInHierarchy_ = now;
        changed.push_back(o);
        // Pushed in reverse so that the stack returns the children in their own order.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            stack.emplace_back(*it, now);
    }
    for (GameObject* o : changed)
        engine_.activationChanged(*o, o->activeInHierarchy_);
}

void GameObject::detachFromParent() {
    if (!parent_)
        return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    transform_.moved();
}

void GameObject::setParent(GameObject* newParent) {
    // A parent taken from this object's own subtree would close a loop, and root() would never
    // end.
    if (newParent == parent_ || newParent == this ||
        (newParent && newParent->isDescendantOf(*this)))
        return;
    detachFromParent();
    parent_ = newParent;
    if (parent_)
        parent_->children_.push_back(this);
    transform_.moved();
    // A root gets true, so its own flag alone decides; leaving an inactive parent can therefore
    // wake the object.
    refreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::setParentKeepWorld(GameObject* newParent) {
    // Read before the move, which changes what the local values are relative to. Only position and
    // rotation are restored.
    const glm::vec3 pos = transform_.position();
    const glm::quat rot = transform_.rotation();
    setParent(newParent);
    transform_.setPosition(pos);
    transform_.setRotation(rot);
}

GameObject* GameObject::child(std::size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

GameObject* GameObject::findChild(const std::string& childName) const {
    for (GameObject* c : children_)
        if (c->name == childName)
            return c;
    return nullptr;
}

GameObject& GameObject::root() {
    GameObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return *o;
}

bool GameObject::isDescendantOf(const GameObject& ancestor) const {
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == &ancestor)
            return true;
    return false;
}

} // namespace pb
