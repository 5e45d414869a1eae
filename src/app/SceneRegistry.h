// SceneRegistry: registers every scene the game can load with the engine and names the scene a
// run starts in. Every scene gets a SaveNotice on top of what its builder makes (an after-build
// hook). Called by App once per run, with the content folder and the app's ad service.
#pragma once

#include <iosfwd>
#include <string>

namespace pb {

class AdService;
class Engine;

class SceneRegistry {
  public:
    // Scenes whose content files are bad are left out, with a message on `err`; false then.
    static bool registerAll(Engine& engine, const std::string& dataDir, AdService* ads,
                            std::ostream& err);
    static std::string startScene();
};

} // namespace pb
