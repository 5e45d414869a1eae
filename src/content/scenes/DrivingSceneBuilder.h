// DrivingSceneBuilder: registers and builds the driving scene "GamePlay" from the level data
// (data/levels.json) and the car data (data/cars.json): the parking lot with its roads, trees,
// lamps and buildings; the two level containers the driving controller expects (child 0 of the
// day container is the free-driving area, child 0 of the night container stands for level
// number 0 and repeats that area; all levels inactive); the long-lived sound and ad services; the
// day sun or the night look; the chase camera with post-processing; the minimap; the HUD and
// panels (DrivingHudBuilder); the vehicle package; and the GamePlayManager with every field set.
//
// The content is read once per run (GameContentLoader). A bad file is refused: the loader's
// message goes to the engine log and to `err`, and the scene is not registered, so nothing
// half-built can be played (asking for "GamePlay" then reports an unknown scene). The loaders'
// warnings (unknown fields) go to the log and to `err` as well. The app calls registerScene.
#pragma once

#include "content/data/CarData.h"
#include "content/data/LevelData.h"
#include "profile/SceneNames.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace pb {

class AdService;
class Engine;
struct GameContent;

class DrivingSceneBuilder {
  public:
    static constexpr const char* kSceneName = SceneNames::gamePlay;
    static constexpr const char* kLevelFile = "levels.json";
    static constexpr const char* kCarFile = "cars.json";

    // Loads the data from `dataDir` and registers the scene; false (registering nothing) when a
    // file is bad. `ads` is handed to the scene's ad controller; it must outlive the engine's use.
    static bool registerScene(Engine& engine, const std::string& dataDir, AdService* ads,
                              std::ostream& err);
    // Registers the scene over content read already.
    static void registerScene(Engine& engine, std::shared_ptr<const GameContent> content,
                              AdService* ads);
    // Builds the scene into the engine (as a scene load does) for the stored level selection.
    static void build(Engine& engine, const LevelData& levels, const std::vector<CarData>& cars,
                      AdService* ads);
};

} // namespace pb
