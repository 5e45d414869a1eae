// BoxOverlapTest: decides, without Bullet's contact test, whether a box trigger and a convex
// shape (a box or a convex hull) overlap where the answer is plain, and says "near" where it is
// not. Bullet judges a pair twice and takes the deeper answer: its distance test sees a box as its
// core (shrunk by its margin) grown by a ball of the margin, its penetration test sees the box
// square-cornered at its full size; a hull is its points grown by a ball of its margin in both.
// Apart: an axis separates the full shapes by more than kTolerance, so neither test finds a
// touch. Overlap: the cores of two boxes overlap by more than kTolerance along every axis that
// can separate them (their penetration depth), or a hull point lies deeper than kTolerance
// inside the rounded box with its own margin round it. Near is everything between, where only
// Bullet's own test gives Bullet's answer on touching shapes. Worked in double precision from
// Bullet's float poses. Used by the trigger search (TriggerSearch); stateless.
#pragma once

#include <LinearMath/btTransform.h>

class btBoxShape;
class btConvexHullShape;

namespace pb {

class BoxOverlapTest {
  public:
    enum class Answer { Apart, Overlap, Near };

    // Well beyond Bullet's float error on a level's coordinates, well within the margins.
    static constexpr double kTolerance = 0.005;

    static Answer boxes(const btBoxShape& a, const btTransform& poseA, const btBoxShape& b,
                        const btTransform& poseB);
    static Answer boxAndHull(const btBoxShape& box, const btTransform& boxPose,
                             const btConvexHullShape& hull, const btTransform& hullPose);
};

} // namespace pb
