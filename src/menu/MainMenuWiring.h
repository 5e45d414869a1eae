// MainMenuWiring: the check of what MainMenuSceneBuilder must fill in a MainMenuManager: every
// panel, button, text and bar, the settings panel's switches, and the garage's cars (a body and
// every rim set each) with one padlock per rim and one paint group per car on the swatch
// panels. A missing one is logged as the scene's wiring fault. Run by the manager when its scene
// starts.
#pragma once

namespace pb {

class MainMenuManager;
class WiringCheck;

class MainMenuWiring {
  public:
    // Notes every scene field of `menu` the builder should have filled.
    static void check(const MainMenuManager& menu);

  private:
    static void checkObjects(const MainMenuManager& menu, WiringCheck& check);
    static void checkGarage(const MainMenuManager& menu, WiringCheck& check);
};

} // namespace pb
