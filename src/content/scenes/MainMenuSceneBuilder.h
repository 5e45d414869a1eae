// MainMenuSceneBuilder: registers and builds "MainMenu", the scene the game opens on: a lit
// garage with a turntable on which every car of the content stands (one shown at a time), the
// orbit camera the player turns by dragging, and the menus over it: the main view (name header,
// coins, Play, settings, links, quit), the garage view (GarageUiBuilder), the free shop
// (FreeShopUiBuilder), the settings, quit, privacy and name panels, the long-lived sound and ad
// services, and the MainMenuManager with every field set. The cars and the rim and paint prices
// come from the content read once per run. The app calls registerScene.
#pragma once

#include "content/data/CarData.h"
#include "content/data/ShopData.h"
#include "profile/SceneNames.h"

#include <memory>
#include <string>
#include <vector>

namespace pb {

class AdService;
class Engine;
struct GameContent;

class MainMenuSceneBuilder {
  public:
    static constexpr const char* kSceneName = SceneNames::mainMenu;

    // Registers the scene over the content read for the run.
    static void registerScene(Engine& engine, std::shared_ptr<const GameContent> content,
                              AdService* ads);
    static void build(Engine& engine, const std::vector<CarData>& cars, const ShopData& shop,
                      AdService* ads);
};

} // namespace pb
