#include "profile/Coins.h"

#include <algorithm>
#include <climits>

namespace pb {

int Coins::add(int balance, long long amount) {
    // Both fit in 64 bits many times over, so the sum cannot overflow before it is clamped.
    const long long sum = static_cast<long long>(balance) +
                          std::clamp<long long>(amount, -LLONG_MAX / 4, LLONG_MAX / 4);
    return static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX));
}

bool Coins::canPay(int balance, long long price) {
    return price >= 0 && static_cast<long long>(balance) >= price;
}

} // namespace pb
