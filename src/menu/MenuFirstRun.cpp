#include "menu/MenuFirstRun.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "menu/MainMenuManager.h"
#include "menu/MenuWidgets.h"
#include "profile/GameConstants.h"
#include "profile/ProfileKeys.h"

#include <string>
#include <utility>
#include <vector>

namespace pb {

void MenuFirstRun::restoreCurrentCar(MainMenuManager& menu) {
    PreferenceStore& prefs = menu.host().prefs();
    if (prefs.hasKey(GameConstants::selectedCarNo)) {
        menu.carNo = prefs.getInt(GameConstants::selectedCarNo);
    } else {
        menu.carNo = 0;
        prefs.setInt(GameConstants::selectedCarNo, 0);
        prefs.setInt(ProfileKeys::carKey(GameConstants::unlockedCarNo, 0), 1);
        GameConstants::CarNo = 0;
    }
    // A stored car this garage does not have (a tampered profile, or fewer cars in the content)
    // would index past the models.
    const int cars = static_cast<int>(menu.vehicles.size());
    if (cars > 0 && (menu.carNo < 0 || menu.carNo >= cars)) {
        menu.host().log("stored SelectedCarNo " + std::to_string(menu.carNo) +
                        " names no car of this garage; showing car 0");
        menu.carNo = 0;
    }
}

void MenuFirstRun::writeItemDefaults(MainMenuManager& menu) {
    if (writeDefaults(menu, GameConstants::unlockedRimNo, GameConstants::selectedRimNo)) {
        menu.rimNo = 0;
        GameConstants::rimNo = 0;
        MenuWidgets::show(menu.buyRimStats, false);
    }
    if (writeDefaults(menu, GameConstants::unlockedPaintNo, GameConstants::selectedPaintNo)) {
        menu.paintNo = 0;
        GameConstants::paintNo = 0;
        MenuWidgets::show(menu.buyPaintStats, false);
    }
}

// Every car is checked, not only the shown one, so cars added to the content after the first run
// get their rim 0 and paint 0 too (the driving scene shows the rim recorded as chosen).
bool MenuFirstRun::writeDefaults(MainMenuManager& menu, const char* unlockedPrefix,
                                 const char* selectedPrefix) {
    PreferenceStore& prefs = menu.host().prefs();
    const bool shownCarHadNone = !prefs.hasKey(ProfileKeys::itemKey(unlockedPrefix, menu.carNo, 0));
    // A new profile gets every car's defaults in one write rather than a wait for the disk each.
    std::vector<std::pair<std::string, int>> defaults;
    const int cars = static_cast<int>(menu.vehicles.size());
    for (int car = 0; car < cars; ++car) {
        const std::string owned = ProfileKeys::itemKey(unlockedPrefix, car, 0);
        if (prefs.hasKey(owned))
            continue;
        defaults.emplace_back(owned, 1);
        defaults.emplace_back(ProfileKeys::itemKey(selectedPrefix, car, 0), 1);
    }
    prefs.setInts(defaults);
    return shownCarHadNone;
}

} // namespace pb
