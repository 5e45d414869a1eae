#include "menu/MainMenuManager.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/UiText.h"
#include "profile/Coins.h"
#include "profile/GameConstants.h"
#include "services/RewardReceivers.h"

namespace pb {

UiText* MainMenuManager::packRemainingText(int pack) const {
    switch (pack) {
    case 1:
        return pack1Remaining;
    case 2:
        return pack2Remaining;
    case 3:
        return pack3Remaining;
    case 4:
        return pack4Remaining;
    case 5:
        return pack5Remaining;
    default:
        return nullptr;
    }
}

void MainMenuManager::onCreated() {
    instance.reset(this);
    // The reward dispatch pays free-shop packs through the same registration.
    RewardReceivers::set(RewardReceivers::Role::Shop, *this, *this);
}

void MainMenuManager::onStart() {
    // A pack may have paid while the menu was not loaded: the profile holds the truth.
    static const char* const kPackKeys[] = {
        GameConstants::pack1AdsRemaining, GameConstants::pack2AdsRemaining,
        GameConstants::pack3AdsRemaining, GameConstants::pack4AdsRemaining,
        GameConstants::pack5AdsRemaining};
    for (int p = 1; p <= 5; ++p)
        if (UiText* text = packRemainingText(p))
            text->text = std::to_string(engine().prefs().getInt(kPackKeys[p - 1]));
    updateCurrency();
}

void MainMenuManager::addGold(int goldToBeAdded) {
    auto& prefs = engine().prefs();
    prefs.setInt(GameConstants::totalGold,
                 Coins::add(prefs.getInt(GameConstants::totalGold), goldToBeAdded));
    updateCurrency();
}

void MainMenuManager::updateCurrency() {
    if (totalGold)
        totalGold->text = std::to_string(engine().prefs().getInt(GameConstants::totalGold));
}

} // namespace pb
