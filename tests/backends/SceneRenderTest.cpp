// The 3D renderer against a small scene: a box in front of the camera, drawn or left out as the
// model says, through the post-processing pass only while its object is on layer 8.
#include "GlTestWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessEffect.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/string_cast.hpp>

namespace pb::test {
namespace {

class SceneRenderTest : public EngineFixture {
  public:
    void SetUp() override {
        PB_REQUIRE_GL(gl);
        build([&] {
            GameObject& camObject = engine.createObject("Camera");
            camObject.transform().setLocalPosition({0.0f, 0.0f, -5.0f});
            camera = &camObject.addComponent<Camera>();
            camera->clearToSky = false;
            camera->clearColor = kBackground;
            GameObject& sun = engine.createObject("Sun");
            sun.transform().lookAt({0.3f, -0.6f, 1.0f});
            sun.addComponent<Light>();
            GameObject& boxObject = engine.createObject("Box");
            boxObject.transform().setLocalScale(glm::vec3(2.0f));
            box = &boxObject.addComponent<MeshRenderer>(MeshFactory::box(),
                                                        Material({0.9f, 0.05f, 0.05f, 1.0f}));
        });
    }

    glm::ivec4 centre(const std::vector<std::uint8_t>& image) {
        return gl.pixel(image, gl.size().x / 2, gl.size().y / 2);
    }
    static bool isRed(glm::ivec4 p) { return p.r > 120 && p.r > 2 * p.g && p.r > 2 * p.b; }
    static bool isBackground(glm::ivec4 p) {
        return std::abs(p.r - 25) < 6 && std::abs(p.g - 51) < 6 && std::abs(p.b - 204) < 6;
    }
    static long difference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        long sum = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            sum += std::abs(int(a[i]) - int(b[i]));
        return sum;
    }

