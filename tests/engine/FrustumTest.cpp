// The view volume test the renderer culls with: what a camera sees stays, what lies wholly
// behind, beside or beyond it goes, and a sphere straddling a plane stays.
#include "engine/render/Frustum.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace pb::test {
namespace {

TEST(Frustum, KeepsWhatTheCameraCanSeeAndDropsTheRest) {
    // At the origin looking down -Z (OpenGL eye space), 90 degrees, near 1, far 100.
    const Frustum f(glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f));
    const struct {
        glm::vec3 centre;
        float radius;
        bool seen;
    } cases[] = {
        {{0, 0, -10}, 1, true},       // straight ahead
        {{0, 0, 10}, 1, false},       // behind
        {{30, 0, -10}, 1, false},     // far to the right
        {{10.5f, 0, -10}, 1, true},   // straddling the right plane
        {{0, 0, -150}, 10, false},    // beyond the far plane
        {{0, 0, -0.5f}, 0.2f, false}, // before the near plane
        {{0, 0, 0}, 5, true},         // around the eye
    };
    for (const auto& c : cases)
        EXPECT_EQ(f.touches(c.centre, c.radius), c.seen)
            << c.centre.x << "," << c.centre.y << "," << c.centre.z << " r " << c.radius;
}

} // namespace
} // namespace pb::test
