// ChaseCamera: the player camera that follows a car from behind and above, easing towards its
// place so turns and bumps look smooth. Its rig is root -> child 0 "Pivot" -> child 0 "Camera",
// and the Camera component sits on that last object (scenes switch it off and on). Made by
// ChaseCamera::create, which VehicleSceneManager calls at its first spawn when the scene has
// no player camera of its own.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/LiveRef.h"

#include <string>

namespace pb {

class Camera;

class ChaseCamera : public Component {
  public:
    float distance = 6.5f;        // behind the target
    float height = 2.4f;          // above the target's origin
    float lookHeight = 1.0f;      // the point looked at, above the target's origin
    float followSharpness = 5.0f; // how fast the rig closes on its place (1/s)

    void setTarget(GameObject* target);
    GameObject* target() const { return target_.get(); }
    // Jumps straight to the place behind the target.
    void snap();
    Camera* camera() const;

    void onLateFrame() override;

    // Creates the rig (root, pivot, camera) and returns the component on its root.
    static ChaseCamera& create(Engine& engine, const std::string& name = "PlayerCamera");

  private:
    void place(float blend);

    LiveRef<GameObject> target_;
};

} // namespace pb
