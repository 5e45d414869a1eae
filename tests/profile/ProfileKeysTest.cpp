// Composite profile keys and the launch values of the run-wide constants.
#include "profile/ProfileKeys.h"
#include "profile/GameConstants.h"

#include <gtest/gtest.h>

#include <set>

namespace pb::test {
namespace {

// Compares built profile keys with literal strings, proves that rim keys stay distinct over a
// range of cars, and checks the run-wide constants after a reset along with the form of the links.
TEST(ProfileKeys, BuildPrefixCarAndItemWithNoSeparator) {
    struct Case {
        std::string key, expected;
    };
    const Case cases[] = {
        {ProfileKeys::itemKey(GameConstants::unlockedRimNo, 3, 0), "UnlockedRimNo30"},
        {ProfileKeys::itemKey(GameConstants::selectedRimNo, 12, 5), "SelectedRimNo125"},
        {ProfileKeys::itemKey(GameConstants::selectedPaintNo, 0, 3), "SelectedPaintNo03"},
        {ProfileKeys::itemKey(GameConstants::unlockedPaintNo, 10, 0), "UnlockedPaintNo100"},
        {ProfileKeys::carKey(GameConstants::unlockedCarNo, 0), "UnlockedCarNo0"},
        {ProfileKeys::carKey(GameConstants::unlockedCarNo, 17), "UnlockedCarNo17"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.key, c.expected);
}

TEST(ProfileKeys, RimKeysOfDifferentCarsNeverCollide) {
    // Rim indices are one digit, so every (car, rim) pair has its own key.
    std::set<std::string> keys;
    // insert().second is false when the key is already in the set, so the first pair that repeats
    // an earlier key fails with its car and rim.
    for (int car = 0; car < 30; ++car)
        for (int rim = 0; rim < GameConstants::totalRims; ++rim)
            EXPECT_TRUE(
                keys.insert(ProfileKeys::itemKey(GameConstants::selectedRimNo, car, rim)).second)
                << "car " << car << " rim " << rim;
    // Car 1 with rim 2 ends in "12", and car 12 with any rim ends in "12" plus one more digit. The
    // extra character keeps the two apart although no separator does.
    const std::string car1rim2 = ProfileKeys::itemKey(GameConstants::selectedRimNo, 1, 2);
    for (int rim = 0; rim < GameConstants::totalRims; ++rim)
        EXPECT_EQ(ProfileKeys::itemKey(GameConstants::selectedRimNo, 12, rim).size(),
                  car1rim2.size() + 1);
}

TEST(GameConstants, RunValuesStartAtTheirLaunchValues) {
    // These five are moved off their launch values first, so the checks below show that the reset
    // really wrote them.
    GameConstants::CarNo = 4;
    GameConstants::homeCounter = 3;
    GameConstants::totalRims = 2;
    GameConstants::revive = true;
    GameConstants::colorCodeSelected = glm::vec4(1.0f);
    GameConstants::resetRunValues();
    EXPECT_EQ(GameConstants::CarNo, 0);
    EXPECT_EQ(GameConstants::homeCounter, 0);
    EXPECT_EQ(GameConstants::totalRims, 9);
    EXPECT_EQ(GameConstants::totalPaints, 4);
    EXPECT_FALSE(GameConstants::revive);
    EXPECT_FALSE(GameConstants::doubleReward);
    EXPECT_EQ(GameConstants::colorCodeSelected, glm::vec4(0.0f));
}

TEST(GameConstants, LinksComeFromTheBuildSettings) {
    // rfind with position 0 can match only at the very start, which makes this a prefix test.
    for (const char* link :
         {GameConstants::rateUs, GameConstants::moreApps, GameConstants::privacyPolicy})
        EXPECT_EQ(std::string(link).rfind("https://", 0), 0u) << link;
}

} // namespace
} // namespace pb::test
