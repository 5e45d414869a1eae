// Transform: position, rotation and scale of a GameObject relative to its parent, with the world
// values derived through the hierarchy. Owned by its GameObject; never created on its own.
// Every change is counted (poseVersion), so systems that mirror poses, such as the physics
// world, can tell in one comparison whether an object may have moved. The world matrix, its
// inverse and the world rotation are kept once worked out, until the pose next changes: the
// same values, without walking up the hierarchy for every query.
#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace pb {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    const glm::vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        moved();
    }
    const glm::quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const glm::quat& q) {
        localRotation_ = q;
        moved();
    }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalScale(const glm::vec3& s) {
        localScale_ = s;
        moved();
    }

    // Grows whenever the world pose may have changed: a local value of this transform or of
    // any above it was set, or the object changed parents. Equal readings mean it has not moved.
    std::uint64_t poseVersion() const { return poseVersion_; }

    glm::mat4 localMatrix() const;
    glm::mat4 worldMatrix() const;

    glm::vec3 position() const;
    void setPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void setRotation(const glm::quat& world);
    // Both at once: one change for the objects below instead of two.
    void setPositionAndRotation(const glm::vec3& world, const glm::quat& rotation);
    glm::vec3 eulerAngles() const; // world rotation in degrees
    void setEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const; // +Z in world
    glm::vec3 right() const;   // +X in world
    glm::vec3 up() const;      // +Y in world

    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;

    // Turns the object so its forward axis points at `target`, keeping `worldUp` up.
    void lookAt(const glm::vec3& target, const glm::vec3& worldUp = {0.0f, 1.0f, 0.0f});
    // Turns about `axis` in the object's own space by `degrees`.
    void rotateLocal(const glm::vec3& axis, float degrees);
    // Turns about `axis` in world space by `degrees`.
    void rotateWorld(const glm::vec3& axis, float degrees);
    void translate(const glm::vec3& worldDelta) { setPosition(position() + worldDelta); }

    // Moves `current` towards `target` by at most `maxDistance`, never past it.
    static glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target,
                                 float maxDistance);

  private:
    friend class GameObject; // re-parenting moves the subtree

    // Counts a change of this transform and of every one below it.
    void moved();

    const glm::mat4& inverseWorldMatrix() const;

    // The pose version a kept value was worked out at; never a version the pose has had.
    static constexpr std::uint64_t kNotKept = ~std::uint64_t{0};

    GameObject& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    std::uint64_t poseVersion_ = 0;
    mutable std::uint64_t worldMatrixAt_ = kNotKept;
    mutable std::uint64_t inverseAt_ = kNotKept;
    mutable std::uint64_t rotationAt_ = kNotKept;
    mutable glm::mat4 worldMatrix_{1.0f};
    mutable glm::mat4 inverse_{1.0f};
    mutable glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace pb
