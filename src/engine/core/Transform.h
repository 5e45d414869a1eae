// Transform: position, rotation and scale of a GameObject relative to its parent, with the world
// values derived through the hierarchy. Owned by its GameObject; never created on its own.
#pragma once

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

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    glm::mat4 localMatrix() const;
    glm::mat4 worldMatrix() const;

    glm::vec3 position() const;
    void setPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void setRotation(const glm::quat& world);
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
    GameObject& owner_;
};

} // namespace pb
