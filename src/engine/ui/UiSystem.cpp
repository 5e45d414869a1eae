#include "engine/ui/UiSystem.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiInputField.h"

#include <algorithm>

namespace pb {
namespace {

enum Kind { kDown, kDrag, kUp };

bool deliver(GameObject& object, int kind, const PointerEvent& event) {
    if (!object.activeInHierarchy())
        return false;
    bool handled = false;
    // Index loop: a handler may add components to the object.
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component& c = object.componentAt(i);
        if (!c.enabled())
            continue;
        switch (kind) {
        case kDown:
            handled |= c.onPointerDown(event);
            break;
        case kDrag:
            handled |= c.onPointerDrag(event);
            break;
        default:
            handled |= c.onPointerUp(event);
            break;
        }
    }
    return handled;
}

Rect intersect(const Rect& a, const Rect& b) {
    Rect r{glm::max(a.min, b.min), glm::min(a.max, b.max)};
    r.max = glm::max(r.max, r.min);
    return r;
}

} // namespace

void UiSystem::setScreenSize(glm::vec2 pixels) {
    if (pixels.x >= 1.0f && pixels.y >= 1.0f)
        screen_ = pixels;
}

glm::vec2 UiSystem::canvasSize() const {
    return {screen_.x / canvasScale(), kReferenceSize.y};
}

Rect UiSystem::localRect(const GameObject& object, Transform2D& childFrame) const {
    const auto* rect = object.getComponent<UiRect>();
    const GameObject* parent = object.parent();
    if (!parent || object.getComponent<UiCanvas>()) {
        childFrame = {};
        return {{0.0f, 0.0f}, canvasSize()};
    }
    Transform2D parentFrame;
    const Rect p = localRect(*parent, parentFrame);
    if (!rect) {
        childFrame = parentFrame;
        return p;
    }
    const glm::vec2 size = (rect->anchorMax - rect->anchorMin) * p.size() + rect->sizeDelta;
    const glm::vec2 anchorPoint =
        p.min + (rect->anchorMin + (rect->anchorMax - rect->anchorMin) * rect->pivot) * p.size();
    const glm::vec2 pivotPos = anchorPoint + rect->anchoredPosition;
    const Rect own{pivotPos - rect->pivot * size, pivotPos + (1.0f - rect->pivot) * size};
    // Scale about the pivot: x -> pivot + s (x - pivot), composed under the parent's frame.
    const glm::vec2 s{object.transform().localScale.x, object.transform().localScale.y};
    childFrame.scale = parentFrame.scale * s;
    childFrame.offset = parentFrame.apply(pivotPos - s * pivotPos);
    return own;
}

Rect UiSystem::worldRect(const GameObject& object) const {
    Transform2D frame;
    const Rect local = localRect(object, frame);
    const glm::vec2 a = frame.apply(local.min);
    const glm::vec2 b = frame.apply(local.max);
    return {glm::min(a, b), glm::max(a, b)};
}

Rect UiSystem::visibleRect(const GameObject& object) const {
    Rect r = worldRect(object);
    for (const GameObject* p = object.parent(); p; p = p->parent())
        if (const auto* pr = p->getComponent<UiRect>(); pr && pr->clipsChildren)
            r = intersect(r, worldRect(*p));
    return r;
}

void UiSystem::collect(GameObject& object, std::vector<GameObject*>& out) const {
    if (!object.activeSelf() || object.pendingDestroy())
        return;
    out.push_back(&object);
    for (GameObject* c : object.children())
        collect(*c, out);
}

std::vector<GameObject*> UiSystem::drawList() const {
    std::vector<std::pair<const UiCanvas*, GameObject*>> canvases;
    for (GameObject* o : engine_.objects())
        if (const auto* canvas = o->getComponent<UiCanvas>();
            canvas && o->activeInHierarchy() && canvas->enabled() &&
            !(o->parent() && o->parent()->getComponentInParent<UiCanvas>()))
            canvases.emplace_back(canvas, o);
    std::stable_sort(canvases.begin(), canvases.end(), [](const auto& a, const auto& b) {
        return a.first->sortOrder < b.first->sortOrder;
    });
    std::vector<GameObject*> out;
    for (auto& [canvas, object] : canvases)
        collect(*object, out);
    return out;
}

GameObject* UiSystem::hitTest(glm::vec2 point) const {
    const auto list = drawList();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const auto* graphic = (*it)->getComponent<UiGraphic>();
        if (!graphic || !graphic->enabled() || !graphic->raycastTarget)
            continue;
        if (visibleRect(**it).contains(point))
            return *it;
    }
    return nullptr;
}

void UiSystem::setFocus(UiInputField* field) {
    focus_ = field;
}

GameObject* UiSystem::bubble(GameObject* from, int kind, PointerEvent& event) {
    for (GameObject* o = from; o; o = o->parent())
        if (deliver(*o, kind, event))
            return o;
    return nullptr;
}

void UiSystem::processInput(Input& input) {
    for (const PointerInput& in : input.takePointerEvents()) {
        PointerEvent ev;
        ev.position = in.position;
        ev.pointerId = in.pointerId;
        ev.hit = hitTest(in.position);
        switch (in.phase) {
        case PointerPhase::Down: {
            if (focus_ && !(ev.hit && (ev.hit == &focus_->gameObject() ||
                                       ev.hit->isDescendantOf(focus_->gameObject()))))
                focus_->endEdit();
            pointerDown_ = true;
            dragStarted_ = false;
            dragObject_ = nullptr;
            pressHit_ = ev.hit;
            pressPosition_ = lastPosition_ = in.position;
            pressObject_ = bubble(ev.hit, kDown, ev);
            break;
        }
        case PointerPhase::Move: {
            if (!pointerDown_)
                break;
            ev.delta = in.position - lastPosition_;
            lastPosition_ = in.position;
            if (!dragStarted_) {
                if (glm::length(in.position - pressPosition_) < kDragThreshold)
                    break;
                dragStarted_ = true;
                ev.delta = in.position - pressPosition_;
                dragObject_ = bubble(pressHit_, kDrag, ev);
            } else if (dragObject_) {
                deliver(*dragObject_, kDrag, ev);
            }
            break;
        }
        case PointerPhase::Up: {
            if (!pointerDown_)
                break;
            ev.delta = in.position - lastPosition_;
            ev.gestureTakenByDrag = dragObject_ && dragObject_ != pressObject_;
            if (pressObject_)
                deliver(*pressObject_, kUp, ev);
            if (dragObject_ && dragObject_ != pressObject_)
                deliver(*dragObject_, kUp, ev);
            pointerDown_ = false;
            pressObject_ = dragObject_ = pressHit_ = nullptr;
            break;
        }
        }
    }
    if (focus_ && focus_->isActiveAndEnabled()) {
        if (!input.typedText().empty())
            focus_->type(input.typedText());
        if (input.keyDown(Key::Backspace))
            focus_->backspace();
        if (input.keyDown(Key::Return))
            focus_->endEdit();
    }
}

void UiSystem::forget(const GameObject& object) {
    if (pressObject_ == &object)
        pressObject_ = nullptr;
    if (dragObject_ == &object)
        dragObject_ = nullptr;
    if (pressHit_ == &object)
        pressHit_ = nullptr;
    if (focus_ && &focus_->gameObject() == &object)
        focus_ = nullptr;
}

} // namespace pb
