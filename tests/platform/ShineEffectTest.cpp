// The shine on a button: a band that sweeps across while the effect is on, waits between
// sweeps, keeps going while the game is slowed down, and never takes the button's taps.
#include "platform/ShineEffect.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "support/EngineFixture.h"

namespace pb::test {
namespace {

// Runs the shine through its cycle in steps of a sixtieth of a second and reads where the band is.
// The fixture sets a one-second sweep and a one-second pause on a 400 by 120 button that counts
// its clicks. The sweep position runs from 0 to 1 while the band crosses and is negative when no
// sweep is under way, whether through the pause or because the effect is off.
class ShineEffectTest : public EngineFixture {
  protected:
    void SetUp() override {
        build([&] {
            GameObject& canvas = engine.createObject("Canvas");
            canvas.addComponent<UiCanvas>();
            button = &engine.createObject("Buy", &canvas);
            button->addComponent<UiRect>(glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(400, 120));
            button->addComponent<UiImage>();
            button->addComponent<UiButton>().onClick([this] { ++clicks; });
            shine = &button->addComponent<ShineEffect>();
            shine->sweepSeconds = 1.0f;
            shine->pauseSeconds = 1.0f;
        });
    }
    GameObject* button = nullptr;
    ShineEffect* shine = nullptr;
    int clicks = 0;
};

TEST_F(ShineEffectTest, SwitchingOffHidesTheBandAndOnShowsIt) {
    ASSERT_NE(shine->layer(), nullptr);
    EXPECT_TRUE(shine->layer()->activeInHierarchy());
    shine->setShining(false);
    EXPECT_FALSE(shine->layer()->activeInHierarchy());
    EXPECT_LT(shine->sweepPosition(), 0.0f);
    shine->setShining(true);
    EXPECT_TRUE(shine->shining());
    EXPECT_TRUE(shine->layer()->activeInHierarchy());
}

TEST_F(ShineEffectTest, BandCrossesTheButtonThenWaits) {
    frames(30, 1.0f / 60.0f); // half-way through the sweep
    EXPECT_NEAR(shine->sweepPosition(), 0.5f, 0.03f);
    const Rect b = engine.ui().worldRect(*button);
    const Rect band = engine.ui().worldRect(*shine->band());
    EXPECT_NEAR(band.center().x, b.center().x, 10.0f);
    EXPECT_FLOAT_EQ(band.size().y, b.size().y);
    // 75 frames in all make 1.25 s, a quarter of a second into the pause.
    frames(45, 1.0f / 60.0f); // into the pause
    EXPECT_LT(shine->sweepPosition(), 0.0f);
    EXPECT_LE(engine.ui().worldRect(*shine->band()).max.x, b.min.x + 1.0f)
        << "parked off the button";
    // 135 frames make 2.25 s, past the two-second cycle and a quarter into the second sweep.
    frames(60, 1.0f / 60.0f); // the next sweep
    EXPECT_GE(shine->sweepPosition(), 0.0f);
}

TEST_F(ShineEffectTest, KeepsSweepingWhileTimeIsAlmostStopped) {
    // Scaled time would advance by just 0.00005 s in these 30 frames, so reaching the middle shows
    // that the sweep runs on unscaled time.
    engine.time().timeScale = 0.0001f;
    frames(30, 1.0f / 60.0f);
    EXPECT_NEAR(shine->sweepPosition(), 0.5f, 0.03f);
}

TEST_F(ShineEffectTest, ClippedToTheButtonAndTapsStillReachIt) {
    EXPECT_TRUE(shine->layer()->getComponent<UiRect>()->clipsChildren);
    frames(30);
    const glm::vec2 centre = engine.ui().worldRect(*button).center();
    // The band lies over the centre at this moment, so the hit test would return it if it took
    // part in raycasts.
    EXPECT_EQ(engine.ui().hitTest(centre), button);
    engine.input().pointer(PointerPhase::Down, centre);
    frames(1);
    engine.input().pointer(PointerPhase::Up, centre);
    frames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ShineEffectTest, StartsSwitchedOffWhenAddedDisabled) {
    ShineEffect* off = nullptr;
    build([&] {
        GameObject& other = engine.createObject("Other", button->parent());
        other.addComponent<UiRect>();
        off = &other.addComponent<ShineEffect>();
        // Disabled before its first frame, the effect must still create its layer, but hidden.
        off->setEnabled(false);
    });
    frames(1);
    ASSERT_NE(off->layer(), nullptr);
    EXPECT_FALSE(off->layer()->activeInHierarchy());
}

} // namespace
} // namespace pb::test
