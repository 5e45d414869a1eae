// The coin balance's arithmetic: pay saturates at the largest stored balance and a balance never
// goes below zero, also from the extreme values a tampered profile can hold.
#include "profile/Coins.h"

#include <climits>
#include <gtest/gtest.h>

namespace pb::test {
namespace {

TEST(Coins, AddingSaturatesAndNeverGoesBelowZero) {
    struct Case {
        int balance;
        long long amount;
        int expected;
    };
    const Case cases[] = {
        {1000, 189, 1189},
        {INT_MAX, 187, INT_MAX},     // a level's pay on a full purse
        {INT_MAX - 10, 10, INT_MAX}, // exactly to the limit
        {2147483460, 400, INT_MAX},  // the wrap that once stored a negative balance
        {0, LLONG_MAX, INT_MAX},     // an absurd reward
        {500, -200, 300},            // spending
        {100, -200, 0},              // spending more than there is
        {INT_MIN, 50, 0},            // a tampered negative balance
        {5, LLONG_MIN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.balance << " + " << c.amount);
        EXPECT_EQ(Coins::add(c.balance, c.amount), c.expected);
    }
}

TEST(Coins, APriceIsPaidOnlyFromEnoughCoins) {
    EXPECT_TRUE(Coins::canPay(1500, 1500));
    EXPECT_FALSE(Coins::canPay(1499, 1500));
    EXPECT_FALSE(Coins::canPay(INT_MAX, -1));
    EXPECT_TRUE(Coins::canPay(0, 0));
}

} // namespace
} // namespace pb::test
