/*
 * Walks the scene fields of a menu and hands each to one WiringCheck together with its name as
 * text, so that a gap can be reported by field. check() creates that WiringCheck and passes it by
 * reference through the object pass, the toggles' own check and the garage pass, so the results
 * gather in one place. The menu is only read. The widget helpers dereference these fields without
 * a test, so the check belongs before the handlers that use them.
 */
#include "menu/MainMenuWiring.h"

#include "engine/core/GameObject.h"
#include "engine/core/WiringCheck.h"
#include "engine/ui/UiButton.h"
#include "menu/MainMenuManager.h"
#include "platform/ShineEffect.h"
#include "profile/GameConstants.h"

#include <algorithm>
#include <utility>

namespace pb {

void MainMenuWiring::check(const MainMenuManager& menu) {
    WiringCheck check(menu.host(), "MainMenuManager");
    checkObjects(menu, check);
    menu.toggles.requireWiring(check, true);
    checkGarage(menu, check);
}

void MainMenuWiring::checkObjects(const MainMenuManager& m, WiringCheck& check) {
    // A new GameObject field has to be added here by hand, with its name spelled as in the class,
    // or its absence goes unnoticed until something dereferences it. Objects that must also carry
    // a component are tested further down instead.
    const std::pair<const char*, GameObject*> objects[] = {
        {"settingsPanel", m.settingsPanel},
        {"exitPanel", m.exitPanel},
        {"freeShopPanel", m.freeShopPanel},
        {"upgradePanel", m.upgradePanel},
        {"statsPanel", m.statsPanel},
        {"rimsPanel", m.rimsPanel},
        {"paintsPanel", m.paintsPanel},
        {"mainMenuBottomButtons", m.mainMenuBottomButtons},
        {"rimsSelected", m.rimsSelected},
        {"paintsSelected", m.paintsSelected},
        {"nextButton", m.nextButton},
        {"previousButton", m.previousButton},
        {"nextPreviousButtons", m.nextPreviousButtons},
        {"buyStats", m.buyStats},
        {"buyRimStats", m.buyRimStats},
        {"buyPaintStats", m.buyPaintStats},
        {"lockObject", m.lockObject},
        {"messageDialouge", m.messageDialouge},
        {"notEnoughCoins", m.notEnoughCoins},
        {"letsGoButton", m.letsGoButton},
        {"nameData", m.nameData},
        {"privacyPolicyPanel", m.privacyPolicyPanel},
        {"purchasedHeader", m.purchasedHeader},
        {"notPurchasedHeader", m.notPurchasedHeader},
        {"garageButton", m.garageButton},
        {"bottomButtons", m.bottomButtons},
    };
    for (const auto& [field, value] : objects)
        check.require(field, value);
    const std::pair<const char*, UiText*> texts[] = {
        {"engineText", m.engineText},         {"gripText", m.gripText},
        {"nitroText", m.nitroText},           {"carPriceText", m.carPriceText},
        {"totalGold", m.totalGold},           {"vehicleNameText", m.vehicleNameText},
        {"rimPriceText", m.rimPriceText},     {"paintPriceText", m.paintPriceText},
        {"welcomeText", m.welcomeText},       {"playerNameTextInHeader", m.playerNameTextInHeader},
        {"pack1Remaining", m.pack1Remaining}, {"pack2Remaining", m.pack2Remaining},
        {"pack3Remaining", m.pack3Remaining}, {"pack4Remaining", m.pack4Remaining},
        {"pack5Remaining", m.pack5Remaining},
    };
    for (const auto& [field, value] : texts)
        check.require(field, value);
    // The pointer is tested before getComponent, so a missing object counts as a failed condition
    // instead of a call through null. The UiButton matters because MenuWidgets::setTaps uses the
    // component it finds without testing it.
    check.require("inputName", m.inputName)
        .require("engineFiller", m.engineFiller)
        .require("gripFiller", m.gripFiller)
        .require("nitroFiller", m.nitroFiller)
        .requireThat("playButton", m.playButton && m.playButton->getComponent<ShineEffect>())
        .requireThat("enterButton", m.enterButton && m.enterButton->getComponent<UiButton>())
        .requireThat("backButtonOfVehicleSelection",
                     m.backButtonOfVehicleSelection &&
                         m.backButtonOfVehicleSelection->getComponent<UiButton>());
}

// Every car has its body and rim sets, and the swatch panels one padlock per item.
void MainMenuWiring::checkGarage(const MainMenuManager& m, WiringCheck& check) {
    // The length must match exactly, so one slot too many fails like one too few. The length test
    // is also what refuses an empty list, since all_of is true when there is nothing to look at.
    const auto wholeList = [](const std::vector<GameObject*>& slots, int count) {
        return static_cast<int>(slots.size()) == count &&
               std::all_of(slots.begin(), slots.end(), [](GameObject* o) { return o; });
    };
    // The sizes are compared first because the loop indexes both lists with the same c. With 3
    // vehicles and 2 parts, cars starts false and the loop never reads vehicleParts[2]. Later the
    // flag ends the loop at the first incomplete car.
    bool cars = m.vehicleParts.size() == m.vehicles.size();
    for (std::size_t c = 0; cars && c < m.vehicles.size(); ++c)
        cars = m.vehicles[c] && m.vehicleParts[c].body &&
               wholeList(m.vehicleParts[c].rimSets, GameConstants::totalRims);
    check.requireThat("vehicleParts", cars);
    check.requireThat("swatches.rimPadlocks",
                      wholeList(m.swatches.rimPadlocks, GameConstants::totalRims));
    // Paint groups are matched to cars by index, hence the equal counts. Once paints is false, the
    // && keeps later groups from being looked into.
    bool paints = m.swatches.paintGroups.size() == m.vehicles.size();
    for (const UpgradePanelSlots::PaintGroup& g : m.swatches.paintGroups)
        paints = paints && g.group &&
                 std::all_of(g.padlocks.begin(), g.padlocks.end(), [](GameObject* o) { return o; });
    check.requireThat("swatches.paintGroups", paints);
}

} // namespace pb
