// UiSystem: lays out the UI objects of the loaded scenes on the canvas, finds the top-most
// active raycast target under a point, and routes pointer and text input to UI objects
// (press, drag and release, with bubbling to parents). Owned by the Engine; renderers read the
// draw list and rectangles from it.
#pragma once

#include "engine/ui/UiRect.h"

#include <algorithm>
#include <glm/vec2.hpp>
#include <map>
#include <vector>

namespace pb {

class Engine;
class GameObject;
class Input;
struct PointerInput;
class UiInputField;

class UiSystem {
  public:
    static constexpr glm::vec2 kReferenceSize{1920.0f, 1080.0f};
    // The reference a window taller than wide (a phone held upright) lays the canvas out on.
    static constexpr glm::vec2 kPortraitReferenceSize{1080.0f, 1920.0f};
    // The least width and height, in CSS pixels, of the area that takes a tap on a target.
    static constexpr float kMinTargetPixels = 44.0f;
    // Pointer movement below this many canvas units is still a tap, not a drag.
    static constexpr float kDragThreshold = 10.0f;

    explicit UiSystem(Engine& engine) : engine_(engine) {}

    // The window size in pixels. The reference canvas fits inside the window: a window wider
    // than 16:9 widens the canvas, a narrower one makes it taller, so what is laid out for the
    // reference size always fits across. A window taller than wide uses the upright reference,
    // so text and buttons stay a thumb's size instead of shrinking to fit 1920 across; a
    // rotation lays everything out again on the next frame.
    void setScreenSize(glm::vec2 pixels);
    glm::vec2 screenSize() const { return screen_; }
    // Window pixels per CSS pixel (a browser's devicePixelRatio; 1 on a desktop).
    void setPixelDensity(float density);
    float pixelDensity() const { return density_; }
    bool portrait() const { return screen_.y > screen_.x; }
    glm::vec2 referenceSize() const { return portrait() ? kPortraitReferenceSize : kReferenceSize; }
    glm::vec2 canvasSize() const;
    // Pixels per canvas unit.
    float canvasScale() const {
        const glm::vec2 ref = referenceSize();
        return std::min(screen_.x / ref.x, screen_.y / ref.y);
    }
    glm::vec2 screenToCanvas(glm::vec2 pixels) const { return pixels / canvasScale(); }

    // The rectangle of a UI object on the canvas (the full canvas for an object without UiRect).
    Rect worldRect(const GameObject& object) const;
    // How much the object and its ancestors have shrunk to fit their parents (1: not at all):
    // texts draw their font this much smaller, so they wrap as they do unshrunk.
    float fitScale(const GameObject& object) const;
    // The visible part: worldRect clipped by every clipping ancestor (empty when clipped away).
    Rect visibleRect(const GameObject& object) const;
    // The area that takes taps on a raycast target: its visible rect grown about its centre to
    // at least kMinTargetPixels each way (inwards at the window's edges), so a small button
    // keeps its art and still takes a thumb; clipped like the visible rect. Empty when the
    // target is clipped away.
    Rect hitRect(const GameObject& object) const;
    // Every active UI object in draw order (back to front), canvases in sort order.
    std::vector<GameObject*> drawList() const;
    // The top-most active raycast target containing `point`, or nullptr.
    GameObject* hitTest(glm::vec2 point) const;

    void setFocus(UiInputField* field);
    UiInputField* focus() const { return focus_; }

    // Delivers this frame's pointer events and typed text. Called by the engine each frame.
    void processInput(Input& input);
    // Forgets pointer targets that are about to be destroyed.
    void forget(const GameObject& object);

  private:
    struct Transform2D {
        glm::vec2 offset{0.0f};
        glm::vec2 scale{1.0f};
        float fit = 1.0f; // the part of `scale` that fitting into parents added
        glm::vec2 apply(glm::vec2 p) const { return offset + scale * p; }
    };
    // Returns the object's rect in its parent's frame and the frame its children live in.
    Rect localRect(const GameObject& object, Transform2D& childFrame) const;
    void collect(GameObject& object, std::vector<GameObject*>& out) const;
    GameObject* bubble(GameObject* from, int kind, PointerEvent& event);

    // One press in progress: each finger (or the mouse) has its own, so a player can hold the
    // throttle and steer at once.
    struct Press {
        GameObject* pressObject = nullptr; // took the press
        GameObject* dragObject = nullptr;  // took the drag, once it started
        GameObject* hit = nullptr;         // under the pointer when it went down
        glm::vec2 pressPosition{0.0f};
        glm::vec2 lastPosition{0.0f};
        bool dragStarted = false;
    };
    void pointerDown(const PointerInput& in, PointerEvent& ev);
    void pointerMove(const PointerInput& in, PointerEvent& ev);
    void pointerUp(const PointerInput& in, PointerEvent& ev);

    Engine& engine_;
    glm::vec2 screen_ = kReferenceSize;
    float density_ = 1.0f;
    UiInputField* focus_ = nullptr;
    std::map<int, Press> presses_;
};

} // namespace pb
