// PropFactory: the low-poly props of the driving scene, each made of built-in shapes: textured
// ground pieces, cones, barriers and parked cars (solid, so the player's car bumps into them),
// walls, kerbs (bevelled, so a car at a crawl rolls over them) and ramps, trees, street lamps,
// posts and buildings; cones, trees, lamp poles and posts are round and barriers cut at their
// ends, all of them slippery, so a car that clips one is turned past it (cones and lamps take their
// sizes from shape structs). Used by DrivingSceneBuilder, LevelBuilder, the level selection's
// backdrop and the garage's showroom.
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
struct Mesh;
class MeshRenderer;

class PropFactory {
  public:
    // The sizes of a traffic cone; the defaults are the cone of the driving levels.
    struct ConeShape {
        float bodyLift = 0.37f;
        float bodyHeight = 0.66f;
        float bodyWidth = 0.3f;
        float bandLift = 0.42f;
        float bandWidth = 0.32f;
        bool collides = true;
    };
    // The sizes and light of a street lamp; the defaults are the lamp of the driving scene.
    struct LampShape {
        float height = 6.0f; // where the head sits
        float poleWidth = 0.18f;
        float reach = 0.5f; // how far the head's centre sticks out along the heading
        float headLength = 1.3f;
        float intensity = 2.2f;
        float range = 18.0f;
    };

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
    static GameObject& cone(Engine& e, GameObject* parent, glm::vec2 at, const ConeShape& shape);
    static GameObject& barrier(Engine& e, GameObject* parent, glm::vec2 at, float heading);
    // A car without a collider, on the same shaped meshes as the player's cars; `trim` adds
    // hub caps and glowing head and tail lamps for a car seen up close.
    static GameObject& car(Engine& e, const std::string& name, GameObject* parent, glm::vec2 at,
                           float heading, glm::vec4 paint, bool trim = false);
    // A car standing in its marked bay, solid to the player's car.
    static GameObject& parkedCar(Engine& e, GameObject* parent, glm::vec2 at, float heading,
                                 glm::vec4 paint);
    // A solid concrete wall `size` (across, along `heading`) on the ground, `height` tall.
    static GameObject& wall(Engine& e, GameObject* parent, glm::vec2 at, float heading,
                            glm::vec2 size, float height);
    // A low solid kerb strip, as the lot's own kerbs look.
    static GameObject& kerb(Engine& e, GameObject* parent, glm::vec2 at, float heading,
                            glm::vec2 size, float height);
    // A kerb at the lot's border: drawn as the others, but a hard stop, since past it the
    // world is decoration and its ground ends.
    static GameObject& borderKerb(Engine& e, GameObject* parent, glm::vec2 at, float heading,
                                  glm::vec2 size, float height);
    // A slope that rises along `heading` from the ground to `height` over its length and ends
    // in a sheer drop, for jumps in the free-driving area.
    static GameObject& ramp(Engine& e, GameObject* parent, glm::vec2 at, float heading,
                            glm::vec2 size, float height);
    static GameObject& tree(Engine& e, GameObject* parent, glm::vec2 at, float size);
    // A solid round post centred on `pos`, `width` thick and `height` tall (a gate's posts):
    // slippery, so a car that clips one is turned past it.
    static MeshRenderer& post(Engine& e, const std::string& name, GameObject* parent, glm::vec3 pos,
                              float width, float height, glm::vec4 color,
                              const std::string& texture = "", glm::vec2 tiling = glm::vec2(1.0f));
    // A street lamp; its light is returned so the scene can switch it on at night.
    static Light& lamp(Engine& e, GameObject* parent, glm::vec2 at, float heading);
    static Light& lamp(Engine& e, GameObject* parent, glm::vec2 at, float heading,
                       const LampShape& shape);
    static GameObject& building(Engine& e, GameObject* parent, glm::vec2 at, glm::vec3 size,
                                glm::vec4 color);
};

} // namespace pb
