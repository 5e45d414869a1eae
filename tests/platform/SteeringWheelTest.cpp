// The on-screen steering wheel of the WHEEL driving controls: a drag turns it by the angle the
// finger sweeps around its centre from where the drag started, clamped to the wheel's lock; its
// object (and so its image) turns with it; let go, it springs back to the centre.
#include "platform/vehicle/SteeringWheel.h"
#include "engine/core/Engine.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "platform/vehicle/DrivingControls.h"
#include "support/EngineFixture.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace pb::test {
namespace {

class SteeringWheelTest : public EngineFixture {
  protected:
    SteeringWheelTest() {
        GameObject* canvas = nullptr;
        build([&] {
            canvas = &engine.createObject("Canvas");
            canvas->addComponent<UiCanvas>();
            canvas->addComponent<UiRect>().stretch();
        });
        DrivingControls& controls = DrivingControls::build(engine, *canvas);
        controls.setScheme(ControlScheme::SteeringWheel);
        wheel = controls.wheel;
        frames(1);
        centre = engine.ui().worldRect(wheel->gameObject()).center();
    }

    // The point `degrees` round from the top of the wheel (clockwise), `radius` from its centre.
    glm::vec2 at(float degrees, float radius = 150.0f) const {
        const float a = glm::radians(degrees);
        return centre + radius * glm::vec2(std::sin(a), -std::cos(a));
    }
    void pointer(PointerPhase phase, glm::vec2 p) {
        engine.input().pointer(phase, p);
        frames(1);
    }
    // Presses at the first angle and drags through the others in steps of at most 10 degrees.
    void drag(const std::vector<float>& path) {
        pointer(PointerPhase::Down, at(path.front()));
        for (std::size_t i = 1; i < path.size(); ++i) {
            const float from = path[i - 1], to = path[i];
            const int n = std::max(1, static_cast<int>(std::ceil(std::abs(to - from) / 10.0f)));
            for (int k = 1; k <= n; ++k)
                pointer(PointerPhase::Move,
                        at(from + (to - from) * static_cast<float>(k) / static_cast<float>(n)));
        }
    }
    // The wheel object's turn on screen, degrees clockwise.
    float imageTurn() const {
        return -glm::degrees(glm::roll(wheel->gameObject().transform().localRotation()));
    }

    SteeringWheel* wheel = nullptr;
    glm::vec2 centre{};
};

struct DragCase {
    const char* name;
    std::vector<float> path; // degrees round from the top where the finger goes, in order
    float angle;             // the wheel's angle at the end of the drag
};

TEST_F(SteeringWheelTest, ADragTurnsTheWheelByTheAngleSweptRoundItsCentre) {
    const DragCase cases[] = {
        {"QuarterTurnRightFromTheTop", {0, 90}, 90},
        {"QuarterTurnLeftFromTheTop", {0, -90}, -90},
        {"GrabbedAtTheSideTurnedDown", {90, 150}, 60},
        {"ThereAndPartWayBack", {0, 120, 30}, 30},
        {"OverTheBottomTheAngleDoesNotJump", {135, 225}, 90},
        {"PastTheLockItStopsThere", {0, 270}, 180},
        {"PastTheLockLeft", {0, -200}, -180},
        // Past the lock and back: the wheel follows the finger again once the finger is back
        // within the lock, measured from where the drag started.
        {"PastTheLockAndBack", {0, 270, 135}, 135},
        {"PressWithoutMoving", {40}, 0},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        drag(c.path);
        EXPECT_NEAR(wheel->angle(), c.angle, 0.5f);
        EXPECT_NEAR(wheel->steer(), c.angle / wheel->maxAngle, 0.005f);
        // Half a turn either way looks the same on screen.
        EXPECT_NEAR(std::remainder(imageTurn() - c.angle, 360.0f), 0.0f, 0.5f)
            << "the image turns with the wheel";
        pointer(PointerPhase::Up, at(c.path.back()));
        frames(60);
        EXPECT_FLOAT_EQ(wheel->angle(), 0.0f) << "let go, it springs back";
        EXPECT_NEAR(imageTurn(), 0.0f, 1e-3f);
    }
}

TEST_F(SteeringWheelTest, AFingerOverTheHubLeavesTheWheelWhereItIs) {
    drag({0, 60});
    // Through the hub and out on the other side: the hub gives no angle, so the wheel does not
    // swing by the half turn the pointer's angle flips by there.
    pointer(PointerPhase::Move, at(240, 5.0f));
    EXPECT_NEAR(wheel->angle(), 60.0f, 0.5f);
    pointer(PointerPhase::Move, at(70));
    EXPECT_NEAR(wheel->angle(), 70.0f, 0.5f);
}

TEST_F(SteeringWheelTest, GrabbedWhileSpringingBackItTurnsOnFromWhereItIs) {
    drag({0, 90});
    pointer(PointerPhase::Up, at(90));
    frames(6); // part of the way back
    const float caught = wheel->angle();
    ASSERT_GT(caught, 10.0f);
    ASSERT_LT(caught, 89.0f);
    drag({-30, 0});
    EXPECT_NEAR(wheel->angle(), caught + 30.0f, 1.0f);
}

} // namespace
} // namespace pb::test
