// GarageStageBuilder: the garage's showroom in the main menu: a dark floor, back walls with
// light strips, a turntable the cars stand on, the stage lights (a key light with shadows and
// coloured rim lights) and the camera on its pivot, which the player turns by dragging, with
// the post-processing the quality setting switches. Used by MainMenuSceneBuilder.
#pragma once

namespace pb {

class Engine;
class GameObject;

class GarageStageBuilder {
  public:
    struct Stage {
        GameObject* turntable = nullptr;   // parent of the car models, top at y = 0
        GameObject* cameraPivot = nullptr; // "CameraPivot", the camera's parent
    };
    static Stage build(Engine& engine);
};

} // namespace pb
