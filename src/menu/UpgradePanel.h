// UpgradePanel: the garage's customise panel: opening and closing it over the stats, its RIMS and
// PAINT tabs (the shown car's paint group, the padlocks, the owned test of the item previewed
// last) and trying a rim or paint on by tapping its swatch. Closing it takes previews that were
// not bought off the car. Owned by MainMenuManager, which forwards the panel's buttons to it.
#pragma once

namespace pb {

class GarageShop;
class GarageShowroom;
class MainMenuManager;

class UpgradePanel {
  public:
    UpgradePanel(MainMenuManager& menu, GarageShowroom& showroom, GarageShop& shop)
        : menu_(menu), showroom_(showroom), shop_(shop) {}

    void open();
    void showRimsTab();
    void showPaintsTab();
    void close();
    // A swatch tapped: the item goes on the shown car, its price shows and, when the car owns
    // it, it is recorded as the car's choice.
    void previewRim(int rim);
    void previewPaint(int paint);

  private:
    MainMenuManager& menu_;
    GarageShowroom& showroom_;
    GarageShop& shop_;
};

} // namespace pb
