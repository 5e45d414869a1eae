#include "platform/vehicle/ChaseCamera.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace pb {
namespace {

constexpr float kClosest = 0.5f; // the camera is never pulled nearer the look-at point than this
constexpr int kMaxSkips = 8;     // colliders of the car itself a ray may pass through

} // namespace

void ChaseCamera::setTarget(GameObject* target) {
    target_.reset(target);
    snap();
}

Camera* ChaseCamera::camera() const {
    return camera_;
}

void ChaseCamera::snap() {
    place(1.0f, 1.0f);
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
    PhysicsWorld* world = engine().physics();
    if (!world || length <= 0.0f)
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

void ChaseCamera::place(float follow, float framing) {
    GameObject* t = target_.get();
    if (!t)
        return;
    const Transform& tt = t->transform();
    const glm::vec3 carPos = tt.position();
    glm::vec3 ahead = tt.forward();
    ahead.y = 0.0f;
    ahead = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : glm::vec3(0, 0, 1);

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
        framed *= std::clamp((ahead01 + 0.3f) * 2.5f, 0.0f, 1.0f);
    }
    focusWeight_ += (framed - focusWeight_) * framing;

    // The camera rises and looks half way to the focus point, but never at a point so far
    // behind the car that it would pass under the camera.
    const glm::vec3 carLook = carPos + glm::vec3(0, lookHeight, 0);
    glm::vec3 shift = toFocus * 0.5f;
    const float towardsCamera = -glm::dot(shift, ahead);
    if (towardsCamera > 0.35f * distance)
        shift += ahead * (towardsCamera - 0.35f * distance);
    const glm::vec3 look = carLook + shift * focusWeight_;
    const glm::vec3 want =
        carPos - ahead * distance + glm::vec3(0, height + focusRise * focusWeight_, 0);

    Transform& own = transform();
    glm::vec3 at = own.position() + (want - own.position()) * follow;
    // Pulled in along the ray from the car to just before the first prop in the way; easing
    // back out follows from the next frames starting at the pulled-in place.
    const glm::vec3 offset = at - carLook;
    const float length = glm::length(offset);
    if (length > kClosest) {
        const glm::vec3 dir = offset / length;
        const float free = clearance(carLook, dir, length + wallGap) - wallGap;
        if (free < length)
            at = carLook + dir * std::max(free, kClosest);
    }
    own.setPosition(at);
    own.lookAt(look);
}

void ChaseCamera::onLateFrame() {
    const float dt = engine().time().deltaTime();
    place(1.0f - std::exp(-followSharpness * dt), 1.0f - std::exp(-focusSharpness * dt));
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
