// MainMenuManager: the controller of the main menu and garage scene ("MainMenu"). This first
// part holds what other scenes and the reward dispatch reach through `instance`: the coin
// display and the free shop's pack counter texts. Created by the main menu's scene builder.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/LiveRef.h"
#include "services/RewardReceiver.h"

namespace pb {

class UiText;

class MainMenuManager : public Component, public RewardReceiver {
  public:
    static inline LiveRef<MainMenuManager> instance;

    UiText* totalGold = nullptr;
    UiText* pack1Remaining = nullptr;
    UiText* pack2Remaining = nullptr;
    UiText* pack3Remaining = nullptr;
    UiText* pack4Remaining = nullptr;
    UiText* pack5Remaining = nullptr;

    // The pack counter text of pack 1..5 (nullptr for any other number).
    UiText* packRemainingText(int pack) const override;

    // Adds coins to "TotalGold" and refreshes the coin text.
    void addGold(int goldToBeAdded) override;
    // Shows "TotalGold" in the coin text.
    void updateCurrency();

    void onCreated() override;
    // Shows the coins and every pack's counter as the profile holds them.
    void onStart() override;
};

} // namespace pb
