// RotateCamera: lets the player turn the garage view around the shown car by dragging. While the
// pointer is held the camera pivot turns about its own vertical axis with the horizontal pointer
// movement; after release it keeps turning on its own by an amount taken from its current
// orientation. Added by the garage scene's builder on the UI object that receives the drags, with
// the pivot set (checked when the scene starts).
#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace pb {

class RotateCamera : public Component {
  public:
    GameObject* cameraPivot = nullptr; // the pivot that is turned
    int rotateSpeed = 10;              // gain of the turning after release
    bool isDragFinished = false;       // true between a release and the next press

    void onStart() override;
    bool onPointerDown(const PointerEvent& e) override;
    bool onPointerDrag(const PointerEvent& e) override;
    bool onPointerUp(const PointerEvent& e) override;
    void onFrame() override;

  private:
    // The frame whose pointer movement has been applied already: several moves may arrive in
    // one frame, and each would otherwise read the whole frame's movement again.
    std::uint64_t dragFrame_ = 0;
    bool draggedThisFrame_ = false;
};

} // namespace pb
