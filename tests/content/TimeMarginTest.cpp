// How a level's countdown and star shares follow from its slowest car: the countdown keeps the
// level's margin over that car, and the slowest car earns two stars while a quicker run earns
// three.
#include "content/data/TimeMargin.h"

#include <gtest/gtest.h>

namespace pb::test {
namespace {

// Stars as the level-complete panel counts them: shares of the countdown left.
int starsEarned(const StarRule& rule, float seconds, float time) {
    const float left = (time - seconds) / time;
    return left >= rule.three ? 3 : left >= rule.two ? 2 : 1;
}

TEST(TimeMargin, ShrinksFromTheFirstLevelToTheLast) {
    EXPECT_FLOAT_EQ(TimeMargin::forLevel(1, 20), 3.0f);
    EXPECT_FLOAT_EQ(TimeMargin::forLevel(20, 20), 1.6f);
    for (int n = 2; n <= 20; ++n)
        EXPECT_LT(TimeMargin::forLevel(n, 20), TimeMargin::forLevel(n - 1, 20)) << n;
}

TEST(TimeMargin, CountdownKeepsTheMarginInWholeFiveSeconds) {
    struct Case {
        float slowest;
        int level;
        float time;
    };
    for (const Case& c : {Case{18.6f, 1, 60.0f}, Case{20.0f, 1, 60.0f}, Case{41.0f, 20, 70.0f},
                          Case{164.92f, 18, 290.0f}}) {
        const float time = TimeMargin::timeFor(c.slowest, c.level, 20);
        EXPECT_FLOAT_EQ(time, c.time) << c.slowest << " s on level " << c.level;
        EXPECT_GE(time, c.slowest * TimeMargin::forLevel(c.level, 20));
    }
}

TEST(TimeMargin, SlowestCarEarnsTwoStarsAndAQuickerRunThree) {
    for (float slowest : {18.6f, 41.0f, 77.6f, 164.92f})
        for (int level : {2, 10, 20}) {
            const float time = TimeMargin::timeFor(slowest, level, 20);
            const StarRule rule = TimeMargin::starsFor(slowest, time);
            EXPECT_EQ(starsEarned(rule, slowest, time), 2) << slowest << " s of " << time;
            EXPECT_EQ(starsEarned(rule, slowest - 0.02f * time, time), 3)
                << slowest << " s of " << time;
            EXPECT_EQ(starsEarned(rule, slowest * 1.4f, time), 2) << slowest << " s of " << time;
            EXPECT_LE(rule.two, rule.three);
        }
}

} // namespace
} // namespace pb::test
