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

// Renders a small scene into a test window and judges the picture by single pixels or by sums over
// its bytes. The fixture sets a red box at the origin before a blue background, two colours far
// enough apart that one pixel tells which was drawn. A test changes the camera, box or material,
// renders again, and compares the result with an expected colour or with an earlier picture of the
// same size.
class SceneRenderTest : public EngineFixture {
  public:
    void SetUp() override {
        PB_REQUIRE_GL(gl);
        build([&] {
            GameObject& camObject = engine.createObject("Camera");
            // An unturned camera looks along +z, so from here the box at the origin is straight
            // ahead, five units away.
            camObject.transform().setLocalPosition({0.0f, 0.0f, -5.0f});
            camera = &camObject.addComponent<Camera>();
            // A plain clear colour instead of the sky gives the background a value that can be
            // checked.
            camera->clearToSky = false;
            camera->clearColor = kBackground;
            GameObject& sun = engine.createObject("Sun");
            // The light runs down and along +z, away from the camera, so it falls on the box face
            // the camera sees.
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
    // Asks for a clear lead of red over the other channels, not an exact value, since shading
    // changes the brightness. White or grey fails however bright it is.
    static bool isRed(glm::ivec4 p) { return p.r > 120 && p.r > 2 * p.g && p.r > 2 * p.b; }
    // The clear colour in bytes: 0.1, 0.2 and 0.8 of 255 are about 25, 51 and 204, each allowed to
    // be off by up to 5.
    static bool isBackground(glm::ivec4 p) {
        return std::abs(p.r - 25) < 6 && std::abs(p.g - 51) < 6 && std::abs(p.b - 204) < 6;
    }
    // Sums the byte differences over all channels, so 0 means identical pictures. The loop runs to
    // the size of a, so b must be at least as long.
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
        // Undoes what the previous case switched off, so that each case tests its own switch
        // alone.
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
    // Not even the clear colour may appear: a camera that is off does not fill its viewport
    // either.
    EXPECT_FALSE(isBackground(centre(image)));
    EXPECT_EQ(gl.renderer->camerasDrawnLastFrame(), 0);
}

TEST_F(SceneRenderTest, ViewportLimitsTheCameraToItsPartOfTheWindow) {
    camera->viewport = {0.5f, 0.0f, 0.5f, 1.0f}; // right half
    const auto image = gl.render(engine);
    const int y = gl.size().y / 2;
    // Three quarters across is the middle of the right half, where the box now has its centre.
    EXPECT_TRUE(isRed(gl.pixel(image, gl.size().x * 3 / 4, y)));
    // The left half must stay free of the camera's clear colour as well as of the box.
    EXPECT_FALSE(isBackground(gl.pixel(image, gl.size().x / 8, y)));
    EXPECT_FALSE(isRed(gl.pixel(image, gl.size().x / 4, y)));
}

TEST_F(SceneRenderTest, OrthographicCameraSeesTheBoxAtItsSize) {
    camera->orthographic = true;
    camera->orthographicSize = 2.0f; // 4 units tall: the 2-unit box covers the middle half
    const auto image = gl.render(engine);
    const int x = gl.size().x / 2, h = gl.size().y;
    // The box covers heights from 1/4 to 3/4 of the window. At 3/10 the point is 0.2 x 4 = 0.8
    // units from the centre, inside the box's half height of 1; at 1/10 it is 1.6 units away,
    // outside.
    EXPECT_TRUE(isRed(gl.pixel(image, x, h * 3 / 10)));
    EXPECT_TRUE(isBackground(gl.pixel(image, x, h / 10)));
}

TEST_F(SceneRenderTest, BoxBehindTheCameraIsNotDrawn) {
    // Five units behind the camera, which stands at z = -5.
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
    // The line from the camera to the point it looks at would pass through the top of the box,
    // reaching height 1 at about z = 0.5, so the box has to go for the ground to show in the
    // middle.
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
    // The object stays on the effect's layer, so only the switch can bring the plain picture back.
    effect.setEnabled(false);
    const auto disabled = gl.render(engine);

    // Exactly 0: an effect on the wrong layer may not alter a single byte, which also relies on an
    // unchanged scene rendering the same each time.
    EXPECT_EQ(difference(plain, onLayerZero), 0);
    // More than 2 steps of change on average per byte, with the alpha bytes counted in the size.
    EXPECT_GT(difference(plain, onLayerEight), static_cast<long>(plain.size()) * 2);
    EXPECT_EQ(difference(plain, disabled), 0);
    // The vignette darkens the corners, and the box stays red.
    EXPECT_LT(gl.pixel(onLayerEight, 1, 1).b, gl.pixel(plain, 1, 1).b);
    EXPECT_TRUE(isRed(centre(onLayerEight)));
}

TEST_F(SceneRenderTest, NightLookIsDarkerThanDay) {
    camera->clearToSky = true;
    // Four bytes make a pixel, and the alpha byte is left out of the sum.
    auto brightness = [](const std::vector<std::uint8_t>& img) {
        long sum = 0;
        for (std::size_t i = 0; i < img.size(); i += 4)
            sum += img[i] + img[i + 1] + img[i + 2];
        return sum;
    };
    const long day = brightness(gl.render(engine));
    camera->nightLook = true;
    const long night = brightness(gl.render(engine));
    // Night must stay below half of the daytime sum.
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
    // Takes the middle half of the width and of the height, so the measure rests on the ground the
    // camera looks at and not on the picture's edges.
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
    // Multiplying avoids the rounding of an integer division: with a day sum of 300, night has to
    // be above 100.
    EXPECT_GT(night * 3, day) << "night " << night << ", day " << day;
}

TEST_F(SceneRenderTest, MaterialColourAndTextureOffsetReachThePixels) {
    box->material().setColor("_Color", {0.05f, 0.05f, 0.9f, 1.0f});
    const auto blue = centre(gl.render(engine));
    EXPECT_GT(blue.b, 2 * blue.r);
    // White lets the texture's own pattern come through without a tint.
    box->material().setColor("_Color", {1, 1, 1, 1});
    box->material().texture = "checker";
    const auto before = gl.render(engine);
    // Moving the pattern by one square swaps its light and dark squares; moving it by two would
    // lay it back onto itself and show no difference.
    box->material().setTextureOffset("_MainTex", {0.125f, 0.0f}); // one checker square
    const auto after = gl.render(engine);
    EXPECT_GT(difference(before, after), 1000);
}

// An unlit material shows its own colour whatever else it has; a lit one is shaded by the sun
// and the sky, matte or shiny, painted in two tones or not.
TEST_F(SceneRenderTest, EachKindOfMaterialIsShadedAsItAsks) {
    const glm::vec4 colour{0.2f, 0.6f, 0.9f, 1.0f};
    // The colour times 255, rounded: 0.2 gives 51, 0.6 gives 153 and 0.9 gives 230. Only unlit
    // materials are expected to come this close to it.
    const glm::ivec4 exact{51, 153, 230, 255};
    struct Case {
        const char* what;
        bool unlit;
        float smoothness;
        bool twoTone;
    };
    const Case cases[] = {
        {"unlit", true, 0.0f, false},         {"unlit, painted in two tones", true, 0.0f, true},
        {"unlit, smooth", true, 0.8f, false}, {"lit, matte", false, 0.0f, false},
        {"lit, smooth", false, 0.8f, false},  {"lit, painted in two tones", false, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh material for each case, replacing the box's whole one below, so no property of
        // an earlier case lingers.
        Material m(colour);
        m.unlit = c.unlit;
        m.smoothness = c.smoothness;
        if (c.twoTone) // face-on, the second colour does not show
            m.setColor("_CandyColor", {0.9f, 0.9f, 0.1f, 1.0f});
        box->material() = m;
        const glm::ivec4 p = centre(gl.render(engine));
        // The three channel errors added up. The limits leave a gap, below 12 for unlit and above
        // 30 for lit, so a result between them fails either way.
        const int off = std::abs(p.r - exact.r) + std::abs(p.g - exact.g) + std::abs(p.b - exact.b);
        if (c.unlit)
            EXPECT_LT(off, 12) << glm::to_string(p);
        else
            EXPECT_GT(off, 30) << glm::to_string(p);
        EXPECT_GT(p.b, p.r) << "the material's own hue stays " << glm::to_string(p);
    }
}

TEST_F(SceneRenderTest, UnknownTextureDrawsPlainAndSaysSoOnce) {
    box->material().texture = "no-such-texture";
    // The first of two renders: a message logged per frame would be counted twice below.
    gl.render(engine);
    const auto image = gl.render(engine);
    // With no texture to apply, the material's own red is still drawn.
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
    // The colour changes between frames, so the colour in the picture tells which frame it was
    // drawn in.
    box->material().setColor("_Color", {0.05f, 0.05f, 0.9f, 1.0f});
    EXPECT_TRUE(isRed(centre(gl.render(engine)))) << "the second shows the first's picture";
    const auto third = centre(gl.render(engine));
    EXPECT_GT(third.b, 2 * third.r) << "the third is drawn again";
    // At a step of 2 this fourth frame would repeat the blue picture; red shows that the new
    // setting acts at once.
    camera->redrawEvery = 1;
    box->material().setColor("_Color", {0.9f, 0.05f, 0.05f, 1.0f});
    EXPECT_TRUE(isRed(centre(gl.render(engine)))) << "back to every frame";
}

// The sun's shadow follows a caster that moves: at once while it moves (drawn over the kept
// map of still casters, in a frame map made when something first moves), and still after it
// has come to rest and joined that map again; a camera that shades plainly (the minimap's)
// shows none.
TEST_F(SceneRenderTest, ShadowFollowsACasterThatMovesAndComesToRest) {
    GameObject* ground = nullptr;
    GameObject* sun = nullptr;
    build([&] {
        ground = &engine.createObject("Ground");
        ground->transform().setLocalPosition({0.0f, -1.5f, 0.0f});
        ground->transform().setLocalScale({50.0f, 1.0f, 50.0f});
        ground->addComponent<MeshRenderer>(MeshFactory::plane(),
                                           Material({0.1f, 0.4f, 0.1f, 1.0f}));
    });
    // The fixture's scene holds one light, so this turns its shadows on and keeps its object for
    // aiming.
    for (Light* l : engine.registry<Light>().active()) {
        l->castShadows = true;
        sun = &l->gameObject();
    }
    ASSERT_NE(sun, nullptr);
    // Straight down but for a lean along x: a caster's shadow falls beside it by its height.
    sun->transform().lookAt(sun->transform().position() + glm::vec3(1.0f, -2.0f, 0.0f));
    // Looking down from high up keeps the ground beside the box in view, where the shadow falls.
    camera->transform().setLocalPosition({0.0f, 14.0f, -8.0f});
    camera->transform().lookAt({0.0f, -1.5f, 0.0f});
    box->gameObject().transform().setLocalScale(glm::vec3(1.5f));
    const glm::ivec2 size = gl.size();
    // Must match the window's shape, or the points worked out below would land on the wrong
    // pixels.
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    // Projects a world point to the pixel that shows it and adds up its colour channels. The y
    // axis is flipped because rows count from the top while ndc y points up; ndc (0, 0) gives the
    // window's middle. The point must lie in front of the camera and within the picture, as
    // nothing here checks that.
    auto brightnessAt = [&](const std::vector<std::uint8_t>& image, glm::vec3 world) {
        const glm::vec4 c =
            camera->projectionMatrix(aspect) * camera->viewMatrix() * glm::vec4(world, 1.0f);
        const glm::vec2 ndc = glm::vec2(c) / c.w;
        const int x = static_cast<int>((ndc.x * 0.5f + 0.5f) * static_cast<float>(size.x));
        const int y = static_cast<int>((0.5f - ndc.y * 0.5f) * static_cast<float>(size.y));
        const glm::ivec4 p = gl.pixel(image, x, y);
        return p.r + p.g + p.b;
    };
    // The box's centre 3 m over the ground throws its shadow 1.5 m along +x.
    auto shadowOf = [](float boxX) { return glm::vec3(boxX + 1.5f, -1.5f, 0.0f); };
    auto placeBox = [&](float x) { box->transform().setLocalPosition({x, 1.5f, 0.0f}); };
    struct Step {
        const char* when;
        float boxX;
        int frames;    // rendered at that place; the last one is looked at
        bool frameMap; // the frame's shadow map has been made by then
        bool plain = false;
    };
    // The order matters: the frame map, once made, is expected to stay, so the step that wants
    // none comes first. Each later step starts from where the one before left the box, and the 40
    // frames give it time to count as still.
    const Step steps[] = {
        {"standing from the start", -4.0f, 3, false},
        {"the frame it moved", 2.0f, 1, true},
        {"still moving", 4.0f, 1, true},
        {"come to rest", 4.0f, 40, true},
        {"shaded plainly", 4.0f, 1, true, true},
    };
    float before = 0.0f;
    bool first = true;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.when);
        placeBox(step.boxX);
        camera->plainShading = step.plain;
        std::vector<std::uint8_t> image;
        for (int i = 0; i < step.frames; ++i)
            image = gl.render(engine);
        EXPECT_EQ(gl.renderer->scene().frameShadowMapMade(), step.frameMap);
        const int shaded = brightnessAt(image, shadowOf(step.boxX));
        // A spot on the ground 3 units nearer the camera, clear of the shadow. Taking the
        // reference from the same picture makes the checks independent of the overall brightness.
        const int lit = brightnessAt(image, shadowOf(step.boxX) - glm::vec3(0.0f, 0.0f, 3.0f));
        // In whole numbers, plain shading must keep over 90% of the lit brightness and a shadow
        // must fall below 80%: with 200 lit, above 180 or below 160.
        if (step.plain)
            EXPECT_GT(shaded * 10, lit * 9) << "no shadow in a plainly shaded view";
        else
            EXPECT_LT(shaded * 10, lit * 8) << "the shadow is under the sun's line through the box";
        // Skipped when the box has not moved, since its shadow still belongs there. Going from 2
        // to 4, the old spot is x = 3.5 while the new shadow begins at about 4.4, so the old spot
        // must be lit again.
        if (!first && before != step.boxX) {
            const int left = brightnessAt(image, shadowOf(before));
            EXPECT_GT(left * 10, lit * 9) << "no shadow is left where the box stood";
        }
        before = step.boxX;
        first = false;
    }
}

} // namespace
} // namespace pb::test
