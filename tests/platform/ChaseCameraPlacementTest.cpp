// Where the chase camera puts the car on screen while it drives, turns, backs up and stops, near
// walls and parked cars, on a landscape screen and a phone held upright: every frame the car's
// middle stays in the upper middle, between the steering controls and the pedals, no corner of
// the car goes under those controls, and the camera is never inside a prop or behind one.
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletPhysicsWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "platform/vehicle/ChaseCamera.h"
#include "support/EngineFixture.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <optional>
#include <vector>

namespace pb::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr glm::vec3 kCarSize{1.8f, 1.5f, 4.2f};

// A stretch of driving: `speed` m/s along the car's heading (negative backwards) while it
// turns by `turn` degrees a second; `spin` degrees of heading added at its start (a bump).
struct Leg {
    float seconds;
    float speed;
    float turn = 0.0f;
    float spin = 0.0f;
};

struct Box {
    glm::vec3 at, size;
};

// A screen and the parts of it the middle of the car must stay in, as shares of the width and
// height from the top left, and the lower corners the driving controls cover.
struct Screen {
    const char* name;
    glm::vec2 pixels;
    glm::vec2 middleMin, middleMax;
    glm::vec2 leftControls;  // x below and y beyond: the steering controls
    glm::vec2 rightControls; // x beyond and y beyond: the gear lever and pedals
};

const Screen kScreens[] = {
    {"Landscape", {1280, 720}, {0.3f, 0.2f}, {0.64f, 0.62f}, {0.27f, 0.56f}, {0.64f, 0.66f}},
    {"Upright", {412, 915}, {0.27f, 0.09f}, {0.64f, 0.6f}, {0.27f, 0.86f}, {0.64f, 0.86f}},
};

void PrintTo(const Screen& s, std::ostream* os) {
    *os << s.name;
}

struct Drive {
    const char* name;
    std::vector<Leg> legs;
    std::vector<Box> props;
    ChaseCamera::View view = ChaseCamera::View::Chase;
    std::optional<glm::vec3> focus = std::nullopt;
};

void PrintTo(const Drive& d, std::ostream* os) {
    *os << d.name;
}

using View = ChaseCamera::View;
// Parked cars either side of a lane the car drives up, and a wall across the end of a lane it
// backs into.
const std::vector<Box> kParkedCars{{{-2.6f, 0.75f, 6}, kCarSize},
                                   {{2.6f, 0.75f, 6}, kCarSize},
                                   {{-2.6f, 0.75f, -2}, kCarSize},
                                   {{2.6f, 0.75f, -2}, kCarSize}};
const std::vector<Box> kWallBehind{
    {{0, 2, -8}, {14, 4, 0.4f}}, {{-2.4f, 2, -3}, {0.4f, 4, 10}}, {{2.4f, 2, -3}, {0.4f, 4, 10}}};
// A lock-up garage the car has driven into, as the levels build it: side walls and a back wall
// just past the car's nose, open above.
const std::vector<Box> kGarage{{{-2.4f, 1.3f, 1}, {0.3f, 2.6f, 9}},
                               {{2.4f, 1.3f, 1}, {0.3f, 2.6f, 9}},
                               {{0, 1.3f, 3.0f}, {4.6f, 2.6f, 0.3f}}};

const Drive kDrives[] = {
    {"Forward", {{2.5f, 5}}, {}},
    {"TurningLeftAtFullLock", {{0.5f, 4}, {2.5f, 4, -45}}, {}},
    {"TurningRightAtSpeed", {{0.5f, 8}, {2.0f, 8, 30}}, {}},
    {"Reversing", {{2.5f, -2}}, {}},
    {"ReversingWhileTurning", {{2.5f, -2, 35}}, {}},
    {"StoppedAfterAReverse", {{1.5f, -2}, {2.0f, 0}}, {}},
    {"DrivingOffAfterAReverse", {{1.5f, -2}, {1.0f, 0}, {2.0f, 3}}, {}},
    {"BetweenParkedCars", {{3.0f, 3}}, kParkedCars},
    {"PullingAwayFromATallBuildingBehind", {{1.0f, 0}, {2.0f, 2}}, {{{0, 10, -3.5f}, {14, 20, 2}}}},
    {"PullingAwayFromAWallBehind", {{1.0f, 0}, {2.0f, 2}}, {{{0, 2, -4}, {14, 4, 0.4f}}}},
    {"ReversingIntoAWalledLane", {{2.3f, -2}, {1.0f, 0}}, kWallBehind},
    {"BackingOutOfALockUpGarage", {{1.0f, 0}, {2.5f, -1.5f}}, kGarage},
    {"OverheadInALockUpGarage", {{1.0f, 0}}, kGarage, View::Overhead},
    {"SpunRoundByABump", {{1.0f, 4}, {1.5f, 0, 0, 70}}, {}},
    {"FramingABayBeside", {{3.0f, 1}}, {}, View::Chase, glm::vec3(7, 0, 4)},
    {"OverheadReversing", {{1.0f, 3}, {2.0f, -2, 20}}, {}, View::Overhead},
    {"CloseRearBetweenParkedCars", {{3.0f, 3}}, kParkedCars, View::CloseRear},
    {"CloseRearIntoAWalledLane", {{2.3f, -2}}, kWallBehind, View::CloseRear},
};

