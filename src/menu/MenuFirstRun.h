// MenuFirstRun: the garage's part of bringing a profile into a usable state when the menu
// starts: the car shown first (the stored choice, else car 0, owned from the start) and rim 0
// and paint 0 owned and chosen for every car that has no record of them yet. Run by
// MainMenuManager's start, in that order.
#pragma once

namespace pb {

class MainMenuManager;

class MenuFirstRun {
  public:
    // Sets the menu's carNo from "SelectedCarNo"; a new profile stores car 0 and owns it. A
    // stored car the garage does not have is logged and car 0 shown.
    static void restoreCurrentCar(MainMenuManager& menu);
    // Writes the rim and paint defaults; when the shown car had no record of one, the run's rim
    // (or paint) goes back to 0 and its buy box hides.
    static void writeItemDefaults(MainMenuManager& menu);

  private:
    // Rim 0 or paint 0 owned and chosen for every car without a record of it; true when the
    // shown car had none.
    static bool writeDefaults(MainMenuManager& menu, const char* unlockedPrefix,
                              const char* selectedPrefix);
};

} // namespace pb
