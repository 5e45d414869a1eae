/*
 * Lays out UI objects from their canvas down, hit-tests them in reverse draw order and turns
 * pointer input into presses, drags and releases. The geometry rests on localRect: worldRect
 * applies its frame, visibleRect clips the result and hitRect grows that to a tappable size.
 * processInput hit-tests each pointer event and hands it to pointerDown, pointerMove or pointerUp,
 * which share the Press kept per pointer id in presses_.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiInputField.h"

#include <algorithm>

namespace pb {
namespace {

enum Kind { kDown, kDrag, kUp };

// Offers the event to each enabled component of one object. The |= does not short-circuit, so a
// component that handles the event does not hide it from later ones.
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
    // Rects that do not overlap would end with max below min; raising max leaves a rect of zero
    // size on that axis, which hitRect takes as clipped away.
    r.max = glm::max(r.max, r.min);
    return r;
}

} // namespace

// Sizes below one pixel are ignored and the last good size stays, so canvasScale, which other
// methods divide by, does not become zero.
void UiSystem::setScreenSize(glm::vec2 pixels) {
    if (pixels.x >= 1.0f && pixels.y >= 1.0f)
        screen_ = pixels;
}

void UiSystem::setPixelDensity(float density) {
    if (density > 0.0f)
        density_ = density;
}

glm::vec2 UiSystem::canvasSize() const {
    return screen_ / canvasScale();
}

Rect UiSystem::localRect(const GameObject& object, Transform2D& childFrame) const {
    const auto* rect = object.getComponent<UiRect>();
    const GameObject* parent = object.parent();
    // The recursion ends here: such an object fills the whole canvas, whatever its own UiRect
    // says, and its children start from an identity frame.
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
    const UiPlacement at = rect->placement(portrait());
    // With anchors 0 and 1 in a parent 400 wide and a sizeDelta of -20 the width is 380; with
    // equal anchors the parent drops out and sizeDelta is the size.
    const glm::vec2 size = (at.anchorMax - at.anchorMin) * p.size() + at.sizeDelta;
    const glm::vec2 anchorPoint =
        p.min + (at.anchorMin + (at.anchorMax - at.anchorMin) * at.pivot) * p.size();
    const glm::vec2 pivotPos = anchorPoint + at.anchoredPosition;
    const Rect own{pivotPos - at.pivot * size, pivotPos + (1.0f - at.pivot) * size};
    // Scale about the pivot: x -> pivot + s (x - pivot), composed under the parent's frame.
    glm::vec2 s{object.transform().localScale().x, object.transform().localScale().y};
    float fit = 1.0f;
    // A negative margin turns fitting off. Otherwise objects only shrink: 500 wide in a parent of
    // 420 with margin 10 leaves room for 400, so fit is 0.8.
    if (rect->fitMargin >= 0.0f) {
        const glm::vec2 room = glm::max(p.size() - 2.0f * rect->fitMargin, glm::vec2(1.0f));
        const glm::vec2 need = glm::max(size * glm::abs(s), glm::vec2(1.0f));
        fit = std::min({1.0f, room.x / need.x, room.y / need.y});
        s *= fit;
    }
    childFrame.fit = parentFrame.fit * fit;
    childFrame.scale = parentFrame.scale * s;
    // Keeps the pivot in place: pivot 100 and s 0.5 under an identity parent give offset 50, and
    // 50 + 0.5 * 100 is 100 again.
    childFrame.offset = parentFrame.apply(pivotPos - s * pivotPos);
    return own;
}

Rect UiSystem::worldRect(const GameObject& object) const {
    Transform2D frame;
    const Rect local = localRect(object, frame);
    const glm::vec2 a = frame.apply(local.min);
    const glm::vec2 b = frame.apply(local.max);
    // A negative scale swaps the corners, so they are sorted again.
    return {glm::min(a, b), glm::max(a, b)};
}

float UiSystem::fitScale(const GameObject& object) const {
    Transform2D frame;
    localRect(object, frame);
    return frame.fit;
}

Rect UiSystem::visibleRect(const GameObject& object) const {
    Rect r = worldRect(object);
    for (const GameObject* p = object.parent(); p; p = p->parent())
        if (const auto* pr = p->getComponent<UiRect>(); pr && pr->clipsChildren)
            r = intersect(r, worldRect(*p));
    return r;
}

Rect UiSystem::hitRect(const GameObject& object) const {
    const Rect seen = visibleRect(object);
    if (seen.size().x <= 0.0f || seen.size().y <= 0.0f)
        return seen;
    // CSS pixels to canvas units: 44 at density 2 is 88 window pixels, which at a canvasScale of
    // 0.5 is 176 units.
    const float least = kMinTargetPixels * density_ / canvasScale();
    const glm::vec2 half = glm::max(seen.size(), glm::vec2(least)) * 0.5f;
    Rect r{seen.center() - half, seen.center() + half};
    // A target on the window's edge (the banner at the top) grows inwards instead of off it.
    const glm::vec2 canvas = canvasSize();
    // The rect is moved, not resized: one from -10 to 34 gets a shift of 10 and becomes 0 to 44.
    const glm::vec2 in =
        glm::max(-r.min, glm::vec2(0.0f)) - glm::max(r.max - canvas, glm::vec2(0.0f));
    r = {r.min + in, r.max + in};
    for (const GameObject* p = object.parent(); p; p = p->parent())
        if (const auto* pr = p->getComponent<UiRect>(); pr && pr->clipsChildren)
            r = intersect(r, worldRect(*p));
    return r;
}

// An inactive or dying object keeps its whole subtree out. Parents go in before their children, so
// children draw on top.
void UiSystem::collect(GameObject& object, std::vector<GameObject*>& out) const {
    if (!object.activeSelf() || object.pendingDestroy())
        return;
    out.push_back(&object);
    for (GameObject* c : object.children())
        collect(*c, out);
}

std::vector<GameObject*> UiSystem::drawList() const {
    std::vector<std::pair<const UiCanvas*, GameObject*>> canvases;
    // Root canvases in creation order (an object's first canvas stands for it), then by sort
    // order; the draw order and so the hit test's front-to-back order follow.
    for (UiCanvas* canvas : engine_.registry<UiCanvas>().active()) {
        GameObject* o = &canvas->gameObject();
        // A canvas below another one is skipped, because collect reaches it from the root canvas
        // and would otherwise list it twice.
        if (o->getComponent<UiCanvas>() == canvas &&
            !(o->parent() && o->parent()->getComponentInParent<UiCanvas>()))
            canvases.emplace_back(canvas, o);
    }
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
        if (hitRect(**it).contains(point))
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

void UiSystem::pointerDown(const PointerInput& in, PointerEvent& ev) {
    // A press outside the focused field and its descendants, or on nothing at all, ends the edit
    // before the press is delivered.
    if (focus_ && !(ev.hit && (ev.hit == &focus_->gameObject() ||
                               ev.hit->isDescendantOf(focus_->gameObject()))))
        focus_->endEdit();
    Press press;
    press.hit = ev.hit;
    press.pressPosition = press.lastPosition = in.position;
    presses_[in.pointerId] = press; // a down without an up before it starts over
    GameObject* taker = bubble(ev.hit, kDown, ev);
    // Looked up again because handlers ran in between; a press that is gone by then is left alone.
    if (auto it = presses_.find(in.pointerId); it != presses_.end())
        it->second.pressObject = taker;
}

void UiSystem::pointerMove(const PointerInput& in, PointerEvent& ev) {
    auto it = presses_.find(in.pointerId);
    if (it == presses_.end())
        return;
    Press& press = it->second;
    ev.delta = in.position - press.lastPosition;
    press.lastPosition = in.position;
    if (press.dragStarted) {
        // After the start of a drag its taker gets the moves directly, without bubbling; with no
        // taker they are dropped.
        if (press.dragObject)
            deliver(*press.dragObject, kDrag, ev);
        return;
    }
    // Measured from where the press began, so slow movement adds up: steps of 4 units in one
    // direction start the drag at the third.
    if (glm::length(in.position - press.pressPosition) < kDragThreshold)
        return;
    press.dragStarted = true;
    // The first drag event carries the whole way since the press, so the distance covered below
    // the threshold is not lost.
    ev.delta = in.position - press.pressPosition;
    GameObject* from = press.hit;
    GameObject* taker = bubble(from, kDrag, ev);
    if (auto again = presses_.find(in.pointerId); again != presses_.end())
        again->second.dragObject = taker;
}

void UiSystem::pointerUp(const PointerInput& in, PointerEvent& ev) {
    auto it = presses_.find(in.pointerId);
    if (it == presses_.end())
        return;
    const Press press = it->second;
    presses_.erase(it);
    ev.delta = in.position - press.lastPosition;
    // Lets the pressed object tell a click from a gesture that another object took over, such as a
    // list dragged by a button inside it.
    ev.gestureTakenByDrag = press.dragObject && press.dragObject != press.pressObject;
    if (press.pressObject)
        deliver(*press.pressObject, kUp, ev);
    // An object that took both the press and the drag gets one release, not two.
    if (press.dragObject && press.dragObject != press.pressObject)
        deliver(*press.dragObject, kUp, ev);
}

void UiSystem::processInput(Input& input) {
    for (const PointerInput& in : input.takePointerEvents()) {
        PointerEvent ev;
        ev.position = in.position;
        ev.pointerId = in.pointerId;
        // Tested for each event, since handlers of an earlier one may have moved, hidden or added
        // objects.
        ev.hit = hitTest(in.position);
        switch (in.phase) {
        case PointerPhase::Down:
            pointerDown(in, ev);
            break;
        case PointerPhase::Move:
            pointerMove(in, ev);
            break;
        case PointerPhase::Up:
            pointerUp(in, ev);
            break;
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

// Clears the object from presses and focus, so later input does not reach it once destroyed. The
// press itself stays and simply has no taker.
void UiSystem::forget(const GameObject& object) {
    for (auto& [id, press] : presses_)
        for (GameObject** p : {&press.pressObject, &press.dragObject, &press.hit})
            if (*p == &object)
                *p = nullptr;
    if (focus_ && &focus_->gameObject() == &object)
        focus_ = nullptr;
}

} // namespace pb
