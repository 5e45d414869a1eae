// RewardReceivers: the live scene controllers the reward dispatch calls, one per role. A
// controller registers itself with its component (which tells whether it is still live) when it
// publishes its `instance`; a controller of an unloaded scene reads as absent. Used by
// AdsManager; filled by GamePlayManager and MainMenuManager.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/LiveRef.h"

namespace pb {

class RewardReceiver;

class RewardReceivers {
  public:
    enum class Role { Driving, Shop };

    static void set(Role role, Component& owner, RewardReceiver& receiver);
    // The live receiver of `role`, or null.
    static RewardReceiver* get(Role role);
    static void clear();

  private:
    struct Slot {
        LiveRef<Component> owner;
        RewardReceiver* receiver = nullptr;
    };
    static Slot& slot(Role role);
};

} // namespace pb
