#include "app/SceneRegistry.h"

#include "content/data/GameContentLoader.h"
#include "content/scenes/DrivingSceneBuilder.h"
#include "content/scenes/LevelSelectionSceneBuilder.h"
#include "content/scenes/MainMenuSceneBuilder.h"
#include "engine/core/Engine.h"
#include "platform/LinkToast.h"
#include "services/SaveNotice.h"

namespace pb {

bool SceneRegistry::registerAll(Engine& engine, const std::string& dataDir, AdService* ads,
                                std::ostream& err) {
    engine.scenes().registerScene("Empty", [](Engine&) {});
    // The game needs every content file: a refused one stops it before any scene opens. The
    // files are read once and shared by the scenes.
    const auto content = GameContentLoader::load(engine, dataDir, err);
    if (content) {
        DrivingSceneBuilder::registerScene(engine, content, ads);
        LevelSelectionSceneBuilder::registerScene(engine, *content, ads);
        MainMenuSceneBuilder::registerScene(engine, content, ads);
    }
    const bool loaded = content != nullptr;
    // Every scene shows when progress cannot be saved; the scene builders need not know.
    engine.scenes().addAfterBuild([](const std::string&, Engine& e) {
        SaveNotice::create(e);
        LinkToast::create(e);
    });
    return loaded;
}

std::string SceneRegistry::startScene() {
    return MainMenuSceneBuilder::kSceneName;
}

} // namespace pb
