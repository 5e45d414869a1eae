/*
 * Assembles one passenger as a tree of engine objects and wires the parts that move it. The root
 * takes the animator, the handler and the walk cycle, while the shapes hang under a single body
 * node, so the walk cycle can move the body without moving the root. Arms and legs go through a
 * pivot, whose transform is handed to the walk cycle; torso, head and hair are fixed to the body.
 */
#include "content/scenes/PassengerBuilder.h"

#include "content/models/PropFactory.h"
#include "effects/WalkCycle.h"
#include "engine/core/Engine.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "parking/PassengerHandler.h"

namespace pb {
namespace {

using glm::vec3;

// A pivot at `at` with a box hanging below it, `length` long.
Transform& limb(Engine& e, const std::string& name, GameObject& parent, vec3 at, vec3 size,
                glm::vec4 color) {
    GameObject& pivot = e.createObject(name, &parent);
    pivot.transform().setLocalPosition(at);
    // The box centre sits half its height below the pivot, so turning the pivot swings the limb
    // from its top end. A 0.84 leg is centred at -0.42 and reaches from the joint down to -0.84.
    PropFactory::solid(e, "Mesh", &pivot, MeshFactory::box(), {0, -size.y * 0.5f, 0}, size, color);
    return pivot.transform();
}

} // namespace

GameObject& PassengerBuilder::figure(Engine& engine, GameObject& parent, vec3 at, const Look& look,
                                     float speed) {
    Engine& e = engine;
    GameObject& root = e.createObject("Passenger", &parent);
    root.transform().setLocalPosition(at);
    root.addComponent<Animator>().setBool("Walk", false);
    root.addComponent<PassengerHandler>().speed = speed;
    auto& walk = root.addComponent<WalkCycle>();

    GameObject& body = e.createObject("Body", &root);
    body.transform().setLocalPosition({0, 0.0f, 0});
    walk.body = &body.transform();
    // Joint heights above the feet. The 0.84 legs end 0.02 above the ground, and the torso spans
    // 0.84 to 1.46, so it covers both the hips and the shoulders.
    const float hip = 0.86f, shoulder = 1.42f;
    walk.limbs.push_back(
        {&limb(e, "LegL", body, {-0.11f, hip, 0}, {0.16f, 0.84f, 0.2f}, look.trousers), 1.0f});
    walk.limbs.push_back(
        {&limb(e, "LegR", body, {0.11f, hip, 0}, {0.16f, 0.84f, 0.2f}, look.trousers), -1.0f});
    PropFactory::solid(e, "Torso", &body, MeshFactory::box(), {0, 1.15f, 0}, {0.44f, 0.62f, 0.26f},
                       look.shirt);
    // The arms take the opposite sign to the leg on their own side, which pairs left arm with
    // right leg as in a human walk.
    walk.limbs.push_back(
        {&limb(e, "ArmL", body, {-0.3f, shoulder, 0}, {0.13f, 0.6f, 0.15f}, look.shirt), -1.0f});
    walk.limbs.push_back(
        {&limb(e, "ArmR", body, {0.3f, shoulder, 0}, {0.13f, 0.6f, 0.15f}, look.shirt), 1.0f});
    PropFactory::solid(e, "Head", &body, MeshFactory::sphere(6, 10), {0, 1.66f, 0},
                       {0.27f, 0.3f, 0.27f}, look.skin);
    PropFactory::solid(e, "Hair", &body, MeshFactory::sphere(4, 8), {0, 1.75f, -0.02f},
                       {0.28f, 0.16f, 0.28f}, {0.22f, 0.14f, 0.08f, 1});
    return root;
}

} // namespace pb
