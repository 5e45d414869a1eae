/*
 * Keeps one function-static slot per role and hands out its raw receiver pointer only while the
 * owner's live reference still holds.
 */
#include "services/RewardReceivers.h"

namespace pb {

RewardReceivers::Slot& RewardReceivers::slot(Role role) {
    static Slot driving, shop;
    return role == Role::Driving ? driving : shop;
}

void RewardReceivers::set(Role role, Component& owner, RewardReceiver& receiver) {
    Slot& s = slot(role);
    s.owner.reset(&owner);
    s.receiver = &receiver;
}

RewardReceiver* RewardReceivers::get(Role role) {
    Slot& s = slot(role);
    // The raw pointer cannot tell that its object is gone; the owner reference can.
    return s.owner ? s.receiver : nullptr;
}

void RewardReceivers::clear() {
    for (Role role : {Role::Driving, Role::Shop}) {
        slot(role).owner.reset(nullptr);
        slot(role).receiver = nullptr;
    }
}

} // namespace pb
