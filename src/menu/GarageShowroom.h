// GarageShowroom: the car on the garage's turntable: which model shows, the browsing arrows, its
// name, stats and price, whether the player owns it (the headers, padlock, buy box and DRIVE),
// and the rim set and paint it wears. Owned by MainMenuManager, which hands it the garage's
// arrows and the start's first showing; the shop and the upgrade panel show through it too.
#pragma once

namespace pb {

class GameObject;
class MainMenuManager;
struct GarageCarSlots;

class GarageShowroom {
  public:
    explicit GarageShowroom(MainMenuManager& menu) : menu_(menu) {}

    int carCount() const;
    bool ownsShownCar() const;

    // Shows car `carNo` with its stats, sets GameConstants::CarNo and the owned or not-owned
    // state, and puts its recorded rim and paint on it.
    void showSelectedCar();
    // The arrows: the next or the previous car, never past the ends of the row.
    void showNextCar();
    void showPreviousCar();
    // The owned or not-owned state of the shown car; an owned one is stored as the choice.
    void showOwnership();

    void showRimSet(int rim);
    // Puts paint `paint`'s colours (as far as the car has codes for it) on the shown car's body
    // and into the menu's color1 / color2.
    void wearPaint(int paint);
    // The first item of the shown car whose choice key reads 1, or 0 when none does.
    int recordedChoice(const char* selectedPrefix, int count) const;
    // The shown car's recorded rim and paint (rim 0 / paint 0 when none is recorded), without
    // sounds or profile writes.
    void wearRecordedLook();

  private:
    GameObject* model(int car) const;
    const GarageCarSlots* parts(int car) const;

    MainMenuManager& menu_;
};

} // namespace pb
