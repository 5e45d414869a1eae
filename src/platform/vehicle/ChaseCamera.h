// ChaseCamera: the player camera that follows a car for parking. Its heading eases after the
// car's (quickly, so turns and bumps never leave the view looking sideways for long) and it is
// placed from the car's position of this frame, so the car itself never lags out of view: the
// camera looks a little below the car, which keeps the car in the upper middle of the screen,
// clear of the on-screen pedals and steering in the lower corners. It has three views (`View`):
// chase, high overhead and close rear; while the car backs up each rises into a raised view that
// shows the ground behind the car, and it comes down again only once the car drives forwards, so
// stopping or changing gear does not swing it round. It never sits inside or behind a prop: a
// ray from the car's look-at point to the camera's place pulls the camera in to just before
// whatever solid it meets (the car's own colliders and triggers do not count), and it eases back
// out once the way is clear. Given a focus point (the bay), it rises and turns part way towards
// it while the point lies ahead of or beside the car within `focusRadius`, never so far that the
// car leaves the middle of the screen. The overhead view is the exception to all this turning: it
// looks steeply down with a heading fixed for the run (the car's heading when it was given the
// target, so the first drive goes up the screen), follows the car's position smoothly without
// ever letting it leave a safe box around the upper middle, rises and shifts to take in the focus
// point when near, never rotates and, seeing over the props, is never pulled in by one; the camera
// blends into and out of it as between the others.
// Its rig is root -> "Pivot" -> "Camera", and the Camera component on that last object is
// camera() (scenes switch it off and on). Made by ChaseCamera::create, which VehicleSceneManager
// calls at its first spawn when the scene has no player camera of its own; the driving scene sets
// the focus and the view. With nothing drawing (Engine::drawsFrames) it casts no rays.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/LiveRef.h"

#include <glm/vec3.hpp>
#include <optional>
#include <string>

namespace pb {

class Camera;
class RigidBody;

class ChaseCamera : public Component {
  public:
    enum class View { Chase = 0, Overhead = 1, CloseRear = 2 };
    static constexpr int kViewCount = 3;

    // Where the camera sits for one view: behind the car's middle, above its origin, and how
    // far above the middle of the screen the car shows, as a share of half the screen's height
    // (the camera looks that much below the car, whatever the screen's shape).
    struct Rig {
        float back = 0.0f;
        float height = 0.0f;
        float lift = 0.0f;
    };

    float distance = 7.0f;        // chase view: behind the target
    float height = 3.2f;          // chase view: above the target's origin
    float lookHeight = 1.0f;      // the point kept in frame, above the target's origin
    float followSharpness = 3.0f; // how fast the camera eases back out after a pull-in (1/s)
    float turnSharpness = 7.0f;   // how fast the heading closes on the car's (1/s)
    float rigSharpness = 3.0f;    // how fast it moves between views and into the raised view (1/s)
    float wallGap = 0.3f;         // kept between the camera and a prop it was pulled in by
    float focusRadius = 14.0f;    // the focus point is framed while the target is this near
    float focusRise = 2.5f;       // extra height with the focus point framed
    float focusSharpness = 2.0f;  // how fast it eases into and out of framing (1/s)
    float reverseStart = 0.6f;    // m/s backwards that bring the raised view in
    float forwardStart = 1.2f;    // m/s forwards that take it away again
    float topPitch = 66.0f;       // overhead view: degrees below the horizon
    float topRange = 2.0f;        // overhead view: from the framed point, in chase distances
    float topFollowSharpness = 4.0f; // overhead view: how fast it closes on the car (1/s)
    float topFocusRise = 0.3f;       // overhead view: extra range with the focus point framed

    void setTarget(GameObject* target);
    GameObject* target() const { return target_.get(); }
    // The point to frame once the target comes near; nullopt for none.
    void setFocus(std::optional<glm::vec3> point) { focus_ = point; }
    const std::optional<glm::vec3>& focus() const { return focus_; }
    // How far the camera has eased into framing the focus: 0 plain following .. 1 framing.
    float focusWeight() const { return focusWeight_; }

