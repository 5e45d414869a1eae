/*
 * Puts one car on show and makes the rest of the garage agree with it. The arrows move the menu's
 * carNo and then call showSelectedCar, which swaps the model, fills the texts and bars, applies
 * the ownership state and finally dresses the car from the profile. Since carNo is the shared
 * index for models, tables and profile keys, changing it without that call leaves the view showing
 * the previous car.
 */
#include "menu/GarageShowroom.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/MeshRenderer.h"
#include "menu/GarageFigures.h"
#include "menu/GaragePaintCodes.h"
#include "menu/MainMenuManager.h"
#include "menu/MenuWidgets.h"
#include "platform/ShineEffect.h"
#include "profile/GameConstants.h"
#include "profile/ProfileKeys.h"

#include <algorithm>

namespace pb {
namespace {

using W = MenuWidgets;

} // namespace

int GarageShowroom::carCount() const {
    return static_cast<int>(menu_.vehicles.size());
}

GameObject* GarageShowroom::model(int car) const {
    return car >= 0 && car < carCount() ? menu_.vehicles[static_cast<std::size_t>(car)] : nullptr;
}

const GarageCarSlots* GarageShowroom::parts(int car) const {
    // Checked against the number of models, so vehicleParts must hold at least as many entries as
    // vehicles.
    return car >= 0 && car < carCount() ? &menu_.vehicleParts[static_cast<std::size_t>(car)]
                                        : nullptr;
}

bool GarageShowroom::ownsShownCar() const {
    return menu_.host().prefs().getInt(
               ProfileKeys::carKey(GameConstants::unlockedCarNo, menu_.carNo)) == 1;
}

void GarageShowroom::showSelectedCar() {
    MainMenuManager& m = menu_;
    const int carNo = m.carNo;
    GameConstants::CarNo = carNo;
    // Hides every model first, so no earlier car stays visible beside the new one.
    for (GameObject* v : m.vehicles)
        W::show(v, false);
    if (GameObject* shown = model(carNo))
        W::show(shown, true);
    // The arrows stop at the ends of the row.
    W::show(m.previousButton, carNo > 0);
    // In a row of three, car 0 shows just the next arrow, car 1 both, and car 2 just the previous
    // one.
    W::show(m.nextButton, carNo < carCount() - 1);

    const auto c = static_cast<std::size_t>(carNo);
    const auto stat = [carNo](const std::vector<float>& table) {
        return GarageFigures::entry(table, carNo);
    };
    // The sign is tested before c is used, because a negative carNo converts to a huge unsigned
    // index.
    W::setText(m.vehicleNameText, carNo >= 0 && c < m.vehicleNames.size() ? m.vehicleNames[c] : "");
    W::setText(m.engineText, GarageFigures::text(stat(m.engine)));
    W::setText(m.gripText, GarageFigures::text(stat(m.grip)));
    W::setText(m.nitroText, GarageFigures::text(stat(m.nitro)));
    W::setText(m.carPriceText, GarageFigures::text(stat(m.carPrice)));
    W::setFill(m.engineFiller, stat(m.engine) / MainMenuManager::kEngineFullBar);
    W::setFill(m.gripFiller, stat(m.grip) / MainMenuManager::kGripFullBar);
    W::setFill(m.nitroFiller, stat(m.nitro) / MainMenuManager::kNitroFullBar);

    showOwnership();
    wearRecordedLook();
}

// The arrows are hidden at the ends; a press that still arrives there stays on the last car.
void GarageShowroom::showNextCar() {
    // The outer max matters for an empty row: the inner min gives -1 there, and the result is
    // still 0.
    menu_.carNo = std::max(0, std::min(menu_.carNo + 1, carCount() - 1));
    showSelectedCar();
}

void GarageShowroom::showPreviousCar() {
    menu_.carNo = std::max(menu_.carNo - 1, 0);
    showSelectedCar();
}

void GarageShowroom::showOwnership() {
    MainMenuManager& m = menu_;
    const bool owned = ownsShownCar();
    W::show(m.buyStats, !owned);
    W::show(m.purchasedHeader, owned);
    W::show(m.notPurchasedHeader, !owned);
    // Browsing past a car that is not owned leaves the stored choice alone, so the last owned car
    // shown stays selected.
    if (owned)
        m.host().prefs().setInt(GameConstants::selectedCarNo, m.carNo);
    W::show(m.playButton, owned);
    // The player leaves the garage view only with an owned car on show.
    W::setTaps(m.backButtonOfVehicleSelection, owned);
    m.playButton->getComponent<ShineEffect>()->setShining(owned);
    W::show(m.lockObject, !owned);
}

void GarageShowroom::showRimSet(int rim) {
    const GarageCarSlots* car = parts(menu_.carNo);
    if (!car)
        return;
    // With all sets hidden first at most one rim shows; an index without a set leaves the car
    // showing none.
    for (GameObject* set : car->rimSets)
        W::show(set, false);
    if (GameObject* set = W::slotAt(car->rimSets, rim))
        W::show(set, true);
}

void GarageShowroom::wearPaint(int paint) {
    MainMenuManager& m = menu_;
    const GarageCarSlots* car = parts(m.carNo);
    MeshRenderer* body = car ? car->body : nullptr;
    // A code missing or not understood leaves that colour as it was.
    if (auto c = GaragePaintCodes::body(m, m.carNo, paint)) {
        // The menu's colour is updated even when the car has no body renderer. Body and candy are
        // handled separately, so one can change while the other keeps its previous value.
        m.color1 = *c;
        if (body)
            body->material().setColor("_Color", m.color1);
    }
    if (auto c = GaragePaintCodes::candy(m, m.carNo, paint)) {
        m.color2 = *c;
        if (body)
            body->material().setColor("_CandyColor", m.color2);
    }
}

int GarageShowroom::recordedChoice(const char* selectedPrefix, int count) const {
    return ProfileKeys::chosenItem(menu_.host().prefs(), selectedPrefix, menu_.carNo, count);
}

void GarageShowroom::wearRecordedLook() {
    // Reads the profile afresh, so a rim or paint that was previewed but not recorded is replaced
    // by the recorded one.
    showRimSet(recordedChoice(GameConstants::selectedRimNo, GameConstants::totalRims));
    wearPaint(recordedChoice(GameConstants::selectedPaintNo, GameConstants::totalPaints));
}

} // namespace pb
