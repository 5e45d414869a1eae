// The chase camera on real Bullet physics: it keeps out of props between it and the car (its own
// colliders and triggers aside), eases back out once they are gone, and frames a focus point
// (the bay) while the car is near it.
#include "platform/vehicle/ChaseCamera.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletPhysicsWorld.h"
#include "engine/render/Camera.h"
#include "support/EngineFixture.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

namespace pb::test {
namespace {

// Moves a car through a Bullet world by its transform alone and measures where the chase camera
// ends up. The fixture builds the ground, the car and the camera; tests add props with box(), step
// frames, and read the eye position, the view volume and the camera's own state. The car starts at
// the origin facing +Z, so in tests that leave it there the eye's z is simply minus its distance
// behind. Many checks come in pairs: one right after a change, to catch a jump, and one seconds
// later, to see the camera settled.
constexpr float kFrame = 1.0f / 60.0f;

class ChaseCameraTest : public EngineFixture {
  protected:
    ChaseCameraTest() {
        engine.setPhysics(std::make_unique<BulletPhysicsWorld>(engine));
        build([&] {
            auto& ground = engine.createObject("Ground");
            ground.transform().setLocalPosition({0, -0.5f, 0});
            ground.addComponent<BoxCollider>(glm::vec3(400, 1, 400));
            // A car-sized target facing +Z whose body box holds the look-at point.
            car = &engine.createObject("Car");
            // The collider sits on a child of the target, so leaving out the car's own colliders
            // has to cover its children too. Otherwise the body box, which spans y 0 to 1.5 and z
            // -2.1 to 2.1, would count as a prop in the way.
            auto& body = engine.createObject("Body", car);
            body.addComponent<BoxCollider>(glm::vec3(1.8f, 1.5f, 4.2f), glm::vec3(0, 0.75f, 0));
        });
        chase = &ChaseCamera::create(engine);
        chase->setTarget(car);
    }
    GameObject& box(const char* name, glm::vec3 at, glm::vec3 size, bool trigger = false) {
        GameObject* o = nullptr;
        build([&] {
            o = &engine.createObject(name);
            o->transform().setLocalPosition(at);
            o->addComponent<BoxCollider>(size).setTrigger(trigger);
        });
        return *o;
    }
    glm::vec3 eye() const { return chase->camera()->transform().position(); }
    // Moves the car along its heading at `speed` m/s for `seconds`, a frame at a time.
    void drive(float speed, float seconds) {
        // One frame follows each small move, so the camera sees steady motion rather than a single
        // leap. The count is truncated, so a long stretch can come out a frame short; passing
        // kFrame as the time gives exactly one step.
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            Transform& t = car->transform();
            t.setLocalPosition(t.localPosition() + t.forward() * speed * kFrame);
            frames(1, kFrame);
        }
    }
    // How far (metres) the camera sits ahead of the car's middle: negative behind it.
    float eyeAhead() const {
        return glm::dot(eye() - car->transform().position(), car->transform().forward());
    }
    // Whether the camera's view (16:9) shows this point.
    bool inView(glm::vec3 p) const {
        const Camera& c = *chase->camera();
        const glm::vec4 clip = c.projectionMatrix(16.0f / 9.0f) * c.viewMatrix() * glm::vec4(p, 1);
        // A point behind the eye has w at or below zero, and dividing by it would mirror the point
        // into the picture. Props in between are not considered: this tests the view's edges, not
        // whether something hides the point.
        if (clip.w <= 0.0f)
            return false;
        const glm::vec3 ndc = glm::vec3(clip) / clip.w;
        return std::abs(ndc.x) < 1.0f && std::abs(ndc.y) < 1.0f;
    }

