// The vehicle package's scene-wide access: spawning the player car, the player's input sources,
// the chase camera, the control schemes and the on-screen controls, on real Bullet physics.
#include "platform/vehicle/VehicleSceneManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletPhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScrollbar.h"
#include "engine/ui/UiText.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/DrivingControls.h"
#include "platform/vehicle/GearLever.h"
#include "platform/vehicle/HoldButton.h"
#include "platform/vehicle/OnScreenInput.h"
#include "platform/vehicle/SteeringWheel.h"
#include "platform/vehicle/VehicleTemplate.h"
#include "support/EngineFixture.h"

#include <glm/gtc/quaternion.hpp>

namespace pb::test {
namespace {

// A plain box car: rigid body, body collider, controller, engine sound and one headlight.
VehicleTemplate boxCar() {
    VehicleTemplate t;
    t.name = "Box";
    // The settings are copied into the callback, which outlives the local template. The return
    // type is spelled out because a lambda would otherwise deduce a plain GameObject and try to
    // return a copy.
    t.build = [settings = t.settings](Engine& e) -> GameObject& {
        GameObject& root = e.createObject("BoxCar");
        auto& rb = root.addComponent<RigidBody>();
        CarController::configureBody(rb, settings);
        auto& car = root.addComponent<CarController>(settings);
        car.engineSound = &root.addComponent<AudioSource>();
        GameObject& shape = e.createObject("Body", &root);
        // The tag goes on the child that holds the collider, not on the root with the rigid body.
        shape.tag = "PlayerCar";
        // The box is 0.9 high and centred at 0.75, so its underside is 0.75 - 0.45 = 0.30 above
        // the car's origin and clear of the ground.
        shape.addComponent<BoxCollider>(glm::vec3(1.7f, 0.9f, 4.0f), glm::vec3(0, 0.75f, 0));
        GameObject& lamp = e.createObject("Headlight", &root);
        car.headlights.push_back(&lamp.addComponent<Light>());
        return root;
    };
    return t;
}

// The fixture spawns no car itself, because several tests must set the scheme, the mixer group or
// the on-screen controls first and then see what the spawn makes of them.
class VehicleSceneTest : public EngineFixture {
  protected:
    VehicleSceneTest() {
        // The physics world is in place before the scene is built, so the ground's collider is
        // created with a world to belong to.
        engine.setPhysics(std::make_unique<BulletPhysicsWorld>(engine));
        build([&] {
            auto& ground = engine.createObject("Ground");
            // The slab is 1 thick, so centring it at -0.5 puts its top at y = 0, the height at
            // which the cars are spawned.
            ground.transform().setLocalPosition({0, -0.5f, 0});
            ground.addComponent<BoxCollider>(glm::vec3(400, 1, 400));
            manager = &engine.createObject("Vehicles").addComponent<VehicleSceneManager>();
        });
    }
    // Every frame lasts one fixed step, so n counts physics steps as well as frames.
    void steps(int n) { frames(n, Time::kFixedDelta); }
    // The quaternion is written w first, so {1, 0, 0, 0} means no turn.
    CarController* spawnAtOrigin() { return manager->spawn(boxCar(), {0, 0, 0}, {1, 0, 0, 0}); }
    // On-screen controls on a canvas, as the driving scene has them.
    DrivingControls& controls() {
        GameObject* canvas = nullptr;
        build([&] {
            canvas = &engine.createObject("Canvas");
            canvas->addComponent<UiCanvas>();
            canvas->addComponent<UiRect>().stretch();
        });
        // Tests call this before they spawn a car, since the manager is expected to hold the panel
        // once spawn has returned.
        return DrivingControls::build(engine, *canvas);
    }
    // A vertical lever with its gear label, as the driving HUD has it.
    GearLever& gearLever() {
        GearLever* lever = nullptr;
        build([&] {
            GameObject& gear = engine.createObject("GearButton");
            GameObject& bar = engine.createObject("Lever", &gear);
            bar.addComponent<UiScrollbar>().horizontal = false;
            GameObject& text = engine.createObject("GearLabel", &gear);
            // The component's own `lever` is not set here although the tests move it, so GearLever
            // has to find the scrollbar in the child built just above.
            lever = &gear.addComponent<GearLever>();
            lever->label = &text.addComponent<UiText>("D");
            lever->reverseMark = &engine.createObject("RMark", &gear).addComponent<UiText>("R");
            lever->driveMark = &engine.createObject("DMark", &gear).addComponent<UiText>("D");
        });
        return *lever;
    }
    // Sends a single pointer event, so a full press needs Down and then Up, with a frame run after
    // each before its effect is read.
    void tap(glm::vec2 at, PointerPhase phase) { engine.input().pointer(phase, at); }
    glm::vec2 centreOf(const Component& c) {
        return engine.ui().worldRect(c.gameObject()).center();
    }

