// UiScrollView: a viewport whose `content` child moves under drag, horizontally or vertically,
// and keeps gliding after release with a decelerating velocity. Its normalised position (0..1
// along each axis) is what carousels read and set; an optional scrollbar follows it. Added by
// scene builders on the viewport object, which clips its children.
#pragma once

#include "engine/core/Component.h"

#include <glm/vec2.hpp>

namespace pb {

class GameObject;
class UiScrollbar;

class UiScrollView : public Component {
  public:
    GameObject* content = nullptr;
    UiScrollbar* scrollbar = nullptr;
    bool horizontal = true;
    bool vertical = false;
    bool inertia = true;
    float decelerationRate = 0.135f; // fraction of velocity left after one second

    // 0 shows the start (left or top) of the content, 1 its end.
    glm::vec2 normalizedPosition() const;
    void setNormalizedPosition(glm::vec2 position);
    float horizontalPosition() const { return normalizedPosition().x; }
    void setHorizontalPosition(float x) { setNormalizedPosition({x, normalizedPosition().y}); }
    glm::vec2 velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }

    void onCreated() override;
    bool onPointerDown(const PointerEvent& e) override;
    bool onPointerDrag(const PointerEvent& e) override;
    bool onPointerUp(const PointerEvent& e) override;
    void onLateFrame() override;

  private:
    glm::vec2 scrollRange() const; // how far the content can move along each axis
    void moveContent(glm::vec2 delta);
    void syncScrollbar();

    glm::vec2 velocity_{0.0f};
    bool dragging_ = false;
};

} // namespace pb
