#include "engine/physics/BoxOverlapTest.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace pb {
namespace {

using Vec = std::array<double, 3>;

Vec operator-(const Vec& a, const Vec& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

double dot(const Vec& a, const Vec& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

Vec cross(const Vec& a, const Vec& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double length(const Vec& a) {
    return std::sqrt(dot(a, a));
}

// A box's centre, its three axes in world space (unit), its core's half extents and its margin.
struct Frame {
    Vec centre{};
    Vec axis[3]{};
    Vec half{};
    double margin = 0.0;
};

Frame frameOf(const btTransform& pose, const btBoxShape& box) {
    Frame f;
    const btMatrix3x3& basis = pose.getBasis();
    const btVector3 half = box.getHalfExtentsWithoutMargin();
    for (int k = 0; k < 3; ++k) {
        f.centre[k] = pose.getOrigin()[k];
        f.half[k] = half[k];
    }
    for (int i = 0; i < 3; ++i) {
        Vec a{basis[0][i], basis[1][i], basis[2][i]};
        const double len = length(a);
        f.axis[i] = {a[0] / len, a[1] / len, a[2] / len};
    }
    f.margin = box.getMargin();
    return f;
}

// Half the length of the core's shadow on the axis `n`, and of the whole box's (times the axis'
// length): Bullet's box is square-cornered at its full size wherever its penetration test and
// its box-against-box test look.
double coreRadius(const Frame& f, const Vec& n) {
    return f.half[0] * std::abs(dot(f.axis[0], n)) + f.half[1] * std::abs(dot(f.axis[1], n)) +
           f.half[2] * std::abs(dot(f.axis[2], n));
}

double fullRadius(const Frame& f, const Vec& n) {
    return coreRadius(f, n) +
           f.margin * (std::abs(dot(f.axis[0], n)) + std::abs(dot(f.axis[1], n)) +
                       std::abs(dot(f.axis[2], n)));
}

// Axes this close to nothing come from parallel edges, which make no face of the difference.
constexpr double kParallel = 1e-6;

} // namespace

BoxOverlapTest::Answer BoxOverlapTest::boxes(const btBoxShape& a, const btTransform& poseA,
                                             const btBoxShape& b, const btTransform& poseB) {
    const Frame fa = frameOf(poseA, a);
    const Frame fb = frameOf(poseB, b);
    const Vec between = fb.centre - fa.centre;
    bool deep = true;
    // The fifteen axes that can separate two boxes: each one's faces, and each pair of edges. An
    // axis is left at its length (the edge pairs' cross products are not unit): every figure
    // along it is that many times the metres, so it is held against the tolerance as long.
    auto test = [&](const Vec& axis) {
        const double length2 = dot(axis, axis);
        if (length2 < kParallel * kParallel)
            return true;
        const double tolerance2 = kTolerance * kTolerance * length2;
        const double apart = std::abs(dot(between, axis));
        const double core = coreRadius(fa, axis) + coreRadius(fb, axis) - apart;
        deep = deep && core > 0.0 && core * core > tolerance2;
        const double gap = apart - fullRadius(fa, axis) - fullRadius(fb, axis);
        return !(gap > 0.0 && gap * gap > tolerance2);
    };
    for (int i = 0; i < 3; ++i)
        if (!test(fa.axis[i]) || !test(fb.axis[i]))
            return Answer::Apart;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!test(cross(fa.axis[i], fb.axis[j])))
                return Answer::Apart;
    return deep ? Answer::Overlap : Answer::Near;
}

BoxOverlapTest::Answer BoxOverlapTest::boxAndHull(const btBoxShape& box, const btTransform& boxPose,
                                                  const btConvexHullShape& hull,
                                                  const btTransform& hullPose) {
    const Frame f = frameOf(boxPose, box);
    const double boxMargin = f.margin;
    const double hullMargin = hull.getMargin();
    const btMatrix3x3& basis = hullPose.getBasis();
    const btVector3& origin = hullPose.getOrigin();
    Vec lo{}, hi{};
    lo.fill(std::numeric_limits<double>::infinity());
    hi.fill(-std::numeric_limits<double>::infinity());
    bool deep = false;
    for (int k = 0; k < hull.getNumPoints(); ++k) {
        const btVector3 p = hull.getScaledPoint(k);
        Vec world{};
        for (int r = 0; r < 3; ++r)
            world[r] = static_cast<double>(basis[r][0]) * p[0] +
                       static_cast<double>(basis[r][1]) * p[1] +
                       static_cast<double>(basis[r][2]) * p[2] + origin[r];
        const Vec rel = world - f.centre;
        double outside = 0.0, inside = -std::numeric_limits<double>::infinity();
        for (int i = 0; i < 3; ++i) {
            const double q = dot(rel, f.axis[i]);
            lo[i] = std::min(lo[i], q);
            hi[i] = std::max(hi[i], q);
            const double e = std::abs(q) - f.half[i];
            outside += e > 0.0 ? e * e : 0.0;
            inside = std::max(inside, e);
        }
        // The point's signed distance from the box's core: within the box's margin by more
        // than the tolerance, a ball of the tolerance round it lies in both rounded shapes.
        const double distance = std::sqrt(outside) + std::min(inside, 0.0);
        deep |= distance <= boxMargin - kTolerance;
    }
    // The box's own three axes: the hull's shadow grown by its margin against the box's.
    for (int i = 0; i < 3; ++i) {
        const double reach = f.half[i] + boxMargin + hullMargin + kTolerance;
        if (lo[i] > reach || hi[i] < -reach)
            return Answer::Apart;
    }
    return deep && hullMargin >= kTolerance ? Answer::Overlap : Answer::Near;
}

} // namespace pb
