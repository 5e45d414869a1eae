// Lamps and headlights light the meshes they reach and nothing else: a mesh out of every lamp's
// reach is drawn by a variant without the lamps' loop, and the meshes drawn after it still get
// their own lamps, in every kind of lit material, with the sun's shadow map and without it.
#include "GlTestWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/string_cast.hpp>

namespace pb::test {
namespace {

class LampReachTest : public EngineFixture {
  public:
    void SetUp() override {
        PB_REQUIRE_GL(gl);
        build([&] {
            GameObject& camObject = engine.createObject("Camera");
            camObject.transform().setLocalPosition({0.0f, 0.0f, -9.0f});
            camera = &camObject.addComponent<Camera>();
            camera->clearToSky = false;
            camera->clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
            GameObject& sunObject = engine.createObject("Sun");
            sunObject.transform().lookAt({0.3f, -0.6f, 1.0f});
            sun = &sunObject.addComponent<Light>();
            sun->intensity = 0.3f;
            // Three grey boxes in a row; a green lamp in front of one end, a blue one in front
            // of the other, neither reaching the middle box.
            for (const float x : {-3.0f, 0.0f, 3.0f}) {
                GameObject& b = engine.createObject("Box");
                b.transform().setLocalPosition({x, 0.0f, 0.0f});
                b.transform().setLocalScale(glm::vec3(1.2f));
                boxes.push_back(&b.addComponent<MeshRenderer>(MeshFactory::box(),
                                                              Material({0.7f, 0.7f, 0.7f, 1.0f})));
            }
            for (const auto& [x, colour] : {std::pair{-3.0f, glm::vec3(0.1f, 1.0f, 0.1f)},
                                            std::pair{3.0f, glm::vec3(0.1f, 0.1f, 1.0f)}}) {
                GameObject& l = engine.createObject("Lamp");
                l.transform().setLocalPosition({x, 0.0f, -1.2f});
                Light& lamp = l.addComponent<Light>();
                lamp.type = Light::Type::Point;
                lamp.color = colour;
                lamp.intensity = 2.0f;
                lamp.range = 1.8f;
                lamps.push_back(&lamp);
            }
        });
    }

    // The middle row's runs of box pixels, left to right: each run's middle pixel.
    std::vector<glm::ivec4> boxPixels(const std::vector<std::uint8_t>& image) {
        std::vector<glm::ivec4> found;
        const int y = gl.size().y / 2;
        int start = -1;
        for (int x = 0; x <= gl.size().x; ++x) {
            const bool inBox = x < gl.size().x && gl.pixel(image, x, y).r > 20;
            if (inBox && start < 0)
                start = x;
            if (!inBox && start >= 0) {
                found.push_back(gl.pixel(image, (start + x - 1) / 2, y));
                start = -1;
            }
        }
        return found;
    }

    GlTestWindow gl;
    Camera* camera = nullptr;
    Light* sun = nullptr;
    std::vector<MeshRenderer*> boxes;
    std::vector<Light*> lamps;
};

TEST_F(LampReachTest, EachBoxGetsTheLampsThatReachItAndTheMiddleOneNone) {
    struct Case {
        const char* kind;
        float smoothness; // 0 is the matte variant
        bool shadows;
    };
    const Case cases[] = {{"matte", 0.0f, false},
                          {"matte, shadow map", 0.0f, true},
                          {"shiny", 0.6f, false},
                          {"shiny, shadow map", 0.6f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        sun->castShadows = c.shadows;
        for (MeshRenderer* b : boxes)
            b->materials.front().smoothness = c.smoothness;
        for (Light* l : lamps)
            l->setEnabled(false);
        const auto dark = boxPixels(gl.render(engine));
        for (Light* l : lamps)
            l->setEnabled(true);
        const auto lit = boxPixels(gl.render(engine));
        ASSERT_EQ(dark.size(), 3u);
        ASSERT_EQ(lit.size(), 3u);
        // The middle box exactly as without lamps; the end boxes each tinted by their own
        // lamp alone, whichever side of the picture the camera shows them on.
        EXPECT_EQ(lit[1], dark[1]) << glm::to_string(lit[1]);
        int green = 0, blue = 0;
        for (const std::size_t end : {std::size_t{0}, std::size_t{2}}) {
            const glm::ivec4 gain = lit[end] - dark[end];
            SCOPED_TRACE(glm::to_string(gain));
            green += gain.g > 40 && gain.r < gain.g / 3 && gain.b < gain.g / 3;
            blue += gain.b > 40 && gain.r < gain.b / 3 && gain.g < gain.b / 3;
        }
        EXPECT_EQ(green, 1);
        EXPECT_EQ(blue, 1);
    }
}

} // namespace
} // namespace pb::test
