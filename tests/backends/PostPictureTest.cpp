// The offscreen picture a post-processed camera draws into keeps colours brighter than white,
// so exposure, tone mapping and bloom see the light the scene gave them rather than a picture
// already clipped at 1, and keeps dark and mid tones close to what was drawn.
#include "GlTestWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessEffect.h"
#include "support/EngineFixture.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/string_cast.hpp>

namespace pb::test {
namespace {

class PostPictureTest : public EngineFixture {
  public:
    void SetUp() override {
        PB_REQUIRE_GL(gl);
        build([&] {
            GameObject& camObject = engine.createObject("Camera");
            camera = &camObject.addComponent<Camera>();
            camera->clearToSky = false;
            // Only the exposure acts: what reaches the window is the picture times the exposure.
            effect = &camObject.addComponent<PostProcessEffect>();
            effect->toneMapping = false;
            effect->bloom = false;
            effect->vignette = false;
            effect->antiAliasing = false;
            effect->saturation = 1.0f;
            camObject.layer = PostProcessEffect::kLayer;
        });
    }

    GlTestWindow gl;
    Camera* camera = nullptr;
    PostProcessEffect* effect = nullptr;
};

TEST_F(PostPictureTest, ColoursAboveWhiteSurviveUntilTheExposure) {
    struct Case {
        glm::vec3 drawn;
        float exposure;
        glm::vec3 shown; // 0..255
    };
    const Case cases[] = {
        // Brighter than white, scaled back into range: a clipped picture would show 128s.
        {{2.0f, 1.6f, 1.2f}, 0.5f, {255.0f, 204.0f, 153.0f}},
        {{3.0f, 1.0f, 0.5f}, 0.25f, {191.0f, 64.0f, 32.0f}},
        // Within range: dark and mid tones come through within a few steps of 255.
        {{0.5f, 0.25f, 0.1f}, 1.0f, {128.0f, 64.0f, 26.0f}},
        {{0.9f, 0.7f, 0.05f}, 1.0f, {230.0f, 179.0f, 13.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(glm::to_string(c.drawn) + " at exposure " + std::to_string(c.exposure));
        camera->clearColor = glm::vec4(c.drawn, 1.0f);
        effect->exposure = c.exposure;
        const auto image = gl.render(engine);
        const glm::ivec2 s = gl.size();
        const glm::ivec4 got = gl.pixel(image, s.x / 2, s.y / 2);
        for (int ch = 0; ch < 3; ++ch) {
            // Packed floats keep six or five bits below the leading one: within 3% of the value.
            const float tolerance = 2.0f + 0.03f * c.shown[ch];
            EXPECT_NEAR(static_cast<float>(got[ch]), c.shown[ch], tolerance)
                << "channel " << ch << " " << glm::to_string(got);
        }
    }
}

} // namespace
} // namespace pb::test