    VehicleSceneManager* manager = nullptr;
};

// No frame runs between the spawn and the checks: the player's car, its running engine, its sound
// and the camera's target must all be set inside the call.
TEST_F(VehicleSceneTest, SpawnedCarIsTheActivePlayerVehicleAsSoonAsSpawnReturns) {
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    CarController* car = manager->spawn(boxCar(), {5, 0, 8}, turned);
    ASSERT_TRUE(car);
    EXPECT_EQ(manager->activePlayerVehicle(), car);
    EXPECT_EQ(manager->activePlayerObject(), &car->gameObject());
    EXPECT_EQ(manager->activePlayerTransform(), &car->transform());
    EXPECT_TRUE(car->controllable);
    EXPECT_TRUE(car->engineRunning());
    EXPECT_TRUE(car->engineSound->isPlaying());
    EXPECT_EQ(car->transform().position(), glm::vec3(5, 0, 8));
    // A turn of 90 degrees about +Y takes the forward direction from +Z to +X.
    EXPECT_NEAR(car->transform().forward().x, 1.0f, 1e-5f);
    // The camera rig follows it, with its camera on child 0 of child 0.
    ChaseCamera* camera = manager->activePlayerCamera();
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->target(), &car->gameObject());
    EXPECT_TRUE(camera->gameObject().child(0)->child(0)->getComponent<Camera>());
    EXPECT_EQ(camera->camera(), camera->gameObject().child(0)->child(0)->getComponent<Camera>());
}

TEST_F(VehicleSceneTest, ASecondSpawnTakesOverAndABrokenTemplateIsRefused) {
    CarController* first = spawnAtOrigin();
    CarController* second = manager->spawn(boxCar(), {10, 0, 0}, {1, 0, 0, 0});
    EXPECT_EQ(manager->activePlayerVehicle(), second);
    // The first car stays in the scene and merely loses control, which keeps two cars from
    // answering the same keys.
    EXPECT_FALSE(first->controllable);
    EXPECT_EQ(manager->activePlayerCamera()->target(), &second->gameObject());

    // This template has no build function. The refusal must come before the takeover, so that a
    // failed spawn leaves the second car as the player's.
    VehicleTemplate broken;
    broken.name = "Nothing";
    EXPECT_EQ(manager->spawn(broken, {0, 0, 0}, {1, 0, 0, 0}), nullptr);
    EXPECT_TRUE(services.loggedContaining("'Nothing' cannot be built"));
    EXPECT_EQ(manager->activePlayerVehicle(), second);
}

TEST_F(VehicleSceneTest, EngineSoundPlaysInTheVehicleGroupWithPitchFollowingEngineSpeed) {
    auto mixer = std::make_shared<AudioMixer>("Vehicles");
    mixer->expose("MyExposedParam", 1.0f);
    // The group is set before the spawn, which is when it is handed to the car's engine sound.
    manager->vehicleMixerGroup = std::make_shared<AudioMixerGroup>("Car", mixer, "MyExposedParam");
    CarController* car = spawnAtOrigin();
    EXPECT_EQ(car->engineSound->outputGroup, manager->vehicleMixerGroup);
    steps(20);
    const float idlePitch = car->engineSound->pitch;
    // The throttle is written straight to the car and no key is held, so the value has to last
    // through the following steps without being overwritten by the player's idle input.
    car->input.throttle = 1.0f;
    steps(100);
    EXPECT_GT(car->engineRpm(), car->settings.idleRpm);
    EXPECT_GT(car->engineSound->pitch, idlePitch + 0.2f);
    mixer->setFloat("MyExposedParam", 0.01f);
    // The gain is the source's volume times the group's parameter. No frame runs after the change,
    // so it has to be worked out when asked for.
    EXPECT_NEAR(car->engineSound->effectiveGain(), car->engineSound->volume * 0.01f, 1e-6f);
}

TEST_F(VehicleSceneTest, KeyboardDrivesTheControllableCarOnly) {
    CarController* car = spawnAtOrigin();
    steps(10);
    engine.input().pressKey(Key::W);
    // Driving straight on from the origin moves the car along +Z, which is why the distance is
    // read from z.
    steps(100);
    EXPECT_GT(car->speedKmh(), 10.0f);
    EXPECT_GT(car->transform().position().z, 2.0f);
    EXPECT_EQ(car->lastInput().throttle, 1.0f);
    engine.input().releaseKey(Key::W);

    car->controllable = false;
    engine.input().pressKey(Key::Left);
    steps(5);
    EXPECT_EQ(car->lastInput().steer, 0.0f);
}

struct SourceCase {
    const char* name;
    // A plain function pointer takes only lambdas without captures, so the engine and the manager
    // come in as arguments.
    void (*apply)(Engine&, VehicleSceneManager&);
    DriveInput expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SourceCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const SourceCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayerInputTest : public VehicleSceneTest,
                        public ::testing::WithParamInterface<SourceCase> {};

// The input is read straight from the manager, with no car spawned and no frame run after the
// source is applied.
TEST_P(PlayerInputTest, EverySourceFeedsTheSameInput) {
    GetParam().apply(engine, *manager);
    const DriveInput in = manager->playerInput();
    const DriveInput& want = GetParam().expected;
    EXPECT_EQ(in.throttle, want.throttle);
    EXPECT_EQ(in.brake, want.brake);
    EXPECT_FLOAT_EQ(in.steer, want.steer);
    EXPECT_FLOAT_EQ(in.steerKeys, want.steerKeys);
    EXPECT_EQ(in.handbrake, want.handbrake);
    EXPECT_EQ(in.boost, want.boost);
}

// The expected values are listed as throttle, brake, steer, handbrake, boost, a flag that is not
// compared here, and steerKeys. Values left off the end keep their defaults, so the shorter lists
// also expect steerKeys to be 0.
INSTANTIATE_TEST_SUITE_P(
    Sources, PlayerInputTest,
    ::testing::Values(SourceCase{"Arrows",
                                 [](Engine& e, VehicleSceneManager&) {
                                     // Arrow keys count as full left or right and go into
                                     // steerKeys, while steer stays 0 for the analogue sources.
                                     e.input().pressKey(Key::Up);
                                     e.input().pressKey(Key::Right);
                                 },
                                 {1, 0, 0, false, false, false, 1}},
                      SourceCase{"WasdSpaceShift",
                                 [](Engine& e, VehicleSceneManager&) {
                                     // S brakes, A gives -1 in steerKeys, Space is the handbrake
                                     // and left Shift the boost; all four are held together to
                                     // show that none hides another.
                                     for (Key k : {Key::S, Key::A, Key::Space, Key::LeftShift})
                                         e.input().pressKey(k);
                                 },
                                 {0, 1, 0, true, true, false, -1}},
                      SourceCase{"ControllerAxes",
                                 [](Engine& e, VehicleSceneManager&) {
                                     // Axis values pass through unchanged, and the sideways one
                                     // lands in steer, not in steerKeys.
                                     e.input().setAxis("Steer", -0.4f);
                                     e.input().setAxis("Throttle", 0.6f);
                                 },
                                 {0.6f, 0, -0.4f, false, false}},
                      SourceCase{
                          "OnScreenBoost",
                          [](Engine& e, VehicleSceneManager& m) {
                              // The button is handed to the manager directly, because no spawn
                              // happens here that would look for it.
                              e.build([&] {
                                  auto& race =
                                      e.createObject("RaceButton").addComponent<OnScreenInput>();
                                  race.setPressed(true);
                                  m.boostInput = &race;
                              });
                          },
                          {0, 0, 0, false, true}},
                      SourceCase{"KeyboardSwitchedOff",
                                 [](Engine& e, VehicleSceneManager& m) {
                                     m.keyboardEnabled = false;
                                     e.input().pressKey(Key::Up);
                                 },
                                 {0, 0, 0, false, false}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(VehicleSceneTest, BoostInputFoundByTypeAtSpawnMakesTheCarBoost) {
    OnScreenInput* race = nullptr;
    build([&] { race = &engine.createObject("RaceButton").addComponent<OnScreenInput>(); });
    CarController* car = spawnAtOrigin();
    // The test never assigns boostInput: the spawn has to find the button, which therefore must
    // exist before the car does.
    EXPECT_EQ(manager->boostInput, race);
    car->input.throttle = 1.0f;
    race->setPressed(true);
    steps(5);
    EXPECT_TRUE(car->boosting());
    race->setPressed(false);
    // A single step after the release is enough to end the boost.
    steps(1);
    EXPECT_FALSE(car->boosting());
}

TEST_F(VehicleSceneTest, HighBeamFlagLengthensTheHeadlights) {
    CarController* car = spawnAtOrigin();
    Light* lamp = car->headlights.front();
    const float lowRange = lamp->range;
    car->setHighBeams(true);
    EXPECT_TRUE(car->highBeams());
    EXPECT_GT(lamp->range, lowRange);
    car->setHighBeams(false);
    EXPECT_FALSE(car->highBeams());
    // The low range comes back to the value read before, so switching the beams on and off
    // repeatedly does not make it drift.
    EXPECT_FLOAT_EQ(lamp->range, lowRange);
}

TEST_F(VehicleSceneTest, SchemeChosenBeforeSpawnShowsTheWheelAndHidesTheButtons) {
    // There is no panel yet, so the manager has to remember the scheme and apply it when the spawn
    // connects the controls.
    manager->setControlScheme(ControlScheme::SteeringWheel);
    DrivingControls& panel = controls();
    spawnAtOrigin();
    EXPECT_EQ(manager->controls, &panel);
    EXPECT_EQ(panel.scheme(), ControlScheme::SteeringWheel);
    EXPECT_TRUE(panel.wheelGroup->activeInHierarchy());
    EXPECT_FALSE(panel.buttonsGroup->activeInHierarchy());
    // With the panel connected a change reaches it at once, without a frame.
    manager->setControlScheme(ControlScheme::TouchButtons);
    EXPECT_FALSE(panel.wheelGroup->activeInHierarchy());
    EXPECT_TRUE(panel.buttonsGroup->activeInHierarchy());
}

TEST_F(VehicleSceneTest, HoldButtonsCountWhileThePointerIsDown) {
    DrivingControls& panel = controls();
    CarController* car = spawnAtOrigin();
    int presses = 0, releases = 0;
    // The pedal is held for 30 steps below, yet the counts must end at one: the callbacks fire on
    // the change and not on every frame of the hold.
    panel.throttle->onPress = [&] { ++presses; };
    panel.throttle->onRelease = [&] { ++releases; };
    auto* pedal = panel.throttle->gameObject().getComponent<UiImage>();
    const glm::vec4 rest = pedal->color;
    tap(centreOf(*panel.throttle), PointerPhase::Down);
    steps(30);
    EXPECT_TRUE(panel.throttle->held());
    // The three channels are summed, so the check asks for a brighter pedal without fixing its
    // colour.
    EXPECT_GT(pedal->color.r + pedal->color.g + pedal->color.b, rest.r + rest.g + rest.b + 0.3f)
        << "a held pedal lights up";
    EXPECT_EQ(car->lastInput().throttle, 1.0f);
    EXPECT_GT(car->speedKmh(), 1.0f);
    tap(centreOf(*panel.throttle), PointerPhase::Up);
    steps(1);
    EXPECT_FALSE(panel.throttle->held());
    EXPECT_EQ(car->lastInput().throttle, 0.0f);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(pedal->color, rest);

    tap(centreOf(*panel.steerLeft), PointerPhase::Down);
    steps(1);
    // The steering buttons feed the same field as the keyboard, with -1 for left.
    EXPECT_EQ(car->lastInput().steerKeys, -1.0f);
    tap(centreOf(*panel.steerLeft), PointerPhase::Up);
}

TEST_F(VehicleSceneTest, SteeringWheelTurnsUnderADragAndSpringsBackWhenReleased) {
    manager->setControlScheme(ControlScheme::SteeringWheel);
    DrivingControls& panel = controls();
    CarController* car = spawnAtOrigin();
    SteeringWheel& wheel = *panel.wheel;
    const glm::vec2 c = centreOf(wheel);
    // Grab the top of the wheel and drag a quarter turn clockwise, to its right side.
    tap(c + glm::vec2(0, -150), PointerPhase::Down);
    steps(1);
    // Ten moves of 9 degrees make the quarter turn. A frame runs after each one so that the wheel
    // sees the finger go round in small steps; the last point is (150, 0) from the centre, where
    // the finger is then lifted.
    for (int i = 1; i <= 10; ++i) {
        const float a = glm::radians(9.0f * static_cast<float>(i));
        tap(c + 150.0f * glm::vec2(std::sin(a), -std::cos(a)), PointerPhase::Move);
        steps(1);
    }
    EXPECT_NEAR(wheel.angle(), 90.0f, 1.0f);
    // The lock is 180 degrees either way, so 90 degrees is half steer.
    EXPECT_NEAR(wheel.steer(), 0.5f, 0.01f);
    EXPECT_NEAR(car->lastInput().steer, 0.5f, 0.01f);
    tap(c + glm::vec2(150, 0), PointerPhase::Up);
    // One second is allowed for the spring, which must end at exactly zero or the car would keep
    // pulling to one side.
    frames(60, 1.0f / 60.0f);
    EXPECT_EQ(wheel.angle(), 0.0f);
    EXPECT_FALSE(wheel.held());
    EXPECT_EQ(car->lastInput().steer, 0.0f);
}

TEST_F(VehicleSceneTest, GearLeverLabelAndInputFollowTheLeverPosition) {
    GearLever& lever = gearLever();
    spawnAtOrigin();
    ASSERT_EQ(manager->gearLever, &lever);
    // R sits in the upper half of the lever (low values), D in the rest.
    const std::pair<float, const char*> positions[] = {
        {0.0f, "R"}, {0.3f, "R"}, {0.5f, "D"}, {1.0f, "D"}, {0.1f, "R"}};
    // The value 0.5 sits on the border and counts as D. Ending on 0.1 after two D positions checks
    // the way back into R, too.
    for (const auto& [value, gear] : positions) {
        lever.lever->setValue(value);
        frames(1);
        EXPECT_EQ(lever.label->text, gear) << value;
        const bool backing = std::string(gear) == "R";
        EXPECT_EQ(manager->playerInput().reverse, backing) << value;
        // Only the end mark of the gear the car is in is lit, in that gear's colour.
        const UiText& lit = backing ? *lever.reverseMark : *lever.driveMark;
        const UiText& dim = backing ? *lever.driveMark : *lever.reverseMark;
        EXPECT_EQ(lit.color, backing ? lever.reverseColour : lever.driveColour) << value;
        EXPECT_EQ(dim.color, lever.idleMarkColour) << value;
    }
}

TEST_F(VehicleSceneTest, InReverseTheThrottleBacksUpAndTheBrakeOnlyBrakes) {
    GearLever& lever = gearLever();
    CarController* car = spawnAtOrigin();
    steps(10);
    lever.lever->setValue(0.0f);
    engine.input().pressKey(Key::Up);
    steps(150);
    EXPECT_LT(car->speedKmh(), -5.0f);
    // Speed is signed, with backwards negative. The extra 1 km/h leaves room for a small overshoot
    // of the reverse limit.
    EXPECT_GT(car->speedKmh(), -car->settings.maxReverseKmh - 1.0f);
    EXPECT_EQ(car->gear(), -1);
    EXPECT_LT(car->transform().position().z, -3.0f);
    engine.input().releaseKey(Key::Up);

    // The brake stops it and then holds it; it never drives it anywhere.
    engine.input().pressKey(Key::Down);
    steps(100);
    // The position is taken once the car has stopped, so the next 100 steps with the brake still
    // held measure creep alone.
    const glm::vec3 stopped = car->transform().position();
    EXPECT_NEAR(car->speedKmh(), 0.0f, 0.5f);
    steps(100);
    EXPECT_LT(glm::length(car->transform().position() - stopped), 0.05f);
    engine.input().releaseKey(Key::Down);

    // Back in D the throttle drives forwards again.
    lever.lever->setValue(1.0f);
    engine.input().pressKey(Key::Up);
    steps(100);
    EXPECT_GT(car->speedKmh(), 5.0f);
    // The gearbox may already have shifted up by now, so any forward gear will do.
    EXPECT_GE(car->gear(), 1);
}

// The counterpart of the test above: with the lever in D, the brake held at a standstill drives
// the car backwards, which in R it must not do.
TEST_F(VehicleSceneTest, InDriveTheBrakeKeyHeldAtRestStillReverses) {
    gearLever().lever->setValue(1.0f);
    CarController* car = spawnAtOrigin();
    steps(10);
    engine.input().pressKey(Key::Down);
    steps(100);
    EXPECT_LT(car->speedKmh(), -3.0f);
    EXPECT_EQ(car->gear(), -1);
}

TEST_F(VehicleSceneTest, SteeringEasesTowardsItsTargetInsteadOfJumping) {
    CarController* car = spawnAtOrigin();
    car->input.steer = 1.0f;
    steps(1);
    const float afterOne = car->steerAngle();
    EXPECT_GT(afterOne, 0.0f);
    // One step must cover less than half of the way to full lock; 50 more bring it within half a
    // degree.
    EXPECT_LT(afterOne, car->settings.maxSteerAngle * 0.5f);
    steps(50);
    EXPECT_NEAR(car->steerAngle(), car->settings.maxSteerAngle, 0.5f);
    car->input.steer = 0.0f;
    steps(50);
    // The angle has to arrive at exactly zero, so the easing must finish and not just creep ever
    // closer to its target.
    EXPECT_EQ(car->steerAngle(), 0.0f);
}

} // namespace
} // namespace pb::test
