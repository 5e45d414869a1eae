// GarageShop: what the garage sells and what the player owns: buying the shown car, a rim or a
// paint with coins (each purchase one step on disk), the owned test of a previewed rim or paint
// with its choice recorded, the padlocks and price tags of the items the shown car lacks, and the
// coins text. Owned by MainMenuManager beside the showroom it shows through; the upgrade panel
// asks it too.
#pragma once

#include "menu/UpgradePanelSlots.h"

#include <string>
#include <vector>

namespace pb {

class GameObject;
class GarageShowroom;
class MainMenuManager;

class GarageShop {
  public:
    GarageShop(MainMenuManager& menu, GarageShowroom& showroom)
        : menu_(menu), showroom_(showroom) {}

    // Whether `rim` (or `paint`) is an item of every car: an index outside them is ignored, its
    // keys would read as another car's.
    static bool isRim(int rim);
    static bool isPaint(int paint);

    // The BUY buttons: the shown car, and the rim or paint previewed last on it.
    void buyShownCar();
    void buyRim();
    void buyPaint();

    // The owned test of `item` on the shown car: the confirm sound and no buy box when the car
    // owns it (true), else the click and the buy box (false). Records nothing.
    bool testOwnership(const char* unlockedPrefix, int count, GameObject* buyBox, int item);
    // The owned test, and for an owned item its choice recorded for the shown car.
    void checkIfRimIsPurchased(int rim);
    void checkIfPaintIsPurchased(int paint);
    // The padlocks and price tags of the rims (or the shown car's paints) it does not own.
    void showRimPadlocks();
    void showPaintPadlocks();

    void updateCurrency();
    void addGold(int coins);

  private:
    int pref(const std::string& key) const;
    void setPref(const std::string& key, int value);
    void checkIfItemIsPurchased(const char* unlockedPrefix, const char* selectedPrefix, int count,
                                GameObject* buyBox, int item);
    // The padlocks and the price tags (figures from `prices`) of the items the shown car lacks.
    void showPadlocks(const std::vector<GameObject*>& padlocks,
                      const std::vector<UpgradePanelSlots::PriceTag>& tags,
                      const std::vector<float>& prices, const char* unlockedPrefix, int count);
    // Buys `item` of the shown car; false when nothing was bought (a dialogue tells why).
    bool buyItem(const char* unlockedPrefix, const std::vector<float>& prices, int item);
    // Marks `ownedKey` owned and takes `price`; false (showing notEnoughCoins) when the coins
    // do not cover it.
    bool payFor(float price, const std::string& ownedKey);

    MainMenuManager& menu_;
    GarageShowroom& showroom_;
};

} // namespace pb
