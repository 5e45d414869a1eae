// The HUD's corner icon in the real driving scene: each corner dot follows its sensor's flag
// (the flags the bays keep), and the icon is on screen only while a bay is in play.
#include "parking/SensorCornerIcon.h"
#include "engine/ui/UiImage.h"
#include "gameplay/LevelLayout.h"
#include "gameplay/SensorCorners.h"
#include "support/ShippedLevelFixture.h"

namespace pb::test {
namespace {

struct CornerCase {
    const char* name;
    const char* inside; // one letter per sensor in table order: F, B, L, R; '-' for out
};

void PrintTo(const CornerCase& c, std::ostream* os) {
    *os << c.name;
}

class CornerIcon : public ShippedLevelFixture {
  protected:
    SensorCornerIcon* icon() { return engine.findComponent<SensorCornerIcon>(); }
    bool onScreen() { return icon() && icon()->picture->activeInHierarchy(); }
};

class CornerIconStates : public CornerIcon, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(CornerIconStates, EachDotShowsItsOwnSensor) {
    const CornerCase& c = GetParam();
    start(1);
    for (std::size_t k = 0; k < kSensorCorners.size(); ++k)
        gm->*kSensorCorners[k].flag = c.inside[k] != '-';
    step();
    ASSERT_TRUE(onScreen());
    for (std::size_t k = 0; k < kSensorCorners.size(); ++k) {
        SCOPED_TRACE(kSensorCorners[k].tag);
        const bool in = c.inside[k] != '-';
        const SensorCornerIcon::Dot& d = icon()->dots[k];
        EXPECT_EQ(icon()->showsInside(k), in);
        // Shape as well as colour: a filled dot with a tick, or a ring with a cross.
        EXPECT_EQ(d.hole->gameObject().activeSelf(), !in);
        EXPECT_EQ(d.mark->sprite, in ? "check" : "cross");
        EXPECT_EQ(d.dot->color, in ? SensorCornerIcon::kInside : SensorCornerIcon::kOutside);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Flags, CornerIconStates,
    ::testing::Values(CornerCase{"AllIn", "FBLR"}, CornerCase{"FrontLeftOut", "-BLR"},
                      CornerCase{"RearRightOut", "F-LR"}, CornerCase{"RearLeftOut", "FB-R"},
                      CornerCase{"FrontRightOut", "FBL-"}, CornerCase{"NoneIn", "----"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(CornerIcon, FollowsTheCarDrivenIntoTheBayAndLeavesWithTheHud) {
    start(1);
    step();
    ASSERT_TRUE(onScreen());
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_FALSE(icon()->showsInside(k));
    // Stand the car in the bay: the bays' own trigger callbacks set the flags the icon shows.
    GameObject* bay = gm->levelLayout()->bay;
    gm->playerCar->transform().setPosition(bay->transform().position() + glm::vec3(0, 0.3f, 0));
    gm->playerCar->transform().setRotation(bay->transform().rotation());
    step(5);
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_TRUE(icon()->showsInside(k)) << kSensorCorners[k].tag;
    gm->levelCompleted();
    step();
    EXPECT_FALSE(onScreen());
}

TEST_F(CornerIcon, HiddenInFreeDrivingAndDuringTheBoarding) {
    prefs.setInt(GameConstants::freeMode, 1);
    engine.loadSceneNow(DrivingSceneBuilder::kSceneName);
    step(2);
    gm = GamePlayManager::instance.get();
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(icon(), nullptr);
    EXPECT_FALSE(onScreen());

    start(7); // a pick-and-drop level
    step();
    ASSERT_TRUE(gm->levelLayout()->pickAndDrop());
    EXPECT_TRUE(onScreen());
    gm->fadeInFadeOutPickImage->setActive(true);
    step();
    EXPECT_FALSE(onScreen());
}

} // namespace
} // namespace pb::test
