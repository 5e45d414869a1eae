// SceneRegistry: registers every scene the game can load with the engine and names the scene a
// run starts in. Called by App once per run.
#pragma once

#include <string>

namespace pb {

class Engine;

class SceneRegistry {
  public:
    static void registerAll(Engine& engine);
    static std::string startScene();
};

} // namespace pb
