/*
 * Keeps a pose relative to the parent and works out world values by walking up the hierarchy when
 * asked. Changes travel the other way: setters write local values and end in moved(), which raises
 * the version counter of the whole subtree. The kept world matrix, inverse and rotation each
 * remember the version they were worked out at, so a mismatch makes the next read rebuild them.
 * World setters first convert their input through the parent's inverse.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace pb {

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

glm::mat4 Transform::localMatrix() const {
    // Acts on a point from right to left: scale, rotate, translate. With scale 2, no rotation and
    // position (5, 0, 0), the point (1, 0, 0) lands at (7, 0, 0).
    return glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
           glm::scale(glm::mat4(1.0f), localScale_);
}

glm::mat4 Transform::worldMatrix() const {
    // Comparing this object's own counter is enough, because a change above has raised it too.
    if (worldMatrixAt_ != poseVersion_) {
        const Transform* p = parent();
        worldMatrix_ = p ? p->worldMatrix() * localMatrix() : localMatrix();
        worldMatrixAt_ = poseVersion_;
    }
    return worldMatrix_;
}

const glm::mat4& Transform::inverseWorldMatrix() const {
    if (inverseAt_ != poseVersion_) {
        inverse_ = glm::inverse(worldMatrix());
        inverseAt_ = poseVersion_;
    }
    return inverse_;
}

glm::vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

// Without the recursion, children would go on serving world values kept from the old parent pose.
void Transform::moved() {
    ++poseVersion_;
    for (GameObject* child : owner_.children())
        child->transform().moved();
}

void Transform::setPosition(const glm::vec3& world) {
    const Transform* p = parent();
    localPosition_ = p ? p->inverseTransformPoint(world) : world;
    moved();
}

void Transform::setPositionAndRotation(const glm::vec3& world, const glm::quat& rotation) {
    const Transform* p = parent();
    if (p) {
        localPosition_ = p->inverseTransformPoint(world);
        // World rotation is parent * local, so the local one is inverse(parent) * world.
        localRotation_ = glm::normalize(glm::inverse(p->rotation()) * rotation);
    } else {
        localPosition_ = world;
        localRotation_ = glm::normalize(rotation);
    }
    moved();
}

glm::quat Transform::rotation() const {
    if (rotationAt_ != poseVersion_) {
        const Transform* p = parent();
        rotation_ = p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
        rotationAt_ = poseVersion_;
    }
    return rotation_;
}

void Transform::setRotation(const glm::quat& world) {
    const Transform* p = parent();
    localRotation_ =
        p ? glm::normalize(glm::inverse(p->rotation()) * world) : glm::normalize(world);
    moved();
}

glm::vec3 Transform::eulerAngles() const {
    return glm::degrees(glm::eulerAngles(rotation()));
}

void Transform::setEulerAngles(const glm::vec3& degrees) {
    setRotation(glm::quat(glm::radians(degrees)));
}

// Multiplies component by component up the chain, so skew from a rotated child under an uneven
// scale does not show.
glm::vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(worldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(inverseWorldMatrix() * glm::vec4(world, 1.0f));
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f)
        return;
    const glm::vec3 f = glm::normalize(dir);
    glm::vec3 up = worldUp;
    // An up vector along the view direction leaves the roll undefined. Looking straight up with
    // the default one falls back to Z.
    if (glm::length(glm::cross(f, up)) < 1e-6f)
        up = glm::abs(f.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
    // quatLookAtLH makes +Z face the direction, the engine's forward axis.
    setRotation(glm::quatLookAtLH(f, up));
}

void Transform::rotateLocal(const glm::vec3& axis, float degrees) {
    // Multiplying on the right turns about the object's own axis; rotateWorld multiplies on the
    // left.
    localRotation_ = glm::normalize(localRotation_ *
                                    glm::angleAxis(glm::radians(degrees), glm::normalize(axis)));
    moved();
}

void Transform::rotateWorld(const glm::vec3& axis, float degrees) {
    setRotation(glm::angleAxis(glm::radians(degrees), glm::normalize(axis)) * rotation());
}

glm::vec3 Transform::moveTowards(const glm::vec3& current, const glm::vec3& target,
                                 float maxDistance) {
    const glm::vec3 delta = target - current;
    const float dist = glm::length(delta);
    // The tiny-distance test also keeps the division below away from zero.
    if (dist <= maxDistance || dist < 1e-9f)
        return target;
    return current + delta / dist * maxDistance;
}

} // namespace pb
