#include "app/SceneRegistry.h"

#include "content/DrivingSceneBuilder.h"
#include "content/LevelSelectionSceneBuilder.h"
#include "content/MainMenuSceneBuilder.h"
#include "engine/core/Engine.h"
#include "services/SaveNotice.h"

namespace pb {

bool SceneRegistry::registerAll(Engine& engine, const std::string& dataDir, AdService* ads,
                                std::ostream& err) {
    engine.scenes().registerScene("Empty", [](Engine&) {});
    // The game needs all three: a refused content file stops it before any scene opens.
    const bool loaded = DrivingSceneBuilder::registerScene(engine, dataDir, ads, err) &&
                        LevelSelectionSceneBuilder::registerScene(engine, dataDir, ads, err) &&
                        MainMenuSceneBuilder::registerScene(engine, dataDir, ads, err);
    // Every scene shows when progress cannot be saved; the scene builders need not know.
    for (const auto& name : engine.scenes().sceneNames()) {
        SceneManager::Builder inner = engine.scenes().builder(name);
        engine.scenes().registerScene(name, [inner](Engine& e) {
            inner(e);
            SaveNotice::create(e);
        });
    }
    return loaded;
}

std::string SceneRegistry::startScene() {
    return MainMenuSceneBuilder::kSceneName;
}

} // namespace pb