    // The view; the camera eases over to a new one.
    void setView(View view) { view_ = view; }
    View view() const { return view_; }
    // Whether the camera treats the car as backing up (the raised view).
    bool lookingBack() const { return lookingBack_; }
    // The rig of a view, driving forwards or backing up.
    Rig rigFor(View view, bool backingUp) const;

    // Jumps straight to the place for the current view and motion.
    void snap();
    Camera* camera() const;

    void onLateFrame() override;

    // Creates the rig (root, pivot, camera) and returns the component on its root.
    static ChaseCamera& create(Engine& engine, const std::string& name = "PlayerCamera");

  private:
    // Moves the camera on by `dt` seconds; `jump` skips every easing.
    void place(float dt, bool jump);
    // The turning views' place and aim (chase, close rear, and the overhead one's way in).
    void placeFollowing(const glm::vec3& carPos, const glm::vec3& ahead, float dt, bool jump);
    void trackMotion(const glm::vec3& carPos, const glm::vec3& ahead, float dt, bool jump);
    // How far the camera has eased into framing the focus, and the horizontal way to it.
    // `gated`: only a point ahead of or beside the car is framed.
    glm::vec3 frameFocus(const glm::vec3& carPos, const glm::vec3& ahead, float ease,
                         bool gated = true);
    // The overhead view's place and aim for the car at `carPos`.
    void placeOverhead(const glm::vec3& carPos, const glm::vec3& ahead, float dt, bool jump);
    // `centre` moved as little as needed to keep the car inside the overhead view's safe box.
    glm::vec3 keepCarInBox(glm::vec3 centre, const glm::vec3& carPos, glm::vec2 half) const;
    // The tangent of half the view's height on the current screen, and the screen's aspect.
    float halfHeightTan(float& aspect) const;
    // Turns the camera so the car's look-at point shows where its view wants it.
    void aim(const glm::vec3& eye, const glm::vec3& carLook, const glm::vec3& toFocus);
    // The share of `offset` from the car's look-at point the camera may use before a prop.
    float clearShare(const glm::vec3& carLook, const glm::vec3& offset) const;
    // How far along the ray from `from` the camera may go before a prop: `length` when clear.
    float clearance(const glm::vec3& from, const glm::vec3& direction, float length) const;
    bool partOfTarget(const GameObject& object) const;
    // Where a prop between the car and the camera lifts the camera to: over the car's tail.
    Rig overPropRig(View view) const;
    // The target's rigid body, kept from the last frame while it lives and is the target's.
    const RigidBody* targetBody();

    static constexpr float kBehindMargin = 1.5f; // metres past the camera a prop behind counts
    LiveRef<GameObject> target_;
    LiveRef<RigidBody> body_;
    std::optional<glm::vec3> focus_;
    Camera* camera_ = nullptr; // set by create()
    View view_ = View::Chase;
    Rig rig_;              // the rig the camera has eased to
    Rig shown_;            // that rig lifted towards the raised view by a prop close behind
    float rise_ = 0.0f;    // how far it is lifted: 0 not .. 1 all the way
    float heading_ = 0.0f; // radians about +Y; 0 faces +Z
    float reach_ = 1.0f;   // share of the rig's offset the camera may use (pulled in below 1)
    float focusWeight_ = 0.0f;
    glm::vec3 lastPos_{0.0f};
    float speedAlong_ = 0.0f; // m/s along the car's heading, smoothed
    bool lookingBack_ = false;
    float topHeading_ = 0.0f;   // the overhead view's fixed heading
    glm::vec3 topCentre_{0.0f}; // the ground point the overhead view is centred on
    float topBlend_ = 0.0f;     // how far the overhead view is in: 0 not .. 1 all the way
};

} // namespace pb
