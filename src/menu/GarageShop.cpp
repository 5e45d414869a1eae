/*
 * Sells cars, rims and paints and records which owned rim or paint each car wears. A purchase goes
 * through a price check, writes the owned key and the reduced coins, then refreshes the buttons,
 * padlocks and coins text. Ownership is a profile key reading 1, and the keys of rims and paints
 * are made from the shown car's number as well as the item's. The state shared with the showroom
 * is the menu's carNo, so each call acts on whichever car is on the turntable.
 */
#include "menu/GarageShop.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "menu/GarageFigures.h"
#include "menu/GarageShowroom.h"
#include "menu/MainMenuManager.h"
#include "menu/MenuWidgets.h"
#include "profile/Coins.h"
#include "profile/GameConstants.h"
#include "profile/ProfileKeys.h"
#include "services/AudioManager.h"

namespace pb {
namespace {

using W = MenuWidgets;

} // namespace

bool GarageShop::isRim(int rim) {
    return rim >= 0 && rim < GameConstants::totalRims;
}

bool GarageShop::isPaint(int paint) {
    return paint >= 0 && paint < GameConstants::totalPaints;
}

int GarageShop::pref(const std::string& key) const {
    return menu_.host().prefs().getInt(key);
}

void GarageShop::setPref(const std::string& key, int value) {
    menu_.host().prefs().setInt(key, value);
}

// Pays for the shown car if it is not owned yet. A car that is already owned skips the payment and
// still reaches the refresh below, so a repeated tap costs nothing.
void GarageShop::buyShownCar() {
    menu_.buttonClickSoundPlay();
    // A purchase is one step on disk: the car, its price and the choice of it, or none of them.
    const PreferenceStore::Batch purchase(menu_.host().prefs());
    // An owned car is never paid for twice (a second tap before the buy box is gone).
    if (!showroom_.ownsShownCar() &&
        !payFor(GarageFigures::entry(menu_.carPrice, menu_.carNo),
                ProfileKeys::carKey(GameConstants::unlockedCarNo, menu_.carNo)))
        return;
    // Also stores the car as the selected one, now that its owned key reads 1. It runs while the
    // batch is open, so that choice belongs to the same step.
    showroom_.showOwnership();
    updateCurrency();
}

void GarageShop::buyRim() {
    const PreferenceStore::Batch purchase(menu_.host().prefs());
    // The rim comes from the shared GameConstants::rimNo rather than from an argument, so it must
    // hold the rim the player means before BUY is pressed.
    const int r = GameConstants::rimNo;
    if (!isRim(r) || !buyItem(GameConstants::unlockedRimNo, menu_.rimPricesForCar1, r))
        return;
    // The owned test now passes, so this plays the confirm sound, hides the buy box and records
    // the rim as the car's choice.
    checkIfRimIsPurchased(r);
    showRimPadlocks();
    updateCurrency();
}

void GarageShop::buyPaint() {
    const PreferenceStore::Batch purchase(menu_.host().prefs());
    const int p = GameConstants::paintNo;
    // The index is tested first, so a bad one never reaches a key or a price. The price list is
    // used for whichever car is shown, despite the car number in its name.
    if (!isPaint(p) || !buyItem(GameConstants::unlockedPaintNo, menu_.paintPricesForCar1, p))
        return;
    checkIfPaintIsPurchased(p);
    showPaintPadlocks();
    updateCurrency();
}

// Charges the coins and marks the key owned, or changes nothing in the profile. Callers hold a
// Batch around it, which makes the two writes one step. With 1500 coins and a price of 99.5 the
// test passes and 1401 coins remain.
bool GarageShop::payFor(float price, const std::string& ownedKey) {
    // Compared as floating point, so 99.5 is more than 99 coins. A negative or missing price is a
    // data error and never sells.
    if (!(price >= 0.0f && static_cast<double>(price) <= pref(GameConstants::totalGold))) {
        W::show(menu_.notEnoughCoins, true);
        return false;
    }
    setPref(ownedKey, 1);
    // What is taken is the price truncated toward zero: 99.5 takes 99 coins.
    setPref(GameConstants::totalGold,
            Coins::add(pref(GameConstants::totalGold), -static_cast<long long>(price)));
    return true;
}

bool GarageShop::buyItem(const char* unlockedPrefix, const std::vector<float>& prices, int item) {
    // Items can be bought for an owned car only; otherwise the message dialogue shows and no coins
    // are touched.
    if (!showroom_.ownsShownCar()) {
        menu_.buttonClickSoundPlay();
        W::show(menu_.messageDialouge, true);
        return false;
    }
    const std::string owned = ProfileKeys::itemKey(unlockedPrefix, menu_.carNo, item);
    // An owned item is never paid for twice.
    return pref(owned) == 1 || payFor(GarageFigures::entry(prices, item), owned);
}

// Tests the owned key and shows the outcome through sound and buy box. An index outside 0..count-1
// returns false without either, so false alone does not mean the buy box is open.
bool GarageShop::testOwnership(const char* unlockedPrefix, int count, GameObject* buyBox,
                               int item) {
    if (item < 0 || item >= count)
        return false;
    if (pref(ProfileKeys::itemKey(unlockedPrefix, menu_.carNo, item)) != 1) {
        menu_.buttonClickSoundPlay();
        W::show(buyBox, true);
        return false;
    }
    if (menu_.audioManager)
        menu_.audioManager->play(GameConstants::upgradeSound);
    W::show(buyBox, false);
    return true;
}

void GarageShop::checkIfItemIsPurchased(const char* unlockedPrefix, const char* selectedPrefix,
                                        int count, GameObject* buyBox, int item) {
    if (!testOwnership(unlockedPrefix, count, buyBox, item))
        return;
    // The choice is stored as a whole, so the car never ends up with no item chosen.
    const PreferenceStore::Batch choice(menu_.host().prefs());
    // Every item is set to 2 before the chosen one is set to 1, so exactly one reads as chosen.
    // Choosing rim 2 of four leaves 2, 2, 1, 2.
    for (int k = 0; k < count; ++k)
        setPref(ProfileKeys::itemKey(selectedPrefix, menu_.carNo, k), 2);
    setPref(ProfileKeys::itemKey(selectedPrefix, menu_.carNo, item), 1);
}

void GarageShop::checkIfRimIsPurchased(int rim) {
    checkIfItemIsPurchased(GameConstants::unlockedRimNo, GameConstants::selectedRimNo,
                           GameConstants::totalRims, menu_.buyRimStats, rim);
}

void GarageShop::checkIfPaintIsPurchased(int paint) {
    checkIfItemIsPurchased(GameConstants::unlockedPaintNo, GameConstants::selectedPaintNo,
                           GameConstants::totalPaints, menu_.buyPaintStats, paint);
}

void GarageShop::showPadlocks(const std::vector<GameObject*>& padlocks,
                              const std::vector<UpgradePanelSlots::PriceTag>& tags,
                              const std::vector<float>& prices, const char* unlockedPrefix,
                              int count) {
    // Runs over the item count, not the lists' lengths, so a scene with fewer padlocks or tags
    // than items is handled: each is looked up separately and skipped when absent.
    for (int k = 0; k < count; ++k) {
        const bool locked = pref(ProfileKeys::itemKey(unlockedPrefix, menu_.carNo, k)) != 1;
        if (GameObject* padlock = W::slotAt(padlocks, k))
            W::show(padlock, locked);
        if (k >= static_cast<int>(tags.size()))
            continue;
        // An item without a price in the list shows no tag: there is no figure to give.
        const UpgradePanelSlots::PriceTag& t = tags[static_cast<std::size_t>(k)];
        const std::string figure = GarageFigures::text(GarageFigures::entry(prices, k));
        if (t.figure)
            W::setText(t.figure, figure);
        // An owned item hides its tag even though its figure text was still written.
        if (t.tag)
            W::show(t.tag, locked && !figure.empty());
    }
}

void GarageShop::showRimPadlocks() {
    showPadlocks(menu_.swatches.rimPadlocks, menu_.swatches.rimPrices, menu_.rimPricesForCar1,
                 GameConstants::unlockedRimNo, GameConstants::totalRims);
}

void GarageShop::showPaintPadlocks() {
    const auto& groups = menu_.swatches.paintGroups;
    // Paint swatches are grouped per car, unlike the rims' single set, so a car without a group
    // leaves the padlocks untouched.
    if (menu_.carNo < 0 || menu_.carNo >= static_cast<int>(groups.size()))
        return;
    const UpgradePanelSlots::PaintGroup& g = groups[static_cast<std::size_t>(menu_.carNo)];
    showPadlocks(g.padlocks, g.prices, menu_.paintPricesForCar1, GameConstants::unlockedPaintNo,
                 GameConstants::totalPaints);
}

void GarageShop::updateCurrency() {
    W::setText(menu_.totalGold, std::to_string(pref(GameConstants::totalGold)));
}

void GarageShop::addGold(int coins) {
    setPref(GameConstants::totalGold, Coins::add(pref(GameConstants::totalGold), coins));
    updateCurrency();
}

} // namespace pb
