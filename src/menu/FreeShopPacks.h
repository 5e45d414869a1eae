// FreeShopPacks: the main menu's free shop of coin packs: opening and closing its panel, the
// watched-video counter of each of the five packs (shown from the profile, which the reward
// dispatch resets when a pack pays) and asking for a pack's rewarded video. Owned by
// MainMenuManager, which forwards the shop's buttons to it and shows the counters at start.
#pragma once

namespace pb {

class MainMenuManager;
class UiText;

class FreeShopPacks {
  public:
    static constexpr int kPacks = 5;

    explicit FreeShopPacks(MainMenuManager& menu) : menu_(menu) {}

    void open();
    void close();
    // The counter text of pack 1..5 (nullptr for any other number).
    UiText* counterText(int pack) const;
    // Every pack's counter as the profile holds it: a pack may have paid while the menu was not
    // loaded.
    void showCounters();
    // Counts a video of pack 1..5 and asks for it; any other number does nothing.
    void watchVideo(int pack);

  private:
    MainMenuManager& menu_;
};

} // namespace pb
