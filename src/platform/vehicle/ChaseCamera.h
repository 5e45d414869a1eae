// ChaseCamera: the player camera that follows a car from behind and above, easing towards its
// place so turns and bumps look smooth. It never sits inside or behind a prop: a ray from the
// car's look-at point to the camera's place pulls the camera in to just before whatever solid it
// meets (the car's own colliders and triggers do not count). Given a focus point (the bay), it
// rises and looks part way towards it while the point lies ahead of or beside the car within
// `focusRadius`, so both stay in view, easing in and out. Its rig is root -> "Pivot" -> "Camera",
// and the Camera component on that last object is camera() (scenes switch it off and on). Made by
// ChaseCamera::create, which VehicleSceneManager calls at its first spawn when the scene has no
// player camera of its own; the driving scene sets the focus.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/LiveRef.h"

#include <glm/vec3.hpp>
#include <optional>
#include <string>

namespace pb {

class Camera;

class ChaseCamera : public Component {
  public:
    float distance = 6.5f;        // behind the target
    float height = 2.4f;          // above the target's origin
    float lookHeight = 1.0f;      // the point looked at, above the target's origin
    float followSharpness = 5.0f; // how fast the rig closes on its place (1/s)
    float wallGap = 0.3f;         // kept between the camera and a prop it was pulled in by
    float focusRadius = 14.0f;    // the focus point is framed while the target is this near
    float focusRise = 2.5f;       // extra height with the focus point framed
    float focusSharpness = 2.0f;  // how fast it eases into and out of framing (1/s)

    void setTarget(GameObject* target);
    GameObject* target() const { return target_.get(); }
    // The point to frame once the target comes near; nullopt for none.
    void setFocus(std::optional<glm::vec3> point) { focus_ = point; }
    const std::optional<glm::vec3>& focus() const { return focus_; }
    // How far the camera has eased into framing the focus: 0 plain following .. 1 framing.
    float focusWeight() const { return focusWeight_; }
    // Jumps straight to the place behind the target.
    void snap();
    Camera* camera() const;

    void onLateFrame() override;

    // Creates the rig (root, pivot, camera) and returns the component on its root.
    static ChaseCamera& create(Engine& engine, const std::string& name = "PlayerCamera");

  private:
    void place(float follow, float framing);
    // How far along the ray from `from` the camera may go before a prop: `length` when clear.
    float clearance(const glm::vec3& from, const glm::vec3& direction, float length) const;
    bool partOfTarget(const GameObject& object) const;

    LiveRef<GameObject> target_;
    std::optional<glm::vec3> focus_;
    Camera* camera_ = nullptr; // set by create()
    float focusWeight_ = 0.0f;
};

} // namespace pb