    GameObject* car = nullptr;
    ChaseCamera* chase = nullptr;
};

TEST_F(ChaseCameraTest, SitsBehindAndAboveTheCarWithNothingInTheWay) {
    frames(1, kFrame);
    EXPECT_NEAR(eye().z, -chase->distance, 0.01f);
    EXPECT_NEAR(eye().y, chase->height, 0.01f);
    EXPECT_TRUE(inView(car->transform().position()));
}

// Something placed behind the car, and whether the camera must come in front of it.
struct Obstacle {
    const char* name;
    glm::vec3 at, size;
    bool trigger;
    bool pullsIn;
};

void PrintTo(const Obstacle& o, std::ostream* os) {
    *os << o.name;
}

class ChaseCameraObstacleTest : public ChaseCameraTest,
                                public ::testing::WithParamInterface<Obstacle> {};

TEST_P(ChaseCameraObstacleTest, ComesInFrontOfSolidPropsOnly) {
    const Obstacle& o = GetParam();
    box(o.name, o.at, o.size, o.trigger);
    // Called after the prop is in place, so that the camera starts from its settled position and
    // three frames are enough.
    chase->snap();
    frames(3, kFrame);
    if (!o.pullsIn) {
        EXPECT_NEAR(eye().z, -chase->distance, 0.01f);
        return;
    }
    // For the wall the face is at -4 + 0.2 = -3.8, so the eye must lie between -3.7 and -1.
    const float face = o.at.z + o.size.z * 0.5f; // the side facing the car
    EXPECT_GT(eye().z, face + 0.1f) << "inside or behind the prop";
    EXPECT_LT(eye().z, -1.0f) << "pulled in further than the prop asks";
    EXPECT_TRUE(inView(car->transform().position()));
}

// The last two cases must leave the camera alone for different reasons: the trigger volume fills z
// -8.5 to -4.5 right behind the car but is not solid, while the last prop is solid but starts at x
// 3.5, off to the side.
INSTANTIATE_TEST_SUITE_P(
    Obstacles, ChaseCameraObstacleTest,
    ::testing::Values(Obstacle{"Wall", {0, 2, -4}, {12, 4, 0.4f}, false, true},
                      Obstacle{"TreeTrunk", {0, 1.5f, -5.5f}, {0.6f, 3, 0.6f}, false, true},
                      Obstacle{"TriggerVolume", {0, 2, -6.5f}, {4, 4, 4}, true, false},
                      Obstacle{"PropBesideTheView", {4, 1, -6}, {1, 2, 1}, false, false}),
    [](const auto& test) { return std::string(test.param.name); });

// With nothing drawing the scene nobody sees the camera, so it casts no rays and sits where its
// rig puts it, prop or not; once something draws again it keeps clear of the prop as before.
TEST_F(ChaseCameraTest, KeepsClearOfPropsOnlyWhileSomethingDraws) {
    ASSERT_TRUE(engine.drawsFrames()) << "an engine draws unless its host says otherwise";
    box("Wall", {0, 2, -4}, {12, 4, 0.4f});
    engine.setDrawsFrames(false);
    chase->snap();
    frames(3, kFrame);
    EXPECT_NEAR(eye().z, -chase->distance, 0.01f) << "pulled in with nothing drawing";
    EXPECT_NEAR(eye().y, chase->height, 0.01f) << "lifted over the car with nothing drawing";

    engine.setDrawsFrames(true);
    // A single frame has to be enough to clear the wall: moving in is immediate, and only moving
    // back out is eased.
    frames(1, kFrame);
    EXPECT_GT(eye().z, -4.0f + 0.2f + 0.1f) << "inside or behind the wall once drawn";
}

TEST_F(ChaseCameraTest, NeverEndsUpBehindAWallTheCarBacksTowards) {
    // The near face is at z -8.8. The car's middle ends at -5.4 and its tail at -7.5, so the full
    // chase distance no longer fits in front of the wall. Checking every frame catches even a
    // brief pass through it.
    box("Wall", {0, 2, -9}, {12, 4, 0.4f});
    chase->snap();
    for (int i = 0; i < 180; ++i) {
        car->transform().translate({0.0f, 0.0f, -0.03f}); // backs up 5.4 m, to 3.4 m off the wall
        frames(1, kFrame);
        ASSERT_GT(eye().z, -8.8f) << "frame " << i;
    }
    EXPECT_TRUE(inView(car->transform().position()));
}

TEST_F(ChaseCameraTest, EasesBackOutOnceTheWallIsGone) {
    GameObject& wall = box("Wall", {0, 2, -4}, {12, 4, 0.4f});
    chase->snap();
    frames(2, kFrame);
    const float pulled = eye().z;
    engine.destroy(wall);
    // After two frames the eye must have moved by more than 5 cm yet still be over 1 m short of
    // its full distance, which rules out both a stuck camera and a jump. Three more seconds let it
    // settle.
    frames(2, kFrame);
    EXPECT_LT(eye().z, pulled - 0.05f) << "did not start moving out";
    EXPECT_GT(eye().z, -chase->distance + 1.0f) << "jumped straight back";
    frames(180, kFrame);
    EXPECT_NEAR(eye().z, -chase->distance, 0.05f);
}

TEST_F(ChaseCameraTest, FramesTheBayBesideTheCarAndEasesInAndOut) {
    const glm::vec3 bay{9, 0, 1};
    frames(1, kFrame);
    ASSERT_FALSE(inView(bay)) << "the bay should start outside the plain chase view";
    const float plainHeight = eye().y;

    chase->setFocus(bay);
    frames(1, kFrame);
    EXPECT_GT(chase->focusWeight(), 0.0f);
    EXPECT_LT(chase->focusWeight(), 0.1f) << "jumped into framing";
    frames(240, kFrame);
    EXPECT_GT(chase->focusWeight(), 0.95f);
    EXPECT_GT(eye().y, plainHeight + 0.8f * chase->focusRise);
    EXPECT_TRUE(inView(bay));
    EXPECT_TRUE(inView(car->transform().position()));

    chase->setFocus(std::nullopt);
    frames(1, kFrame);
    EXPECT_GT(chase->focusWeight(), 0.9f) << "dropped out of framing at once";
    frames(240, kFrame);
    EXPECT_LT(chase->focusWeight(), 0.05f);
    EXPECT_NEAR(eye().y, plainHeight, 0.3f);
}

TEST_F(ChaseCameraTest, ABayTheCarHasPassedIsNotFramed) {
    frames(1, kFrame);
    const float plainHeight = eye().y;
    // Only 6 m away, nearer than the bay at (9, 0, 1) that does get framed, so its place behind
    // the car is what keeps the weight down.
    chase->setFocus(glm::vec3(0, 0, -6)); // behind the car, which faces +Z
    frames(240, kFrame);
    EXPECT_LT(chase->focusWeight(), 0.05f);
    EXPECT_NEAR(eye().y, plainHeight, 0.3f);
}

TEST_F(ChaseCameraTest, AFocusPointOutsideTheRadiusChangesNothing) {
    frames(1, kFrame);
    const glm::vec3 plain = eye();
    chase->setFocus(glm::vec3(0, 0, chase->focusRadius + 6.0f));
    frames(120, kFrame);
    EXPECT_EQ(chase->focusWeight(), 0.0f);
    EXPECT_NEAR(glm::length(eye() - plain), 0.0f, 0.01f);
    // Driving up to it brings the framing in.
    glm::vec3 nearer = car->transform().localPosition();
    // The focus point is at focusRadius + 6, so moving the car to z 10 leaves it focusRadius - 4
    // away, inside the radius.
    nearer.z = 10.0f;
    car->transform().setLocalPosition(nearer);
    frames(240, kFrame);
    EXPECT_GT(chase->focusWeight(), 0.95f);
}

// A stretch of driving and whether the camera then looks back over the car.
struct Motion {
    const char* what;
    float speed, seconds;
    bool lookingBack;
};

TEST_F(ChaseCameraTest, RisesWhileBackingUpAndComesDownOnlyOnceTheCarDrivesOff) {
    // The rows run in order on one camera, because the answer depends on what went before:
    // standing still keeps the raised view gained by backing up. Rolling back 0.3 m does not raise
    // it, backing up about 3 m does, creeping forwards about 0.25 m keeps it, and driving off
    // about 3 m ends it.
    const Motion motions[] = {
        {"a slow roll back, as the brakes let go", -0.3f, 1.0f, false},
        {"backing up", -2.0f, 1.5f, true},
        {"stopped", 0.0f, 1.5f, true},
        {"creeping forwards as the gear goes into D", 0.5f, 0.5f, true},
        {"stopped again", 0.0f, 0.5f, true},
        {"driving off", 3.0f, 1.0f, false},
    };
    frames(1, kFrame);
    const float plainHeight = eye().y;
    for (const Motion& m : motions) {
        const glm::vec3 before = eye() - car->transform().position();
        float mostAhead = -1e9f;
        for (int i = 0; i < static_cast<int>(m.seconds / kFrame); ++i) {
            // Driven a frame at a time so that the furthest-forward eye position is caught even if
            // the camera swings past the car and back within one row.
            drive(m.speed, kFrame);
            mostAhead = std::max(mostAhead, eyeAhead());
        }
        EXPECT_EQ(chase->lookingBack(), m.lookingBack) << m.what;
        EXPECT_LT(mostAhead, 0.0f) << m.what << ": the camera swung round in front of the car";
        // Offsets are taken relative to the car, so while it stands still only the camera's own
        // movement counts, and that must stay under 1 m.
        if (m.speed == 0.0f && m.lookingBack) {
            const glm::vec3 after = eye() - car->transform().position();
            EXPECT_LT(glm::length(after - before), 1.0f) << m.what << ": the view moved on";
        }
        if (m.lookingBack) {
            EXPECT_GT(eye().y, plainHeight + 3.0f) << m.what << ": not raised over the car";
        }
    }
    frames(120, kFrame);
    EXPECT_NEAR(eye().y, plainHeight, 0.2f);
    EXPECT_NEAR(eyeAhead(), -chase->distance, 0.2f);
}

TEST_F(ChaseCameraTest, ComesBackBehindTheCarSoonAfterABumpSpinsIt) {
    drive(4.0f, 1.0f);
    Transform& t = car->transform();
    t.setLocalRotation(glm::angleAxis(glm::radians(70.0f), glm::vec3(0, 1, 0)));
    // Flattens the view direction first, so the camera's downward tilt does not count as being off
    // axis. The heading is read through the reference at each call, so it follows the car's new
    // rotation.
    const auto offAxis = [&] {
        glm::vec3 look = chase->camera()->transform().forward();
        look.y = 0.0f;
        return glm::degrees(std::acos(glm::dot(glm::normalize(look), t.forward())));
    };
    frames(1, kFrame);
    // Of the 70 degree spin the camera may take up less than 20 in the first frame.
    EXPECT_GT(offAxis(), 50.0f) << "the camera jumped round with the car";
    EXPECT_TRUE(inView(t.position()));
    frames(30, kFrame);
    EXPECT_LT(offAxis(), 15.0f) << "still looking sideways half a second after the bump";
    frames(30, kFrame);
    EXPECT_LT(offAxis(), 4.0f);
}

TEST_F(ChaseCameraTest, EachViewHasItsOwnPlaceAndTheCameraEasesBetweenThem) {
    frames(1, kFrame);
    const glm::vec3 chaseEye = eye();
    chase->setView(ChaseCamera::View::Overhead);
    frames(1, kFrame);
    EXPECT_LT(glm::length(eye() - chaseEye), 1.0f) << "jumped to the new view";
    frames(180, kFrame);
    EXPECT_GT(eye().y, chaseEye.y + 5.0f) << "the overhead view is high above the car";
    EXPECT_TRUE(inView(car->transform().position()));
    chase->setView(ChaseCamera::View::CloseRear);
    frames(180, kFrame);
    // The car has not moved, so the chase position saved at the start is still a fair one to
    // compare with.
    EXPECT_LT(glm::length(eye() - car->transform().position()),
              glm::length(chaseEye - car->transform().position()) - 1.0f)
        << "the close view is nearer than the chase view";
    EXPECT_LT(eyeAhead(), -2.0f) << "the close view is behind the car";
    EXPECT_TRUE(inView(car->transform().position()));
}

} // namespace
} // namespace pb::test
