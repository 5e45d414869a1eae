/*
 * Scrolls by shifting the content's anchoredPosition against the viewport. Dragging, gliding and
 * setting a position all end in moveContent(), which applies the axis switches, clamps to the
 * range and updates the scrollbar. A drag also records a velocity, which onLateFrame() uses up
 * once the pointer is released.
 */
#include "engine/ui/UiScrollView.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScrollbar.h"

#include <algorithm>
#include <cmath>

namespace pb {

void UiScrollView::onCreated() {
    if (auto* rect = gameObject().getComponent<UiRect>())
        rect->clipsChildren = true;
    // Bound only here, so the scrollbar must be assigned before this runs. During a drag its
    // changes are ignored, as the drag already decides the position.
    if (scrollbar)
        scrollbar->onValueChanged = [this](float v) {
            if (!dragging_)
                setHorizontalPosition(v);
        };
}

glm::vec2 UiScrollView::scrollRange() const {
    if (!content)
        return {0.0f, 0.0f};
    const Rect view = engine().ui().worldRect(gameObject());
    const Rect inner = engine().ui().worldRect(*content);
    // Content smaller than the viewport gives 0, not a negative range, so it has no room to
    // scroll.
    return glm::max(inner.size() - view.size(), glm::vec2(0.0f));
}

glm::vec2 UiScrollView::normalizedPosition() const {
    if (!content)
        return {0.0f, 0.0f};
    const Rect view = engine().ui().worldRect(gameObject());
    const Rect inner = engine().ui().worldRect(*content);
    const glm::vec2 range = scrollRange();
    glm::vec2 out{0.0f};
    // An axis without room stays 0, which also avoids a division by zero. Content 1000 wide in a
    // view of 400 has a range of 600; shifted left by 150 it reads 0.25.
    for (int axis = 0; axis < 2; ++axis)
        if (range[axis] > 0.0f)
            out[axis] = std::clamp((view.min[axis] - inner.min[axis]) / range[axis], 0.0f, 1.0f);
    return out;
}

void UiScrollView::setNormalizedPosition(glm::vec2 position) {
    if (!content)
        return;
    const Rect view = engine().ui().worldRect(gameObject());
    const Rect inner = engine().ui().worldRect(*content);
    const glm::vec2 range = scrollRange();
    glm::vec2 delta{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        // The reverse of normalizedPosition(): with a range of 600, 0.25 puts the content's start
        // 150 before the view's.
        const float wantedMin =
            view.min[axis] - std::clamp(position[axis], 0.0f, 1.0f) * range[axis];
        delta[axis] = wantedMin - inner.min[axis];
    }
    moveContent(delta);
}

void UiScrollView::moveContent(glm::vec2 delta) {
    if (!content)
        return;
    if (!horizontal)
        delta.x = 0.0f;
    if (!vertical)
        delta.y = 0.0f;
    auto* rect = content->getComponent<UiRect>();
    if (!rect)
        return;
    // Keep the content inside its range: never past either end.
    const Rect view = engine().ui().worldRect(gameObject());
    const Rect inner = engine().ui().worldRect(*content);
    const glm::vec2 range = scrollRange();
    // With a range of 600 and 500 already scrolled, a delta of -200 is cut to -100. A switched-off
    // axis is clamped too, so content outside its range there is brought back.
    for (int axis = 0; axis < 2; ++axis) {
        const float newMin =
            std::clamp(inner.min[axis] + delta[axis], view.min[axis] - range[axis], view.min[axis]);
        delta[axis] = newMin - inner.min[axis];
    }
    rect->anchoredPosition += delta;
    syncScrollbar();
}

void UiScrollView::syncScrollbar() {
    if (scrollbar)
        scrollbar->setValue(horizontal ? normalizedPosition().x : normalizedPosition().y);
}

bool UiScrollView::onPointerDown(const PointerEvent&) {
    // A press stops a glide in progress, even when another object takes the press.
    velocity_ = glm::vec2(0.0f);
    return false; // let a button under the pointer take the press
}

bool UiScrollView::onPointerDrag(const PointerEvent& e) {
    dragging_ = true;
    moveContent(e.delta);
    // The floor of a millisecond keeps the velocity finite when the frame time is zero.
    const float dt = std::max(engine().time().unscaledDeltaTime(), 1e-3f);
    velocity_ = e.delta / dt;
    return true;
}

bool UiScrollView::onPointerUp(const PointerEvent&) {
    dragging_ = false;
    if (!inertia)
        velocity_ = glm::vec2(0.0f);
    return true;
}

void UiScrollView::onLateFrame() {
    // Below 1 unit per second the glide ends; the decay alone would approach zero without a clear
    // stop.
    if (dragging_ || glm::length(velocity_) < 1.0f) {
        if (!dragging_)
            velocity_ = glm::vec2(0.0f);
        return;
    }
    const float dt = engine().time().unscaledDeltaTime();
    moveContent(velocity_ * dt);
    // The power makes the slowdown independent of frame rate: at 0.135, two half-second steps keep
    // about 0.367 each, 0.135 together.
    velocity_ *= std::pow(decelerationRate, dt);
}

} // namespace pb
