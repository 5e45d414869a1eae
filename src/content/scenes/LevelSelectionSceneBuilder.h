// LevelSelectionSceneBuilder: registers and builds the "LevelSelection" scene: a dimmed parking
// lot behind the menus; the mode panel (timed levels, free driving), the day/night panel, the
// day and the night level grids (one numbered button per level of the content, with a padlock
// and a shine, inside a scroll view when the grid is taller than the room for it), the two
// unlock offers, the coin and unlocked-levels texts, the settings panel and the quit
// confirmation; the long-lived sound and ad services; and the LevelSelectionManager with every
// field set. The level counts come from the level data (data/levels.json), read once per run. The
// app calls registerScene.
#pragma once

#include "profile/SceneNames.h"

#include <iosfwd>
#include <string>

namespace pb {

class AdService;
class Engine;
struct GameContent;
class GameObject;

class LevelSelectionSceneBuilder {
  public:
    static constexpr const char* kSceneName = SceneNames::levelSelection;

    // Reads the content of `dataDir` and registers the scene; false (registering nothing) when
    // a file is bad. `ads` is handed to the scene's ad controller.
    static bool registerScene(Engine& engine, const std::string& dataDir, AdService* ads,
                              std::ostream& err);
    // Registers the scene over content read already (it keeps only the level counts).
    static void registerScene(Engine& engine, const GameContent& content, AdService* ads);
    // Builds the scene into the engine (as a scene load does) with grids of `dayLevels` and
    // `nightLevels` buttons.
    static void build(Engine& engine, int dayLevels, int nightLevels, AdService* ads);
};

} // namespace pb
