// LevelSelectionFixture: the level selection scene as the content builds it, with small grids
// (six day and six night levels unless a test asks for others), the ad controller on a
// scriptable fake, and empty "GamePlay" and "MainMenu" scenes to leave to. Buttons are pressed
// through their real click handlers, found by their path of object names.
#pragma once

#include "content/scenes/LevelSelectionSceneBuilder.h"
#include "engine/ui/UiButton.h"
#include "levelselect/LevelSelectionManager.h"
#include "profile/GameConstants.h"
#include "services/AdsManager.h"
#include "services/AudioManager.h"
#include "support/EngineFixture.h"
#include "support/FakeAdService.h"
#include "support/UiPath.h"

#include <string>

namespace pb::test {

// The paths of the level buttons of the day and the night grid.
inline std::string dayLevel(int n) {
    return "LevelSelectionPanel/GridCard/Viewport/LevelsParent/Level" + std::to_string(n);
}
inline std::string nightLevel(int n) {
    return "LevelSelectionNightPanel/GridCard/Viewport/LevelsParent/Level" + std::to_string(n);
}

class LevelSelectionFixture : public EngineFixture {
  protected:
    FakeAdService ads;
    int dayLevels = 6;
    int nightLevels = 6;
    LevelSelectionManager* m = nullptr;

    void SetUp() override {
        GameConstants::resetRunValues();
        AdsManager::instance.reset();
        AudioManager::instance.reset();
        LevelSelectionManager::instance.reset();
        engine.scenes().registerScene("GamePlay", [](Engine&) {});
        engine.scenes().registerScene("MainMenu", [](Engine&) {});
        engine.scenes().registerScene(LevelSelectionSceneBuilder::kSceneName, [this](Engine& e) {
            LevelSelectionSceneBuilder::build(e, dayLevels, nightLevels, &ads);
        });
    }

    // Loads the scene and runs its start.
    void open() {
        engine.loadSceneNow(LevelSelectionSceneBuilder::kSceneName);
        frames(1);
        m = LevelSelectionManager::instance.get();
        ASSERT_NE(m, nullptr);
    }

    // The object at a "/"-separated path of names from a root object.
    GameObject* at(const std::string& path) const { return objectAt(engine, path); }

    // Presses the button at `path` as a tap would, then lets the frame end (scene loads).
    void press(const std::string& path) {
        ASSERT_TRUE(clickAt(engine, path, false));
        frames(1);
    }

    static bool shows(const GameObject* o) { return o && o->activeSelf(); }
    std::string scene() { return engine.scenes().activeScene(); }
};

} // namespace pb::test
