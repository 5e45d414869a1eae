// The garage's orbit camera: a drag turns the pivot by the horizontal pointer movement, a
// release lets it keep turning by its own orientation (with the frame-time factor clamped to
// 0..1), and a press stops that at once.
#include "menu/RotateCamera.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "support/EngineFixture.h"

#include <cmath>

namespace pb::test {
namespace {

glm::quat yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

class RotateCameraTest : public EngineFixture {
  protected:
    GameObject* pivot = nullptr;
    RotateCamera* camera = nullptr;

    void SetUp() override {
        build([&] {
            pivot = &engine.createObject("pivot");
            auto& canvas = engine.createObject("canvas");
            canvas.addComponent<UiCanvas>();
            auto& area = engine.createObject("dragArea", &canvas);
            area.addComponent<UiRect>().stretch();
            area.addComponent<UiImage>();
            camera = &area.addComponent<RotateCamera>();
            camera->cameraPivot = pivot;
        });
        frames(1);
    }
    // The pivot's turn about its vertical axis, in degrees.
    float pivotYaw() const {
        const glm::quat q = pivot->transform().localRotation();
        return glm::degrees(2.0f * std::atan2(q.y, q.w));
    }
    void press(glm::vec2 p) {
        engine.input().pointer(PointerPhase::Down, p);
        frames(1);
    }
    void moveTo(glm::vec2 p) { engine.input().pointer(PointerPhase::Move, p); }
    void release(glm::vec2 p) { engine.input().pointer(PointerPhase::Up, p); }
};

TEST_F(RotateCameraTest, DragTurnsThePivotByThePointerMovementOnly) {
    pivot->transform().setLocalRotation(yaw(30.0f));
    frames(10);
    EXPECT_NEAR(pivotYaw(), 30.0f, 1e-4f) << "nothing turns on its own before the first release";

    press({500, 500});
    moveTo({700, 500}); // 200 canvas units to the right: "Mouse X" is 20
    frames(1);
    EXPECT_NEAR(pivotYaw(), 50.0f, 1e-3f);

    // Two moves in one frame turn by the frame's whole movement once.
    moveTo({650, 500});
    moveTo({600, 500});
    frames(1);
    EXPECT_NEAR(pivotYaw(), 40.0f, 1e-3f);

    // Held still, or moved only up and down, the pivot stays where it is.
    moveTo({600, 800});
    frames(20);
    EXPECT_NEAR(pivotYaw(), 40.0f, 1e-3f);
    EXPECT_FALSE(camera->isDragFinished);
}

TEST_F(RotateCameraTest, AfterReleaseItKeepsTurningByItsVerticalComponentUntilPressed) {
    press({500, 500});
    moveTo({900, 500});
    frames(1);
    ASSERT_NEAR(pivotYaw(), 40.0f, 1e-3f);

    // The release frame already turns: by the y component of the orientation, in degrees.
    release({900, 500});
    float y = pivot->transform().rotation().y;
    frames(1);
    EXPECT_TRUE(camera->isDragFinished);
    EXPECT_NEAR(pivotYaw(), 40.0f + y, 1e-3f);
    for (int f = 0; f < 5; ++f) {
        const float before = pivotYaw();
        y = pivot->transform().rotation().y;
        frames(1);
        EXPECT_NEAR(pivotYaw(), before + y, 1e-3f) << "frame " << f;
    }

    // A new press stops the turning in its own frame.
    const float stopped = pivotYaw();
    press({900, 500});
    EXPECT_FALSE(camera->isDragFinished);
    frames(10);
    EXPECT_NEAR(pivotYaw(), stopped, 1e-4f);
}

TEST_F(RotateCameraTest, TheWorldOrientationDrivesTheTurningAndZeroStopsIt) {
    // Unturned: y is exactly 0, so a release leaves the pivot still.
    camera->isDragFinished = true;
    frames(30);
    EXPECT_EQ(pivot->transform().localRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

    // Under a parent turned by 30 degrees the pivot's own rotation is unturned, but its world
    // orientation is not: that is what it turns by.
    auto& base = engine.createObject("base");
    base.transform().setLocalRotation(yaw(30.0f));
    pivot->setParent(&base);
    frames(1);
    EXPECT_NEAR(pivotYaw(), std::sin(glm::radians(15.0f)), 1e-4f);
}

struct FactorCase {
    int rotateSpeed;
    float frameSeconds;
    float factor;
};

class RotateCameraFactorTest : public RotateCameraTest,
                               public ::testing::WithParamInterface<FactorCase> {};

TEST_P(RotateCameraFactorTest, TheTurnAfterReleaseIsYTimesTheClampedFactor) {
    const FactorCase& c = GetParam();
    camera->rotateSpeed = c.rotateSpeed;
    camera->isDragFinished = true;
    pivot->transform().setLocalRotation(yaw(30.0f));
    const float y = std::sin(glm::radians(15.0f));
    frames(1, c.frameSeconds);
    EXPECT_NEAR(pivotYaw(), 30.0f + y * c.factor, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, RotateCameraFactorTest,
                         ::testing::Values(FactorCase{10, 1.0f / 60.0f, 1.0f}, // not 1.67
                                           FactorCase{10, 0.01f, 1.0f},
                                           FactorCase{10, 0.005f, 0.5f}, FactorCase{1, 0.02f, 0.2f},
                                           FactorCase{0, 1.0f / 60.0f, 0.0f},
                                           FactorCase{-5, 0.02f, 0.0f})); // clamped at 0

} // namespace
} // namespace pb::test
