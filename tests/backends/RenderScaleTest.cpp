// The render scale: below 1 the 3D scene is drawn into a smaller picture and upscaled into the
// camera's whole viewport, with post-processing or without it, while the UI stays sharp; the
// scale is held between 0.5 and 1.
#include "GlTestWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessEffect.h"
#include "support/EngineFixture.h"

#include <cstdlib>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/component_wise.hpp>
#include <glm/gtx/string_cast.hpp>

namespace pb::test {
namespace {

class RenderScaleTest : public EngineFixture {
  public:
    void SetUp() override {
        PB_REQUIRE_GL(gl);
        build([&] {
            GameObject& camObject = engine.createObject("Camera");
            camObject.transform().setLocalPosition({0.0f, 0.0f, -5.0f});
            camera = &camObject.addComponent<Camera>();
            camera->clearToSky = false;
            camera->clearColor = {0.1f, 0.2f, 0.8f, 1.0f};
            GameObject& sun = engine.createObject("Sun");
            sun.transform().lookAt({0.3f, -0.6f, 1.0f});
            sun.addComponent<Light>();
            GameObject& boxObject = engine.createObject("Box");
            boxObject.transform().setLocalScale(glm::vec3(2.0f));
            boxObject.addComponent<MeshRenderer>(MeshFactory::box(),
                                                 Material({0.9f, 0.05f, 0.05f, 1.0f}));
        });
    }
    void TearDown() override {
        if (gl.ok())
            gl.renderer->setRenderScale(1.0f);
    }

    static bool isRed(glm::ivec4 p) { return p.r > 120 && p.r > 2 * p.g && p.r > 2 * p.b; }
    static bool isBackground(glm::ivec4 p) {
        return std::abs(p.r - 25) < 8 && std::abs(p.g - 51) < 8 && std::abs(p.b - 204) < 8;
    }
    // The mean difference per channel of two pictures of the same size.
    static double meanDifference(const std::vector<std::uint8_t>& a,
                                 const std::vector<std::uint8_t>& b) {
        long sum = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            sum += std::abs(int(a[i]) - int(b[i]));
        return static_cast<double>(sum) / static_cast<double>(a.size());
    }
    // Renders at `scale`, back at 1 afterwards.
    std::vector<std::uint8_t> renderAt(float scale) {
        gl.renderer->setRenderScale(scale);
        auto image = gl.render(engine);
        gl.renderer->setRenderScale(1.0f);
        return image;
    }

    GlTestWindow gl;
    Camera* camera = nullptr;
};

TEST_F(RenderScaleTest, TheSmallerPictureFillsTheWholeViewportWithAndWithoutPostProcessing) {
    for (const bool post : {false, true}) {
        SCOPED_TRACE(post ? "post-processing" : "no post-processing");
        if (post) {
            auto& effect = camera->gameObject().addComponent<PostProcessEffect>();
            effect.vignette = false;
            camera->gameObject().layer = PostProcessEffect::kLayer;
        }
        const auto full = renderAt(1.0f);
        for (const float scale : {0.75f, 0.5f}) {
            SCOPED_TRACE(scale);
            const auto image = renderAt(scale);
            const glm::ivec2 s = gl.size();
            // Drawn at the window's size, not into its lower-left corner: the box in the middle,
            // the background of the full-size picture in every corner.
            const glm::ivec4 mid = gl.pixel(image, s.x / 2, s.y / 2);
            EXPECT_TRUE(isRed(mid)) << glm::to_string(mid);
            for (const glm::ivec2 c : {glm::ivec2(2, 2), glm::ivec2(s.x - 3, 2),
                                       glm::ivec2(2, s.y - 3), glm::ivec2(s.x - 3, s.y - 3)}) {
                const glm::ivec4 got = gl.pixel(image, c.x, c.y);
                const glm::ivec4 want = gl.pixel(full, c.x, c.y);
                EXPECT_LE(glm::compMax(glm::abs(got - want)), 8)
                    << c.x << "," << c.y << " " << glm::to_string(got) << " "
                    << glm::to_string(want);
            }
            // The same picture, only softer along the box's edges.
            EXPECT_LT(meanDifference(full, image), 6.0);
        }
    }
}

TEST_F(RenderScaleTest, BelowScaleOneTheLookIsComposedSmallAndStillReachesTheCorners) {
    auto& effect = camera->gameObject().addComponent<PostProcessEffect>();
    effect.vignette = true;
    effect.vignetteIntensity = 0.8f;
    camera->gameObject().layer = PostProcessEffect::kLayer;
    const auto full = renderAt(1.0f);
    // At the window's size the look goes straight into the viewport: no second full-size
    // target is made for it.
    EXPECT_FALSE(gl.renderer->post().finishedTargetMade());
    const glm::ivec2 s = gl.size();
    const glm::ivec4 fullCorner = gl.pixel(full, 2, 2);
    const struct {
        float scale;
        bool small;
    } cases[] = {{1.0f, false}, {0.75f, true}, {0.5f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        const auto image = renderAt(c.scale);
        EXPECT_EQ(gl.renderer->post().composedSmallLastFinish(), c.small);
        EXPECT_EQ(gl.renderer->post().finishedTargetMade(), c.small);
        // The vignette darkens the corners of the small picture as it does the full one.
        const glm::ivec4 corner = gl.pixel(image, 2, 2);
        EXPECT_LE(glm::compMax(glm::abs(corner - fullCorner)), 8) << glm::to_string(corner);
        EXPECT_TRUE(isRed(gl.pixel(image, s.x / 2, s.y / 2)));
        EXPECT_LT(meanDifference(full, image), 6.0);
    }
}

TEST_F(RenderScaleTest, AViewportStaysInItsPartOfTheWindow) {
    camera->viewport = {0.5f, 0.0f, 0.5f, 1.0f}; // right half
    const auto image = renderAt(0.5f);
    const int y = gl.size().y / 2;
    EXPECT_TRUE(isRed(gl.pixel(image, gl.size().x * 3 / 4, y)));
    EXPECT_FALSE(isRed(gl.pixel(image, gl.size().x / 4, y)));
    EXPECT_FALSE(isBackground(gl.pixel(image, gl.size().x / 8, y)));
}

TEST_F(RenderScaleTest, TheScaleStaysBetweenHalfAndOne) {
    const struct {
        float asked, held;
    } cases[] = {{1.0f, 1.0f}, {0.75f, 0.75f}, {0.5f, 0.5f},
                 {0.2f, 0.5f}, {0.0f, 0.5f},   {1.5f, 1.0f}};
    for (const auto& c : cases) {
        gl.renderer->setRenderScale(c.asked);
        EXPECT_EQ(gl.renderer->renderScale(), c.held) << c.asked;
    }
    EXPECT_EQ(GlRenderer::scaledSize({1280, 720}, 0.75f), glm::ivec2(960, 540));
    EXPECT_EQ(GlRenderer::scaledSize({1280, 720}, 0.5f), glm::ivec2(640, 360));
    EXPECT_EQ(GlRenderer::scaledSize({1, 1}, 0.5f), glm::ivec2(1, 1));
}

} // namespace
} // namespace pb::test
