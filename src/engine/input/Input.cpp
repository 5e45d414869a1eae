/*
 * Turns raw key and pointer events into the state components read during a frame. Presses and
 * moves gather until endFrame clears the per-frame parts, while held keys, held pointers and
 * device axes carry over. Pointer events queue separately until taken.
 */
#include "engine/input/Input.h"

namespace pb {

void Input::pressKey(Key key) {
    // A repeated press of a held key inserts nothing, so keyDown reports it once.
    if (held_.insert(key).second)
        down_.insert(key);
}

void Input::releaseKey(Key key) {
    if (held_.erase(key))
        up_.insert(key);
}

void Input::pointer(PointerPhase phase, glm::vec2 position, int pointerId) {
    // Each pointer moves from its own last position, so two fingers do not add up to jumps.
    auto it = heldPointers_.find(pointerId);
    // A pointer that is not held, such as a hovering mouse, is measured from the last position
    // seen.
    const glm::vec2 last = it != heldPointers_.end() ? it->second : pointerPosition_;
    if (phase == PointerPhase::Move || phase == PointerPhase::Up)
        pointerDelta_ += position - last;
    pointerPosition_ = position;
    if (phase == PointerPhase::Up)
        heldPointers_.erase(pointerId);
    else if (phase == PointerPhase::Down || it != heldPointers_.end())
        heldPointers_[pointerId] = position;
    pointerHeld_ = !heldPointers_.empty();
    if (phase != PointerPhase::Move)
        ++touchCount_;
    pointerEvents_.push_back({phase, position, pointerId});
}

std::vector<int> Input::heldPointerIds() const {
    std::vector<int> ids;
    for (const auto& [id, at] : heldPointers_)
        ids.push_back(id);
    return ids;
}

float Input::axis(const std::string& name) const {
    if (name == "Mouse X")
        return pointerDelta_.x * kPointerAxisSensitivity;
    // Canvas y grows downwards; the minus makes upward movement positive.
    if (name == "Mouse Y")
        return -pointerDelta_.y * kPointerAxisSensitivity;
    auto it = heldAxes_.find(name);
    return it == heldAxes_.end() ? 0.0f : it->second;
}

std::vector<PointerInput> Input::takePointerEvents() {
    std::vector<PointerInput> out;
    out.swap(pointerEvents_);
    return out;
}

void Input::endFrame() {
    down_.clear();
    up_.clear();
    pointerDelta_ = glm::vec2(0.0f);
    text_.clear();
}

} // namespace pb
