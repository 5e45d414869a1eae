// SceneRegistry: registers every scene the game can load with the engine and names the scene a
// run starts in. Every scene gets a SaveNotice on top of what its builder makes (an after-build
// hook). Called by App once per run, with the content it has read and the app's ad service.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

namespace pb {

class AdService;
class Engine;
struct GameContent;

class SceneRegistry {
  public:
    // The scenes over `content`; without content (its files were refused) only the empty
    // scene, and false.
    static bool registerAll(Engine& engine, std::shared_ptr<const GameContent> content,
                            AdService* ads);
    // The same over the content of `dataDir`, read here; a refusal is reported on `err`.
    static bool registerAll(Engine& engine, const std::string& dataDir, AdService* ads,
                            std::ostream& err);
    static std::string startScene();
};

} // namespace pb
