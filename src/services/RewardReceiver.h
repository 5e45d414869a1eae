// RewardReceiver: what the reward dispatch can ask of a live scene controller, so that the ad
// controller reaches the scenes without knowing their classes. A controller derives from it,
// overrides what it can receive and registers itself under its role (RewardReceivers) when it
// publishes its `instance`: the driving scene's controller revives a run and adds the level's
// reward again; the main menu's adds the coins of a free-shop pack and shows its counter.
#pragma once

namespace pb {

class UiText;

class RewardReceiver {
  public:
    virtual ~RewardReceiver() = default;

    // --- the driving scene ---
    virtual void revive() {}
    virtual void addLevelReward() {}

    // --- the main menu's free shop ---
    virtual void addGold(int /*coins*/) {}
    // The counter text of pack 1..5, or null.
    virtual UiText* packRemainingText(int /*pack*/) const { return nullptr; }
};

} // namespace pb
