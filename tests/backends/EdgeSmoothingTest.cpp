// The post-processing's edge smoothing: along a slanted edge it blends the box into the
// background, and everywhere else (the box's flat face, the background) it keeps every pixel
// exactly as it was drawn.
#include "GlTestWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessEffect.h"
#include "support/EngineFixture.h"

#include <cstdlib>
#include <glm/gtc/quaternion.hpp>

namespace pb::test {
namespace {

class EdgeSmoothingTest : public EngineFixture {
  public:
    void SetUp() override {
        PB_REQUIRE_GL(gl);
        build([&] {
            GameObject& camObject = engine.createObject("Camera");
            camObject.transform().setLocalPosition({0.0f, 0.0f, -6.0f});
            auto& camera = camObject.addComponent<Camera>();
            camera.clearToSky = false;
            camera.clearColor = {0.05f, 0.1f, 0.4f, 1.0f};
            // The edge smoothing alone acts on the picture.
            effect = &camObject.addComponent<PostProcessEffect>();
            effect->toneMapping = false;
            effect->bloom = false;
            effect->vignette = false;
            effect->saturation = 1.0f;
            camObject.layer = PostProcessEffect::kLayer;
            GameObject& sun = engine.createObject("Sun");
            sun.transform().lookAt({0.0f, 0.0f, 1.0f}); // straight at the box's face
            sun.addComponent<Light>();
            // A box turned about the view axis: its outline is slanted on screen.
            GameObject& box = engine.createObject("Box");
            box.transform().setLocalRotation(
                glm::angleAxis(glm::radians(20.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
            box.transform().setLocalScale(glm::vec3(2.0f));
            boxRenderer = &box.addComponent<MeshRenderer>(MeshFactory::box(),
                                                          Material({0.9f, 0.8f, 0.1f, 1.0f}));
        });
    }

    // Pixels far from both the box's colour and the background's: the blended edge.
    int inBetween(const std::vector<std::uint8_t>& image) {
        const glm::ivec4 face = gl.pixel(image, gl.size().x / 2, gl.size().y / 2);
        const glm::ivec4 back = gl.pixel(image, 2, 2);
        int n = 0;
        for (int y = 0; y < gl.size().y; ++y)
            for (int x = 0; x < gl.size().x; ++x) {
                const glm::ivec4 p = gl.pixel(image, x, y);
                const auto far = [&](glm::ivec4 q) {
                    return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60;
                };
                n += far(face) && far(back);
            }
        return n;
    }

    GlTestWindow gl;
    PostProcessEffect* effect = nullptr;
    MeshRenderer* boxRenderer = nullptr;
    void expectSmoothedEdge();
};

TEST_F(EdgeSmoothingTest, ASlantedEdgeIsBlendedAndTheRestKeptAsDrawn) {
    // A blended (see-through) box's outline is found and smoothed as an opaque one's is.
    for (const bool seeThrough : {false, true}) {
        SCOPED_TRACE(seeThrough ? "see-through box" : "opaque box");
        Material& material = boxRenderer->materials.front();
        material.transparent = seeThrough;
        material.setColor("_Color", {0.9f, 0.8f, 0.1f, seeThrough ? 0.8f : 1.0f});
        expectSmoothedEdge();
    }
}

void EdgeSmoothingTest::expectSmoothedEdge() {
    effect->antiAliasing = false;
    const auto hard = gl.render(engine);
    effect->antiAliasing = true;
    const auto smooth = gl.render(engine);
    const int before = inBetween(hard), after = inBetween(smooth);
    EXPECT_GT(after, before + 40) << before << " blended pixels without smoothing, " << after
                                  << " with it";
    // The box's face and the background, well away from the edge, are untouched.
    const glm::ivec2 s = gl.size();
    for (const glm::ivec2 p : {glm::ivec2(s.x / 2, s.y / 2), glm::ivec2(s.x / 2 + 8, s.y / 2 - 6),
                               glm::ivec2(2, 2), glm::ivec2(s.x - 3, s.y - 3)})
        EXPECT_EQ(gl.pixel(smooth, p.x, p.y), gl.pixel(hard, p.x, p.y)) << p.x << "," << p.y;
}

} // namespace
} // namespace pb::test
