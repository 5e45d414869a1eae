// The trigger search's quick box test against Bullet's own contact test: shapes slid millimetre
// by millimetre through a bay's faces, edges and corners, turned and tilted, as the car's body and
// sensors cross a bay. Wherever the quick test answers, Bullet must find the same (a contact
// closer than touching, or none); the pairs it leaves to Bullet are only those that all but touch.
// Bullet judges a sensor's box by its distance and penetration tests, a body's box part by its
// box-against-box test, a body's hull by the first two: each of those meets the bay here.
#include "engine/physics/BoxOverlapTest.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace pb::test {
namespace {

using Answer = BoxOverlapTest::Answer;

// A bare Bullet collision world, for its contact test.
class BulletWorld {
  public:
    bool touches(btCollisionObject& a, btCollisionObject& b) {
        struct Deepest : btCollisionWorld::ContactResultCallback {
            bool hit = false;
            btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                                     const btCollisionObjectWrapper*, int, int) override {
                hit |= cp.getDistance() < 0.0f;
                return 0.0f;
            }
        } found;
        world_.contactPairTest(&a, &b, found);
        return found.hit;
    }

  private:
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_{&dispatcher_, &broadphase_, &configuration_};
};

btTransform pose(btVector3 at, float yawDegrees, float rollDegrees = 0.0f) {
    btQuaternion q;
    q.setEulerZYX(btRadians(rollDegrees), btRadians(yawDegrees), 0.0f);
    return btTransform(q, at);
}

// The footprint of a car with its corners cut back, as the car bodies' hulls are.
std::unique_ptr<btConvexHullShape> carHull() {
    auto hull = std::make_unique<btConvexHullShape>();
    const float x = 0.9f, z = 2.2f, c = 0.3f;
    const float outline[8][2] = {{-x + c, -z}, {x - c, -z}, {x, -z + c}, {x, z - c},
                                 {x - c, z},   {-x + c, z}, {-x, z - c}, {-x, -z + c}};
    for (float y : {-0.6f, 0.6f})
        for (const auto& p : outline)
            hull->addPoint(btVector3(p[0], y, p[1]), false);
    hull->recalcLocalAabb();
    hull->setMargin(0.01f);
    return hull;
}

struct Sweep {
    std::string name;
    enum Shape { Sensor, BusBody, CarHull } shape;
    btVector3 from, to; // the shape's centre, from well outside the bay to well inside it
    float yaw, roll;    // the shape's turn, in degrees
    // The most steps of the way left to Bullet, in tenths: where the shapes all but touch; a
    // hull meeting a corner, until one of its points is inside, is left to Bullet.
    int mostNearTenths = 1;
};

class BoxOverlapAgainstBullet : public ::testing::TestWithParam<Sweep> {};

// A bay's volume: 3 m by 5.6 m, 2.5 m tall, turned 20 degrees.
TEST_P(BoxOverlapAgainstBullet, AnswersAsBulletDoesWhereverItAnswers) {
    const Sweep& s = GetParam();
    BulletWorld bullet;
    btBoxShape bayShape(btVector3(1.5f, 1.25f, 2.8f));
    btCollisionObject bay;
    bay.setCollisionShape(&bayShape);
    bay.setWorldTransform(pose({10.0f, 1.25f, -4.0f}, 20.0f));

    btBoxShape sensorShape(btVector3(0.05f, 0.05f, 0.05f));
    btBoxShape busShape(btVector3(1.15f, 1.175f, 3.8f));
    const auto hullShape = carHull();
    btCollisionShape* shape =
        s.shape == Sweep::Sensor    ? static_cast<btCollisionShape*>(&sensorShape)
        : s.shape == Sweep::BusBody ? static_cast<btCollisionShape*>(&busShape)
                                    : hullShape.get();
    // A car's body and its hull or box are one compound shape, the part raised off the body's
    // centre of mass, as the physics builds bodies; a sensor is an object of its own.
    const btTransform part(btQuaternion::getIdentity(), btVector3(0.0f, 0.3f, 0.0f));
    btCompoundShape body(false, 1);
    body.addChildShape(part, shape);
    btCollisionObject other;
    other.setCollisionShape(s.shape == Sweep::Sensor ? shape : &body);

    constexpr int kSteps = 800;
    int apart = 0, overlap = 0, near = 0;
    Answer first = Answer::Near, last = Answer::Near;
    for (int i = 0; i <= kSteps; ++i) {
        const btVector3 at = s.from.lerp(s.to, static_cast<btScalar>(i) / kSteps);
        other.setWorldTransform(pose(at, s.yaw, s.roll));
        const btTransform p = other.getWorldTransform() *
                              (s.shape == Sweep::Sensor ? btTransform::getIdentity() : part);
        const Answer a =
            s.shape == Sweep::CarHull
                ? BoxOverlapTest::boxAndHull(bayShape, bay.getWorldTransform(), *hullShape, p)
                : BoxOverlapTest::boxes(bayShape, bay.getWorldTransform(),
                                        static_cast<btBoxShape&>(*shape), p);
        if (a != Answer::Near) {
            EXPECT_EQ(a == Answer::Overlap, bullet.touches(bay, other))
                << "step " << i << " at " << at.x() << ", " << at.y() << ", " << at.z();
        }
        (a == Answer::Apart ? apart : a == Answer::Overlap ? overlap : near) += 1;
        first = i == 0 ? a : first;
        last = a;
    }
    EXPECT_EQ(first, Answer::Apart);
    EXPECT_EQ(last, Answer::Overlap);
    EXPECT_LE(near, kSteps * s.mostNearTenths / 10)
        << apart << " apart, " << overlap << " overlapping";
}

INSTANTIATE_TEST_SUITE_P(
    Crossings, BoxOverlapAgainstBullet,
    ::testing::Values(
        // A sensor through the bay's side and its end, square to the bay and turned.
        Sweep{"SensorThroughSide", Sweep::Sensor, {7.0f, 0.5f, -5.0f}, {9.5f, 0.5f, -4.2f}, 20, 0},
        Sweep{"SensorThroughEdgeTurned",
              Sweep::Sensor,
              {13.0f, 2.9f, 0.5f},
              {10.2f, 2.2f, -3.5f},
              47,
              8},
        // The bus's body box across the bay's corner, as the one case that once went wrong.
        Sweep{"BusAcrossCorner",
              Sweep::BusBody,
              {16.0f, 1.4f, -12.0f},
              {11.0f, 1.4f, -5.0f},
              43.6f,
              0.3f},
        // The bay's corner pointing square at the bus's side: Bullet finds the touch of the
        // square corner, before the rounded one would touch. Millimetre steps over 21 cm.
        Sweep{"BayCornerOntoBusSide",
              Sweep::BusBody,
              {13.464f, 1.1f, -1.371f},
              {13.273f, 1.1f, -1.459f},
              -25,
              0,
              6},
        Sweep{"BusEndOn", Sweep::BusBody, {10.0f, 1.4f, -14.0f}, {10.0f, 1.4f, -6.0f}, 20, 0},
        // A car's hull driving in over the bay's end, and sliding across its corner with a roll.
        Sweep{"HullDrivesIn", Sweep::CarHull, {8.0f, 0.8f, -11.0f}, {9.6f, 0.8f, -4.5f}, 20, 0},
        Sweep{"HullAcrossCorner",
              Sweep::CarHull,
              {15.5f, 0.9f, 2.0f},
              {10.5f, 0.9f, -3.0f},
              -35,
              2,
              4}),
    [](const auto& sweep) { return sweep.param.name; });

} // namespace
} // namespace pb::test
