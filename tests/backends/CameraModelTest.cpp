// The camera's matrices: the engine's left-handed world (+Z forward, +X right) seen through
// OpenGL's clip space, for perspective and orthographic views.
#include "engine/render/Camera.h"
#include "support/EngineFixture.h"

namespace pb::test {
namespace {

class CameraModelTest : public EngineFixture {
  protected:
    void SetUp() override {
        build([&] { camera = &engine.createObject("Camera").addComponent<Camera>(); });
    }
    glm::vec3 ndc(glm::vec3 world, float aspect = 16.0f / 9.0f) {
        const glm::vec4 c =
            camera->projectionMatrix(aspect) * camera->viewMatrix() * glm::vec4(world, 1.0f);
        return glm::vec3(c) / c.w;
    }
    Camera* camera = nullptr;
};

TEST_F(CameraModelTest, ForwardIsIntoTheScreenAndRightIsRight) {
    camera->transform().setLocalPosition({0, 0, -10});
    EXPECT_NEAR(ndc({0, 0, 0}).x, 0.0f, 1e-5f);
    EXPECT_GT(ndc({1, 0, 0}).x, 0.0f);
    EXPECT_GT(ndc({0, 1, 0}).y, 0.0f);
    EXPECT_GT(ndc({0, 0, 5}).z, ndc({0, 0, 0}).z) << "further away is deeper";
    EXPECT_GT(std::abs(ndc({0, 0, -20}).z), 0.0f);
}

TEST_F(CameraModelTest, TurningRightBringsTheRightSideIntoView) {
    camera->transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    const glm::vec3 p = ndc({10, 0, 0}); // was to the right, now straight ahead
    EXPECT_NEAR(p.x, 0.0f, 1e-4f);
    EXPECT_LT(std::abs(p.z), 1.0f);
}

TEST_F(CameraModelTest, OrthographicSizeIsHalfTheVisibleHeight) {
    camera->orthographic = true;
    camera->orthographicSize = 5.0f;
    camera->transform().setLocalPosition({0, 0, -10});
    EXPECT_NEAR(ndc({0, 5, 0}, 1.0f).y, 1.0f, 1e-5f);
    EXPECT_NEAR(ndc({5, 0, 0}, 2.0f).x, 0.5f, 1e-5f);
    EXPECT_NEAR(ndc({0, 5, 30}, 1.0f).y, 1.0f, 1e-5f) << "no perspective shrink";
}

// A point 30 degrees off to the side sits on the screen's edge once the horizontal angle is held
// at 60 degrees; a wide screen that sees more across keeps its own vertical angle.
TEST_F(CameraModelTest, AMinimumHorizontalAngleWidensTheViewOnTallScreensOnly) {
    camera->fieldOfView = 40.0f;
    camera->minHorizontalFieldOfView = 60.0f;
    camera->transform().setLocalPosition({0, 0, -10});
    const glm::vec3 edge{10.0f * std::tan(glm::radians(30.0f)), 0, 0};
    EXPECT_NEAR(ndc(edge, 0.45f).x, 1.0f, 1e-4f) << "phone held upright";
    EXPECT_NEAR(ndc(edge, 1.0f).x, 1.0f, 1e-4f) << "square window";
    const glm::vec3 top{0, 10.0f * std::tan(glm::radians(20.0f)), 0};
    EXPECT_NEAR(ndc(top, 16.0f / 9.0f).y, 1.0f, 1e-4f) << "wide screen: the vertical angle holds";
    camera->minHorizontalFieldOfView = 0.0f;
    EXPECT_NEAR(ndc(top, 0.45f).y, 1.0f, 1e-4f) << "switched off";
}

TEST_F(CameraModelTest, OddSettingsStillGiveFiniteMatrices) {
    camera->fieldOfView = 0.0f;
    camera->nearPlane = -1.0f;
    camera->farPlane = -5.0f;
    const glm::mat4 m = camera->projectionMatrix(0.0f);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_TRUE(std::isfinite(m[i][j]));
}

} // namespace
} // namespace pb::test
