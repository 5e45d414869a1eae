/*
 * Opens and closes the free shop panel and keeps each pack's count of watched videos in the
 * profile. The counter texts are filled from the stored values, both at start and after a new
 * video is counted. Packs are numbered from 1 while the table that holds their keys starts at 0,
 * hence the p - 1 and pack - 1.
 */
#include "menu/FreeShopPacks.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "menu/MainMenuManager.h"
#include "menu/MenuWidgets.h"
#include "services/AdsManager.h"

#include <climits>
#include <string>

namespace pb {

void FreeShopPacks::open() {
    // With no ads service the panel still opens, just without the interstitial.
    if (AdsManager* ads = AdsManager::instance.get())
        ads->showInterstitialAd();
    menu_.buttonClickSoundPlay();
    MenuWidgets::show(menu_.freeShopPanel, true);
}

void FreeShopPacks::close() {
    menu_.buttonClickSoundPlay();
    MenuWidgets::show(menu_.freeShopPanel, false);
}

UiText* FreeShopPacks::counterText(int pack) const {
    switch (pack) {
    case 1:
        return menu_.pack1Remaining;
    case 2:
        return menu_.pack2Remaining;
    case 3:
        return menu_.pack3Remaining;
    case 4:
        return menu_.pack4Remaining;
    case 5:
        return menu_.pack5Remaining;
    default:
        return nullptr;
    }
}

void FreeShopPacks::showCounters() {
    const PreferenceStore& prefs = menu_.host().prefs();
    for (int p = 1; p <= kPacks; ++p)
        MenuWidgets::setText(counterText(p),
                             std::to_string(prefs.getInt(AdsManager::kPacks[p - 1].key)));
}

// The video is counted before it is asked for, whether or not one is then shown.
void FreeShopPacks::watchVideo(int pack) {
    if (pack < 1 || pack > kPacks)
        return;
    PreferenceStore& prefs = menu_.host().prefs();
    const char* key = AdsManager::kPacks[pack - 1].key;
    const int count = prefs.getInt(key);
    // At INT_MAX the count stays put, because adding one would overflow a signed int.
    prefs.setInt(key, count < INT_MAX ? count + 1 : count);
    MenuWidgets::setText(counterText(pack), std::to_string(prefs.getInt(key)));
    if (AdsManager* ads = AdsManager::instance.get())
        ads->showRewardedAd();
}

} // namespace pb