    static constexpr glm::vec4 kBackground{0.1f, 0.2f, 0.8f, 1.0f};
    GlTestWindow gl;
    Camera* camera = nullptr;
    MeshRenderer* box = nullptr;
};

TEST_F(SceneRenderTest, BoxInFrontOfTheCameraIsRedInTheMiddle) {
    const auto image = gl.render(engine);
    EXPECT_TRUE(isRed(centre(image))) << glm::to_string(centre(image));
    EXPECT_TRUE(isBackground(gl.pixel(image, 2, 2))) << glm::to_string(gl.pixel(image, 2, 2));
}

TEST_F(SceneRenderTest, WhatIsSwitchedOffLeavesTheBackground) {
    struct Case {
        const char* what;
        std::function<void(SceneRenderTest&)> switchOff;
    };
    const Case cases[] = {
        {"renderer disabled", [](SceneRenderTest& t) { t.box->setEnabled(false); }},
        {"object inactive", [](SceneRenderTest& t) { t.box->gameObject().setActive(false); }},
        {"no mesh", [](SceneRenderTest& t) { t.box->mesh = nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box->setEnabled(true);
        box->gameObject().setActive(true);
        box->mesh = MeshFactory::box();
        c.switchOff(*this);
        EXPECT_TRUE(isBackground(centre(gl.render(engine))));
    }
}

TEST_F(SceneRenderTest, CameraSwitchedOffDrawsNothingOfTheScene) {
    camera->setEnabled(false);
    const auto image = gl.render(engine);
    EXPECT_FALSE(isRed(centre(image)));
    EXPECT_FALSE(isBackground(centre(image)));
    EXPECT_EQ(gl.renderer->camerasDrawnLastFrame(), 0);
}

TEST_F(SceneRenderTest, ViewportLimitsTheCameraToItsPartOfTheWindow) {
    camera->viewport = {0.5f, 0.0f, 0.5f, 1.0f}; // right half
    const auto image = gl.render(engine);
    const int y = gl.size().y / 2;
    EXPECT_TRUE(isRed(gl.pixel(image, gl.size().x * 3 / 4, y)));
    EXPECT_FALSE(isBackground(gl.pixel(image, gl.size().x / 8, y)));
    EXPECT_FALSE(isRed(gl.pixel(image, gl.size().x / 4, y)));
}

TEST_F(SceneRenderTest, OrthographicCameraSeesTheBoxAtItsSize) {
    camera->orthographic = true;
    camera->orthographicSize = 2.0f; // 4 units tall: the 2-unit box covers the middle half
    const auto image = gl.render(engine);
    const int x = gl.size().x / 2, h = gl.size().y;
    EXPECT_TRUE(isRed(gl.pixel(image, x, h * 3 / 10)));
    EXPECT_TRUE(isBackground(gl.pixel(image, x, h / 10)));
}

TEST_F(SceneRenderTest, BoxBehindTheCameraIsNotDrawn) {
    box->gameObject().transform().setLocalPosition({0.0f, 0.0f, -10.0f});
    EXPECT_TRUE(isBackground(centre(gl.render(engine))));
}

TEST_F(SceneRenderTest, GroundPlaneSeenFromAboveIsDrawn) {
    GameObject* ground = nullptr;
    build([&] {
        ground = &engine.createObject("Ground");
        ground->transform().setLocalPosition({0.0f, -1.5f, 0.0f});
        ground->transform().setLocalScale({50.0f, 1.0f, 50.0f});
        ground->addComponent<MeshRenderer>(MeshFactory::plane(),
                                           Material({0.1f, 0.8f, 0.1f, 1.0f}));
    });
    camera->transform().setLocalPosition({0.0f, 4.0f, -6.0f});
    camera->transform().lookAt({0.0f, -1.5f, 6.0f});
    box->gameObject().setActive(false);
    const auto p = centre(gl.render(engine));
    EXPECT_TRUE(p.g > 100 && p.g > 2 * p.r && p.g > 2 * p.b) << glm::to_string(p);
}

TEST_F(SceneRenderTest, PostProcessingAppliesOnLayerEightOnly) {
    const auto plain = gl.render(engine);
    auto& effect = camera->gameObject().addComponent<PostProcessEffect>();
    effect.vignetteIntensity = 0.8f;
    const auto onLayerZero = gl.render(engine);
    camera->gameObject().layer = PostProcessEffect::kLayer;
    const auto onLayerEight = gl.render(engine);
    effect.setEnabled(false);
    const auto disabled = gl.render(engine);

    EXPECT_EQ(difference(plain, onLayerZero), 0);
    EXPECT_GT(difference(plain, onLayerEight), static_cast<long>(plain.size()) * 2);
    EXPECT_EQ(difference(plain, disabled), 0);
    // The vignette darkens the corners, and the box stays red.
    EXPECT_LT(gl.pixel(onLayerEight, 1, 1).b, gl.pixel(plain, 1, 1).b);
    EXPECT_TRUE(isRed(centre(onLayerEight)));
}

TEST_F(SceneRenderTest, NightLookIsDarkerThanDay) {
    camera->clearToSky = true;
    auto brightness = [](const std::vector<std::uint8_t>& img) {
        long sum = 0;
        for (std::size_t i = 0; i < img.size(); i += 4)
            sum += img[i] + img[i + 1] + img[i + 2];
        return sum;
    };
    const long day = brightness(gl.render(engine));
    camera->nightLook = true;
    const long night = brightness(gl.render(engine));
    EXPECT_LT(night * 2, day);
}

// Night is darker, but a lot under the moon must still read: a grey ground seen from above keeps
// at least a third of its daytime brightness (it used to keep about a quarter here, and the
// shipped lot an eighth: too dark to see the bays by).
TEST_F(SceneRenderTest, NightLookStillShowsTheGround) {
    build([&] {
        GameObject& ground = engine.createObject("Ground");
        ground.transform().setLocalPosition({0.0f, -1.5f, 0.0f});
        ground.transform().setLocalScale({50.0f, 1.0f, 50.0f});
        ground.addComponent<MeshRenderer>(MeshFactory::plane(), Material({0.5f, 0.5f, 0.5f, 1}));
    });
    camera->clearToSky = true;
    camera->transform().setLocalPosition({0.0f, 4.0f, -6.0f});
    camera->transform().lookAt({0.0f, -1.5f, 2.0f});
    box->gameObject().setActive(false);
    auto middleBrightness = [&](const std::vector<std::uint8_t>& img) {
        long sum = 0;
        for (int y = gl.size().y / 4; y < gl.size().y * 3 / 4; ++y)
            for (int x = gl.size().x / 4; x < gl.size().x * 3 / 4; ++x) {
                const glm::ivec4 p = gl.pixel(img, x, y);
                sum += p.r + p.g + p.b;
            }
        return sum;
    };
    const long day = middleBrightness(gl.render(engine));
    camera->nightLook = true;
    const long night = middleBrightness(gl.render(engine));
    EXPECT_LT(night, day);
    EXPECT_GT(night * 3, day) << "night " << night << ", day " << day;
}

TEST_F(SceneRenderTest, MaterialColourAndTextureOffsetReachThePixels) {
    box->material().setColor("_Color", {0.05f, 0.05f, 0.9f, 1.0f});
    const auto blue = centre(gl.render(engine));
    EXPECT_GT(blue.b, 2 * blue.r);
    box->material().setColor("_Color", {1, 1, 1, 1});
    box->material().texture = "checker";
    const auto before = gl.render(engine);
    box->material().setTextureOffset("_MainTex", {0.125f, 0.0f}); // one checker square
    const auto after = gl.render(engine);
    EXPECT_GT(difference(before, after), 1000);
}

TEST_F(SceneRenderTest, UnknownTextureDrawsPlainAndSaysSoOnce) {
    box->material().texture = "no-such-texture";
    gl.render(engine);
    const auto image = gl.render(engine);
    EXPECT_TRUE(isRed(centre(image)));
    EXPECT_EQ(std::count_if(gl.logs.begin(), gl.logs.end(),
                            [](const std::string& l) {
                                return l.find("no-such-texture") != std::string::npos;
                            }),
              1);
}

// A camera that redraws every other frame shows its last picture in between, then catches up.
TEST_F(SceneRenderTest, ACameraRedrawnEveryOtherFrameShowsItsLastPictureInBetween) {
    camera->redrawEvery = 2;
    EXPECT_TRUE(isRed(centre(gl.render(engine)))) << "the first frame is drawn";
    box->material().setColor("_Color", {0.05f, 0.05f, 0.9f, 1.0f});
    EXPECT_TRUE(isRed(centre(gl.render(engine)))) << "the second shows the first's picture";
    const auto third = centre(gl.render(engine));
    EXPECT_GT(third.b, 2 * third.r) << "the third is drawn again";
    camera->redrawEvery = 1;
    box->material().setColor("_Color", {0.9f, 0.05f, 0.05f, 1.0f});
    EXPECT_TRUE(isRed(centre(gl.render(engine)))) << "back to every frame";
}

} // namespace
} // namespace pb::test
