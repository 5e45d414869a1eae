// Coins: the arithmetic of the coin balance ("TotalGold"). Earnings saturate at the largest
// balance the profile stores and a balance never goes below zero, whatever a tampered profile
// holds, so adding a level's pay to a huge balance can never wrap round. Used wherever coins are
// paid or spent: the driving scene, the ad rewards and the garage.
#pragma once

namespace pb {

class Coins {
  public:
    // `balance` plus `amount` (which may be negative), held within 0 .. the 32-bit maximum.
    static int add(int balance, long long amount);
    // Whether `balance` covers `price` (a negative price never does).
    static bool canPay(int balance, long long price);
};

} // namespace pb
