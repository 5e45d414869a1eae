#include "platform/vehicle/ChaseCamera.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

namespace pb {
namespace {

constexpr float kClosest = 0.5f; // the camera is never pulled nearer the look-at point than this
constexpr int kMaxSkips = 8;     // colliders of the car itself a ray may pass through
constexpr float kPi = 3.14159265f;
// Framing the bay moves the car at most this far off the middle of the view, as shares of half
// the screen: it stays between the steering controls and the pedals and below the countdown.
constexpr float kMostAcross = 0.3f;
constexpr float kMostLift = 0.35f;
constexpr float kSteepest = 86.0f; // degrees below the horizon; straight down has no heading
constexpr float kTeleport = 12.0f; // a car that moved this far in one frame was put back

float wrapAngle(float a) {
    while (a > kPi)
        a -= 2.0f * kPi;
    while (a < -kPi)
        a += 2.0f * kPi;
    return a;
}

float headingOf(const glm::vec3& v) {
    return std::atan2(v.x, v.z);
}

glm::vec3 flatAhead(float heading) {
    return {std::sin(heading), 0.0f, std::cos(heading)};
}

// The share of the way a value eased at `sharpness` closes in `dt` seconds.
float ease(float sharpness, float dt) {
    return 1.0f - std::exp(-sharpness * dt);
}

} // namespace

void ChaseCamera::setTarget(GameObject* target) {
    target_.reset(target);
    lookingBack_ = false;
    speedAlong_ = 0.0f;
    if (target) {
        const glm::vec3 f = target->transform().forward();
        topHeading_ = std::abs(f.x) + std::abs(f.z) > 1e-4f ? headingOf(f) : 0.0f;
    }
    snap();
}

Camera* ChaseCamera::camera() const {
    return camera_;
}

void ChaseCamera::snap() {
    place(0.0f, true);
}

ChaseCamera::Rig ChaseCamera::rigFor(View view, bool backingUp) const {
    // The other views scale with the chase distance, which follows the car's size.
    const float d = distance;
    if (backingUp) {
        // Risen over the car's tail, still behind it: the car above the middle of the screen
        // (its nose clear of the level's title), the ground behind it below, and no wall
        // between the camera and the car. The chase view stays a look over the car's back at
        // about 45 degrees, not a view from overhead, so it still reads as the chase camera.
        switch (view) {
        case View::Overhead:
            return {0.45f * d, 2.1f * d, 0.18f};
        case View::CloseRear:
            return {0.4f * d, 1.2f * d, 0.18f};
        case View::Chase:
            break;
        }
        return {0.9f * d, 1.1f * d, 0.18f};
    }
    switch (view) {
    case View::Overhead:
        return {0.9f * d, 1.7f * d, 0.1f};
    case View::CloseRear:
        return {0.8f * d, 0.8f * height, 0.25f};
    case View::Chase:
        break;
    }
    return {distance, height, 0.12f};
}

ChaseCamera::Rig ChaseCamera::overPropRig(View view) const {
    // A prop right behind the car: straight over its tail, high enough to see past the prop.
    if (view == View::Chase)
        return {0.45f * distance, 1.6f * distance, 0.18f};
    return rigFor(view, true);
}

bool ChaseCamera::partOfTarget(const GameObject& object) const {
    const GameObject* t = target_.get();
    for (const GameObject* o = &object; o; o = o->parent())
        if (o == t)
            return true;
    return false;
}

float ChaseCamera::clearance(const glm::vec3& from, const glm::vec3& direction,
                             float length) const {
    // Nobody sees the camera when nothing draws: its place matters to no one, so the rays
    // that keep it clear of props are not cast.
    PhysicsWorld* world = engine().physics();
    if (!world || length <= 0.0f || !engine().drawsFrames())
        return length;
    float travelled = 0.0f;
    for (int i = 0; i < kMaxSkips && travelled < length; ++i) {
        const auto hit =
            world->raycast(from + direction * travelled, direction, length - travelled);
        if (!hit)
            return length;
        if (!hit->collider || !partOfTarget(hit->collider->gameObject()))
            return travelled + hit->distance;
        travelled += hit->distance + 0.05f; // through the car's own body, and on
    }
    return length;
}

const RigidBody* ChaseCamera::targetBody() {
    const GameObject* t = target_.get();
    if (!t)
        return nullptr;
    if (const RigidBody* kept = body_.get(); kept && &kept->gameObject() == t)
        return kept;
    RigidBody* found = t->getComponent<RigidBody>();
    body_.reset(found);
    return found;
}

// Whether the car backs up, from its speed along its heading: the raised view comes in once it
// rolls backwards and goes only once it rolls forwards, so a stop or a gear change keeps it.
void ChaseCamera::trackMotion(const glm::vec3& carPos, const glm::vec3& ahead, float dt,
                              bool jump) {
    const RigidBody* body = targetBody();
    const glm::vec3 step = carPos - lastPos_;
    lastPos_ = carPos;
    if (jump || dt <= 1e-5f)
        return;
    const glm::vec3 velocity = body ? body->velocity() : step / dt;
    speedAlong_ += (glm::dot(velocity, ahead) - speedAlong_) * ease(10.0f, dt);
    if (speedAlong_ < -reverseStart)
        lookingBack_ = true;
    else if (speedAlong_ > forwardStart)
        lookingBack_ = false;
}

glm::vec3 ChaseCamera::frameFocus(const glm::vec3& carPos, const glm::vec3& ahead, float ease01,
                                  bool gated) {
    // Framing the focus point: full well inside the radius, none outside it.
    float framed = 0.0f;
    glm::vec3 toFocus(0.0f);
    if (focus_) {
        toFocus = *focus_ - carPos;
        toFocus.y = 0.0f;
        const float away = glm::length(toFocus);
        framed = std::clamp((focusRadius - away) / (0.25f * focusRadius), 0.0f, 1.0f);
        // Only a point ahead or beside is framed: once the car has passed it, or backs towards
        // it, the view stays plainly behind the car instead of swinging round.
        const float ahead01 = away > 1e-3f ? glm::dot(toFocus / away, ahead) : 1.0f;
        if (gated)
            framed *= std::clamp((ahead01 + 0.3f) * 2.5f, 0.0f, 1.0f);
    }
    focusWeight_ += (framed - focusWeight_) * ease01;
    return toFocus;
}

float ChaseCamera::halfHeightTan(float& aspect) const {
    const glm::vec2 screen = engine().ui().screenSize();
    aspect = screen.x > 0.0f && screen.y > 0.0f ? screen.x / screen.y : 16.0f / 9.0f;
    const float scale = camera_ ? camera_->projectionMatrix(aspect)[1][1] : 1.0f;
    return scale > 1e-4f ? 1.0f / scale : 1.0f;
}

void ChaseCamera::aim(const glm::vec3& eye, const glm::vec3& carLook, const glm::vec3& toFocus) {
    const glm::vec3 toCar = carLook - eye;
    if (glm::length(toCar) < 1e-4f)
        return;
    const glm::vec3 d = glm::normalize(toCar);
    float aspect = 1.0f;
    const float tanHalf = halfHeightTan(aspect);
    // Angles off the middle of the view that put the car this far up or across the screen.
    const auto up = [&](float share) { return glm::degrees(std::atan(share * tanHalf)); };
    const float across = glm::degrees(std::atan(kMostAcross * tanHalf * aspect));
    // Pulled in close, the car looms larger: it goes higher up the screen, clear of the controls.
    const float lift = up(std::min(shown_.lift + 0.25f * (1.0f - reach_), kMostLift));
    const float carBelow = glm::degrees(std::asin(std::clamp(-d.y, -1.0f, 1.0f)));
    float yaw = headingOf(d);
    float below = carBelow + lift;
    if (focusWeight_ > 0.0f && glm::length(toFocus) > 1e-3f) {
        // Half way to the focus point, as far as the car may move off the middle.
        const glm::vec3 m = glm::normalize(carLook + toFocus * 0.5f - eye);
        const float turn = glm::degrees(wrapAngle(headingOf(m) - yaw));
        const float tilt = glm::degrees(std::asin(std::clamp(-m.y, -1.0f, 1.0f))) - carBelow;
        yaw += glm::radians(std::clamp(turn, -across, across) * focusWeight_);
        below += std::clamp(tilt - lift, -lift, up(kMostLift) - lift) * focusWeight_;
    }
    below = glm::radians(std::min(below, kSteepest));
    const glm::vec3 dir = flatAhead(yaw) * std::cos(below) - glm::vec3(0, std::sin(below), 0);
    transform().lookAt(eye + dir);
}

void ChaseCamera::place(float dt, bool jump) {
    GameObject* t = target_.get();
    if (!t)
        return;
    const Transform& tt = t->transform();
    const glm::vec3 carPos = tt.position();
    glm::vec3 ahead = tt.forward();
    ahead.y = 0.0f;
    ahead = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : glm::vec3(0, 0, 1);
    jump = jump || glm::length(carPos - lastPos_) >= kTeleport;
    trackMotion(carPos, ahead, dt, jump);

    const float turnEase = jump ? 1.0f : ease(turnSharpness, dt);
    heading_ = wrapAngle(heading_ + wrapAngle(headingOf(ahead) - heading_) * turnEase);

    // The overhead view is placed on its own and blended in or out while the view changes;
    // once it is all the way in, nothing of the turning views is left in it.
    const float wantTop = view_ == View::Overhead ? 1.0f : 0.0f;
    const bool topWasOut = topBlend_ <= 0.0f;
    topBlend_ = jump ? wantTop : topBlend_ + (wantTop - topBlend_) * ease(rigSharpness, dt);
    if (std::abs(topBlend_ - wantTop) < 1e-3f)
        topBlend_ = wantTop;
    if (topBlend_ < 1.0f)
        placeFollowing(carPos, ahead, dt, jump);
    if (topBlend_ <= 0.0f)
        return;
    const glm::vec3 fromEye = transform().position();
    const glm::quat fromTurn = transform().rotation();
    placeOverhead(carPos, ahead, dt, jump || topWasOut);
    if (topBlend_ < 1.0f)
        transform().setPositionAndRotation(glm::mix(fromEye, transform().position(), topBlend_),
                                           glm::slerp(fromTurn, transform().rotation(), topBlend_));
}

void ChaseCamera::placeFollowing(const glm::vec3& carPos, const glm::vec3& ahead, float dt,
                                 bool jump) {
    const glm::vec3 behind = -flatAhead(heading_);
    const Rig want = rigFor(view_, lookingBack_);
    const float rigEase = jump ? 1.0f : ease(rigSharpness, dt);
    rig_.back += (want.back - rig_.back) * rigEase;
    rig_.height += (want.height - rig_.height) * rigEase;
    rig_.lift += (want.lift - rig_.lift) * rigEase;

    const glm::vec3 toFocus = frameFocus(carPos, ahead, jump ? 1.0f : ease(focusSharpness, dt));
    const glm::vec3 carLook = carPos + glm::vec3(0, lookHeight, 0);
    const auto offsetFor = [&](const Rig& r) {
        return carPos + behind * r.back + glm::vec3(0, r.height + focusRise * focusWeight_, 0) -
               carLook;
    };

    // A prop between the car and the camera's place (a wall it starts against, a parked car)
    // lifts the camera high over the car's tail (higher than the backing-up view), so the car is
    // seen from above rather than from just behind its bumper or over the top of the prop; once the
    // way is clear it comes down again as slowly as it eases out.
    // A prop standing behind the car within the camera's reach (plus a margin, as the rise
    // takes a moment) counts too, even where the camera would look over its top: the camera
    // would otherwise end up on its far side.
    const float behindReach = rig_.back + wallGap + kBehindMargin;
    const bool propBehind = clearance(carLook, behind, behindReach) < behindReach;
    const float blocked = propBehind || clearShare(carLook, offsetFor(rig_)) < 0.98f ? 1.0f : 0.0f;
    if (jump)
        rise_ = blocked;
    else
        rise_ += (blocked - rise_) * ease(blocked > rise_ ? 8.0f : followSharpness, dt);
    const Rig raised = overPropRig(view_);
    shown_.back = rig_.back + (raised.back - rig_.back) * rise_;
    shown_.height = rig_.height + (raised.height - rig_.height) * rise_;
    shown_.lift = rig_.lift + (raised.lift - rig_.lift) * rise_;

    // Pulled in along the ray from the car to just before the first prop in the way, at once;
    // easing back out once the way is clear.
    const glm::vec3 offset = offsetFor(shown_);
    const float allowed = clearShare(carLook, offset);
    if (jump || allowed < reach_)
        reach_ = allowed;
    else
        reach_ += (allowed - reach_) * ease(followSharpness, dt);
    const glm::vec3 eye = carLook + offset * reach_;
    transform().setPosition(eye);
    aim(eye, carLook, toFocus);
}

glm::vec3 ChaseCamera::keepCarInBox(glm::vec3 centre, const glm::vec3& carPos,
                                    glm::vec2 half) const {
    // The box, as shares of the ground seen either side of the middle: across, clear of the
    // steering controls and the pedals; up the screen, from a little below the middle to under
    // the countdown.
    constexpr float kAcross = 0.3f, kBelow = 0.1f, kAbove = 0.45f;
    const glm::vec3 up = flatAhead(topHeading_);
    const glm::vec3 right{-up.z, 0.0f, up.x};
    glm::vec3 off = carPos - centre;
    off.y = 0.0f;
    const float a = glm::dot(off, right), u = glm::dot(off, up);
    const float ca = std::clamp(a, -kAcross * half.x, kAcross * half.x);
    const float cu = std::clamp(u, -kBelow * half.y, kAbove * half.y);
    return centre + right * (a - ca) + up * (u - cu);
}

void ChaseCamera::placeOverhead(const glm::vec3& carPos, const glm::vec3& ahead, float dt,
                                bool jump) {
    const glm::vec3 toFocus =
        frameFocus(carPos, ahead, jump ? 1.0f : ease(focusSharpness, dt), false);
    const float range = topRange * distance * (1.0f + topFocusRise * focusWeight_);
    const float pitch = glm::radians(std::clamp(topPitch, 10.0f, kSteepest));
    float aspect = 1.0f;
    const float tanHalf = halfHeightTan(aspect);
    // The ground seen either side of the middle, across and up the screen (near enough).
    const glm::vec2 half{range * tanHalf * aspect, range * tanHalf / std::sin(pitch)};
    const glm::vec3 up = flatAhead(topHeading_);

    // The car a little above the middle, and with the focus point near, half way over to it.
    glm::vec3 want = carPos - up * (0.15f * half.y) + toFocus * (0.5f * focusWeight_);
    want.y = carPos.y;
    want = keepCarInBox(want, carPos, half);
    if (jump)
        topCentre_ = want;
    else
        topCentre_ += (want - topCentre_) * ease(topFollowSharpness, dt);
    topCentre_ = keepCarInBox(topCentre_, carPos, half); // the lag never takes the car out
    topCentre_.y = carPos.y;

    const glm::vec3 dir = up * std::cos(pitch) - glm::vec3(0, std::sin(pitch), 0);
    const glm::vec3 look = topCentre_ + glm::vec3(0, lookHeight, 0);
    // Nothing is pulled in for props: from this high a lamp or a wall is seldom in the way, and
    // a camera dropped onto the roof of the car for a lamp head was far worse than the lamp.
    const glm::vec3 eye = look - dir * range;
    transform().setPosition(eye);
    transform().lookAt(eye + dir);
}

float ChaseCamera::clearShare(const glm::vec3& carLook, const glm::vec3& offset) const {
    const float length = glm::length(offset);
    if (length <= kClosest)
        return 1.0f;
    const glm::vec3 dir = offset / length;
    const float free = clearance(carLook, dir, length + wallGap) - wallGap;
    return std::clamp(std::max(free, kClosest) / length, 0.0f, 1.0f);
}

void ChaseCamera::onLateFrame() {
    place(engine().time().deltaTime(), false);
}

ChaseCamera& ChaseCamera::create(Engine& engine, const std::string& name) {
    ChaseCamera* chase = nullptr;
    engine.build([&] {
        GameObject& root = engine.createObject(name);
        chase = &root.addComponent<ChaseCamera>();
        GameObject& pivot = engine.createObject("Pivot", &root);
        GameObject& cam = engine.createObject("Camera", &pivot);
        auto& camera = cam.addComponent<Camera>();
        chase->camera_ = &camera;
        camera.fieldOfView = 55.0f;
        // A phone held upright still sees the lane either side of the car.
        camera.minHorizontalFieldOfView = 70.0f;
        camera.farPlane = 800.0f;
    });
    return *chase;
}

} // namespace pb