class ChaseCameraPlacement : public EngineFixture,
                             public ::testing::WithParamInterface<std::tuple<Drive, Screen>> {
  protected:
    void SetUp() override {
        const auto& [drive, screen] = GetParam();
        engine.setPhysics(std::make_unique<BulletPhysicsWorld>(engine));
        engine.ui().setScreenSize(screen.pixels);
        build([&] {
            auto& ground = engine.createObject("Ground");
            ground.transform().setLocalPosition({0, -0.5f, 0});
            ground.addComponent<BoxCollider>(glm::vec3(400, 1, 400));
            for (const Box& b : drive.props) {
                auto& o = engine.createObject("Prop");
                o.transform().setLocalPosition(b.at);
                o.addComponent<BoxCollider>(b.size);
            }
            car = &engine.createObject("Car");
            auto& body = engine.createObject("Body", car);
            body.addComponent<BoxCollider>(kCarSize, glm::vec3(0, 0.75f, 0));
        });
        chase = &ChaseCamera::create(engine);
        chase->setView(drive.view);
        chase->setTarget(car);
        chase->setFocus(drive.focus);
    }

    glm::vec3 eye() const { return chase->camera()->transform().position(); }

    // Where a point shows, as shares of the screen from its top left; nullopt behind the eye.
    std::optional<glm::vec2> onScreen(glm::vec3 p) const {
        const Camera& c = *chase->camera();
        const glm::vec2 px = std::get<1>(GetParam()).pixels;
        const glm::vec4 clip = c.projectionMatrix(px.x / px.y) * c.viewMatrix() * glm::vec4(p, 1);
        if (clip.w <= 0.0f)
            return std::nullopt;
        return glm::vec2(clip.x / clip.w + 1.0f, 1.0f - clip.y / clip.w) * 0.5f;
    }

    // The first thing a ray from the eye to `p` meets that is not the car, or null.
    const GameObject* blocking(glm::vec3 p) {
        const glm::vec3 d = p - eye();
        const auto hit = engine.physics()->raycast(eye(), glm::normalize(d), glm::length(d));
        if (!hit || !hit->collider)
            return nullptr;
        for (const GameObject* o = &hit->collider->gameObject(); o; o = o->parent())
            if (o == car)
                return nullptr;
        return &hit->collider->gameObject();
    }

    void check(const std::string& when) {
        const auto& [drive, screen] = GetParam();
        const glm::vec3 middle = car->transform().position() + glm::vec3(0, 0.75f, 0);
        const auto m = onScreen(middle);
        ASSERT_TRUE(m) << when << ": the car is behind the camera";
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(*m, screen.middleMin)) &&
                    glm::all(glm::lessThanEqual(*m, screen.middleMax)))
            << when << ": the car's middle shows at " << m->x << ", " << m->y;
        for (int k = 0; k < 8; ++k) {
            const glm::vec3 corner{(k & 1 ? 0.5f : -0.5f) * kCarSize.x, (k & 2 ? 1.5f : 0.0f),
                                   (k & 4 ? 0.5f : -0.5f) * kCarSize.z};
            const auto c = onScreen(car->transform().transformPoint(corner));
            if (!c)
                continue; // under the camera in a raised view: not under the controls either
            const bool underLeft = c->x < screen.leftControls.x && c->y > screen.leftControls.y;
            const bool underRight = c->x > screen.rightControls.x && c->y > screen.rightControls.y;
            EXPECT_FALSE(underLeft || underRight)
                << when << ": a corner of the car shows under the controls at " << c->x << ", "
                << c->y;
        }
        for (const Box& b : drive.props) {
            const glm::vec3 off = glm::abs(eye() - b.at) - b.size * 0.5f;
            EXPECT_GT(std::max({off.x, off.y, off.z}), 0.05f) << when << ": inside a prop";
        }
        EXPECT_EQ(blocking(middle), nullptr) << when << ": a prop hides the car";
    }

    GameObject* car = nullptr;
    ChaseCamera* chase = nullptr;
};

TEST_P(ChaseCameraPlacement, KeepsTheCarInTheUpperMiddleAndTheCameraInTheOpen) {
    const Drive& drive = std::get<0>(GetParam());
    frames(1, kFrame);
    check("at the start");
    float heading = 0.0f;
    int frame = 0;
    for (const Leg& leg : drive.legs) {
        heading += leg.spin;
        for (int i = 0; i < static_cast<int>(leg.seconds / kFrame); ++i, ++frame) {
            heading += leg.turn * kFrame;
            Transform& t = car->transform();
            t.setLocalRotation(glm::angleAxis(glm::radians(heading), glm::vec3(0, 1, 0)));
            t.setLocalPosition(t.localPosition() + t.forward() * leg.speed * kFrame);
            frames(1, kFrame);
            check("frame " + std::to_string(frame));
            if (HasFailure())
                return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Drives, ChaseCameraPlacement,
                         ::testing::Combine(::testing::ValuesIn(kDrives),
                                            ::testing::ValuesIn(kScreens)),
                         [](const auto& test) {
                             return std::string(std::get<0>(test.param).name) +
                                    std::get<1>(test.param).name;
                         });

} // namespace
} // namespace pb::test
