#include "menu/UpgradePanel.h"

#include "menu/GarageFigures.h"
#include "menu/GarageShop.h"
#include "menu/GarageShowroom.h"
#include "menu/MainMenuManager.h"
#include "menu/MenuWidgets.h"
#include "profile/GameConstants.h"

namespace pb {
namespace {

using W = MenuWidgets;

} // namespace

void UpgradePanel::open() {
    menu_.buttonClickSoundPlay();
    W::show(menu_.statsPanel, false);
    W::show(menu_.upgradePanel, true);
    W::show(menu_.mainMenuBottomButtons, false);
}

void UpgradePanel::showRimsTab() {
    MainMenuManager& m = menu_;
    m.buttonClickSoundPlay();
    W::show(m.rimsSelected, true);
    W::show(m.paintsSelected, false);
    W::show(m.rimsPanel, true);
    W::show(m.paintsPanel, false);
    W::show(m.buyPaintStats, false);
    // The last previewed rim, wherever it was previewed, is tested on the shown car: the buy box
    // if the car lacks it. The tab records no choice: only picking or buying a rim does.
    shop_.testOwnership(GameConstants::unlockedRimNo, GameConstants::totalRims, m.buyRimStats,
                        GameConstants::rimNo);
    shop_.showRimPadlocks();
}

void UpgradePanel::showPaintsTab() {
    MainMenuManager& m = menu_;
    m.buttonClickSoundPlay();
    W::show(m.rimsSelected, false);
    W::show(m.paintsSelected, true);
    W::show(m.rimsPanel, false);
    W::show(m.paintsPanel, true);
    const auto& groups = m.swatches.paintGroups;
    for (int c = 0; c < GameConstants::totalCars && c < static_cast<int>(groups.size()); ++c)
        W::show(groups[static_cast<std::size_t>(c)].group, m.carNo == c);
    W::show(m.buyRimStats, false);
    // As on the rims tab: the owned test of the last previewed paint, no choice recorded.
    shop_.testOwnership(GameConstants::unlockedPaintNo, GameConstants::totalPaints, m.buyPaintStats,
                        GameConstants::paintNo);
    shop_.showPaintPadlocks();
}

// Previews that were not bought vanish: the model goes back to the recorded rim and paint, and
// the chosen paint's colours are left in color1 / color2 for Play.
void UpgradePanel::close() {
    MainMenuManager& m = menu_;
    m.buttonClickSoundPlay();
    W::show(m.statsPanel, true);
    W::show(m.upgradePanel, false);
    W::show(m.mainMenuBottomButtons, true);
    for (GameObject* o : {m.rimsSelected, m.paintsSelected, m.rimsPanel, m.paintsPanel})
        W::show(o, false);
    showroom_.showRimSet(
        showroom_.recordedChoice(GameConstants::selectedRimNo, GameConstants::totalRims));
    if (showroom_.ownsShownCar()) {
        previewPaint(
            showroom_.recordedChoice(GameConstants::selectedPaintNo, GameConstants::totalPaints));
    } else {
        // A car for sale wears paint 0, which every car owns, re-tested once per paint.
        for (int p = 0; p < GameConstants::totalPaints; ++p)
            previewPaint(0);
    }
    W::show(m.buyRimStats, false);
    W::show(m.buyPaintStats, false);
}

void UpgradePanel::previewRim(int rim) {
    if (!GarageShop::isRim(rim))
        return;
    GameConstants::rimNo = rim;
    showroom_.showRimSet(rim);
    W::setText(menu_.rimPriceText,
               GarageFigures::text(GarageFigures::entry(menu_.rimPricesForCar1, rim)));
    shop_.checkIfRimIsPurchased(rim);
}

void UpgradePanel::previewPaint(int paint) {
    if (!GarageShop::isPaint(paint))
        return;
    GameConstants::paintNo = paint;
    showroom_.wearPaint(paint);
    W::setText(menu_.paintPriceText,
               GarageFigures::text(GarageFigures::entry(menu_.paintPricesForCar1, paint)));
    shop_.checkIfPaintIsPurchased(paint);
}

} // namespace pb
