#include "platform/vehicle/ChaseCamera.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace pb {

void ChaseCamera::setTarget(GameObject* target) {
    target_.reset(target);
    snap();
}

Camera* ChaseCamera::camera() const {
    GameObject* pivot = gameObject().child(0);
    GameObject* cam = pivot ? pivot->child(0) : nullptr;
    return cam ? cam->getComponent<Camera>() : nullptr;
}

void ChaseCamera::snap() {
    place(1.0f);
}

void ChaseCamera::place(float blend) {
    GameObject* t = target_.get();
    if (!t)
        return;
    const Transform& tt = t->transform();
    glm::vec3 back = tt.forward();
    back.y = 0.0f;
    back = glm::length(back) > 1e-4f ? glm::normalize(back) : glm::vec3(0, 0, 1);
    const glm::vec3 want = tt.position() - back * distance + glm::vec3(0, height, 0);
    Transform& own = transform();
    own.setPosition(own.position() + (want - own.position()) * blend);
    own.lookAt(tt.position() + glm::vec3(0, lookHeight, 0));
}

void ChaseCamera::onLateFrame() {
    const float dt = engine().time().deltaTime();
    place(1.0f - std::exp(-followSharpness * dt));
}

ChaseCamera& ChaseCamera::create(Engine& engine, const std::string& name) {
    ChaseCamera* chase = nullptr;
    engine.build([&] {
        GameObject& root = engine.createObject(name);
        chase = &root.addComponent<ChaseCamera>();
        GameObject& pivot = engine.createObject("Pivot", &root);
        GameObject& cam = engine.createObject("Camera", &pivot);
        auto& camera = cam.addComponent<Camera>();
        camera.fieldOfView = 55.0f;
        camera.farPlane = 800.0f;
    });
    return *chase;
}

} // namespace pb
