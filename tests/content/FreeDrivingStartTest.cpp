// Free driving starts the car at the spawn of the level played last, in the free-driving area:
// from each such start the car drives off under throttle as far as it does from the area's own
// start (nothing of the area stands on the start or just ahead of it).
#include "engine/physics/RigidBody.h"
#include "support/ShippedLevelFixture.h"

namespace pb::test {
namespace {

struct FreeStart {
    const char* name;
    int level; // the level played last; 0 for a profile that never chose one
    bool night;
    int car;
};

void PrintTo(const FreeStart& c, std::ostream* os) {
    *os << c.name;
}

class FreeDrivingStart : public ShippedLevelFixture,
                         public ::testing::WithParamInterface<FreeStart> {
  protected:
    // Starts free driving after `level`, holds the throttle for 2 s and lets the car roll on
    // for 1 s; how far it got along its starting heading, and where it started.
    float distanceDriven(int level, bool night, int car, glm::vec3& from) {
        GameConstants::CarNo = car;
        prefs.setInt(GameConstants::freeMode, 1);
        prefs.setInt(GameConstants::nightMode, night ? 1 : 0);
        prefs.setInt(night ? GameConstants::selectedLevelNo2 : GameConstants::selectedLevelNo,
                     level);
        engine.loadSceneNow(DrivingSceneBuilder::kSceneName);
        step();
        gm = GamePlayManager::instance.get();
        EXPECT_NE(gm, nullptr);
        if (!gm)
            return 0.0f;
        step(25); // settle on the suspension
        from = gm->playerCar->transform().position();
        const glm::vec3 ahead = gm->playerCar->transform().forward();
        engine.input().pressKey(Key::Up);
        step(100);
        engine.input().releaseKey(Key::Up);
        step(50);
        return glm::dot(gm->playerCar->transform().position() - from, ahead);
    }
};

TEST_P(FreeDrivingStart, DrivesOffAsFarAsFromTheAreasOwnStart) {
    const FreeStart& c = GetParam();
    glm::vec3 ownStart, from;
    const float reference = distanceDriven(0, false, c.car, ownStart);
    ASSERT_GT(reference, 5.0f) << "the car hardly moves from the free-driving area's own start";
    const float driven = distanceDriven(c.level, c.night, c.car, from);
    EXPECT_GT(driven, reference * 0.8f)
        << "from [" << from.x << ", " << from.z << "] the car got " << driven << " m, against "
        << reference << " m from the area's own start";
    EXPECT_FALSE(gm->watchVideoToRevivePanel->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    AfterLevels, FreeDrivingStart,
    ::testing::Values(FreeStart{"AfterDay13", 13, false, 0}, FreeStart{"AfterDay2", 2, false, 2},
                      FreeStart{"AfterDay2LargestCar", 2, false, 6}, // the City Shuttle
                      FreeStart{"AfterNight10LargestCar", 10, true, 6},
                      FreeStart{"AfterDay11", 11, false, 0}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace pb::test
