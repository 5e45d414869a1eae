// PropFactory: the low-poly props of the driving scene, each made of built-in shapes: textured
// ground pieces, cones, barriers and parked cars (solid, so the player's car bumps into them),
// trees, street lamps and buildings. Used by DrivingSceneBuilder and LevelBuilder.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

namespace pb {

class Engine;
class GameObject;
class Light;
class Mesh;
class MeshRenderer;

class PropFactory {
  public:
    static glm::quat yaw(float degrees);

    // An object under `parent` (a root when null) drawing `mesh` scaled to `scale` at `pos`.
    static MeshRenderer& solid(Engine& e, const std::string& name, GameObject* parent,
                               std::shared_ptr<const Mesh> mesh, glm::vec3 pos, glm::vec3 scale,
                               glm::vec4 color, const std::string& texture = "",
                               glm::vec2 tiling = glm::vec2(1.0f));
    // A flat textured piece of ground (a plane a little above y = 0 to sit on top of others).
    static MeshRenderer& ground(Engine& e, const std::string& name, GameObject* parent,
                                glm::vec2 at, glm::vec2 size, float heading, float lift,
                                glm::vec4 color, const std::string& texture, glm::vec2 tiling);
    // A marked bay outline of `width` x `length`, open end behind `heading`.
    static MeshRenderer& bayMarking(Engine& e, GameObject* parent, glm::vec2 at, float heading,
                                    float width, float length, glm::vec4 color);

    static GameObject& cone(Engine& e, GameObject* parent, glm::vec2 at);
    static GameObject& barrier(Engine& e, GameObject* parent, glm::vec2 at, float heading);
    static GameObject& parkedCar(Engine& e, GameObject* parent, glm::vec2 at, float heading,
                                 glm::vec4 paint);
    static GameObject& tree(Engine& e, GameObject* parent, glm::vec2 at, float size);
    // A street lamp; its light is returned so the scene can switch it on at night.
    static Light& lamp(Engine& e, GameObject* parent, glm::vec2 at, float heading);
    static GameObject& building(Engine& e, GameObject* parent, glm::vec2 at, glm::vec3 size,
                                glm::vec4 color);
};

} // namespace pb
