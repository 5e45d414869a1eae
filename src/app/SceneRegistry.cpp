#include "app/SceneRegistry.h"

#include "content/data/GameContentLoader.h"
#include "content/scenes/DrivingSceneBuilder.h"
#include "content/scenes/LevelSelectionSceneBuilder.h"
#include "content/scenes/MainMenuSceneBuilder.h"
#include "engine/core/Engine.h"
#include "platform/LinkToast.h"
#include "services/SaveNotice.h"

namespace pb {

bool SceneRegistry::registerAll(Engine& engine, std::shared_ptr<const GameContent> content,
                                AdService* ads) {
    engine.scenes().registerScene("Empty", [](Engine&) {});
    // The game needs every content file: a refused one stops it before any scene opens. The
    // files are read once and shared by the scenes.
    if (content) {
        DrivingSceneBuilder::registerScene(engine, content, ads);
        LevelSelectionSceneBuilder::registerScene(engine, *content, ads);
        MainMenuSceneBuilder::registerScene(engine, content, ads);
    }
    // Every scene shows when progress cannot be saved; the scene builders need not know.
    engine.scenes().addAfterBuild([](const std::string&, Engine& e) {
        SaveNotice::create(e);
        LinkToast::create(e);
    });
    return content != nullptr;
}

bool SceneRegistry::registerAll(Engine& engine, const std::string& dataDir, AdService* ads,
                                std::ostream& err) {
    return registerAll(engine, GameContentLoader::load(engine, dataDir, err), ads);
}

std::string SceneRegistry::startScene() {
    return MainMenuSceneBuilder::kSceneName;
}

} // namespace pb
