// FreeShopUiBuilder: the free shop of the main menu: a full-screen page whose five coin packs
// sit as cards in a sideways scrolling carousel (SwipeMenuFreeShop), each with its coins, the
// videos it needs, the count watched so far and a watch button; a RewardedButton keeps the watch
// buttons pressable only while a video is available. Sets freeShopPanel and the pack counter
// texts of the MainMenuManager. Used by MainMenuSceneBuilder.
#pragma once

namespace pb {

class Engine;
class GameObject;
class MainMenuManager;

class FreeShopUiBuilder {
  public:
    static void build(Engine& e, MainMenuManager& m, GameObject& canvas);
};

} // namespace pb
