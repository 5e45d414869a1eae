// GarageUiBuilder: the garage's widgets of the main menu: the car's stats card (name, owned
// header, engine / grip / nitro bars, the customise button), the buy box with the price, the
// padlock over a car for sale, the browsing arrows, the upgrade panel (rim and paint tabs, the
// swatches with their padlocks, the buy boxes of a rim and of a paint) and the two buying
// dialogues. Sets the matching fields of the MainMenuManager. Used by MainMenuSceneBuilder.
#pragma once

#include "content/data/CarData.h"

#include <vector>

namespace pb {

class Engine;
class GameObject;
class MainMenuManager;

class GarageUiBuilder {
  public:
    static void build(Engine& e, MainMenuManager& m, GameObject& canvas,
                      const std::vector<CarData>& cars);
    // The container of the browsing arrows, under `parent`, hidden.
    static void buildArrows(Engine& e, MainMenuManager& m, GameObject& parent);
    // The not-enough-coins and buy-the-car-first dialogues, built last so they cover the rest.
    static void buildDialogues(Engine& e, MainMenuManager& m, GameObject& canvas);
};

} // namespace pb
