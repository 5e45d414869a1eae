// The UI renderer against small canvases: images in draw order, fill fractions, clipping,
// pressed and not-interactable looks, and text from the baked font.
#include "GlTestWindow.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

namespace pb::test {
namespace {

class UiRenderTest : public EngineFixture {
  protected:
    void SetUp() override {
        PB_REQUIRE_GL(gl); // 320x180 pixels: a canvas unit is 1/6 pixel
        build([&] {
            canvas = &engine.createObject("Canvas");
            canvas->addComponent<UiCanvas>();
        });
    }
    UiImage& image(GameObject& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec4 c) {
        UiImage* img = nullptr;
        build([&] {
            GameObject& o = engine.createObject("Image", &parent);
            auto& r = o.addComponent<UiRect>();
            r.anchorMin = anchorMin;
            r.anchorMax = anchorMax;
            r.sizeDelta = {0, 0};
            img = &o.addComponent<UiImage>(c);
        });
        return *img;
    }
    // Pixel at a fraction of the window.
    glm::ivec4 at(const std::vector<std::uint8_t>& img, float fx, float fy) {
        return gl.pixel(img, static_cast<int>(fx * static_cast<float>(gl.size().x)),
                        static_cast<int>(fy * static_cast<float>(gl.size().y)));
    }

    GlTestWindow gl;
    GameObject* canvas = nullptr;
    const glm::vec4 red{1, 0, 0, 1}, green{0, 1, 0, 1};
};

TEST_F(UiRenderTest, LaterImagesDrawOverEarlierOnes) {
    image(*canvas, {0, 0}, {1, 1}, red);
    image(*canvas, {0.5f, 0}, {1, 1}, green);
    const auto img = gl.render(engine);
    EXPECT_EQ(at(img, 0.25f, 0.5f), glm::ivec4(255, 0, 0, 255));
    EXPECT_EQ(at(img, 0.75f, 0.5f), glm::ivec4(0, 255, 0, 255));
}

TEST_F(UiRenderTest, FillFractionsCoverTheirShareOnly) {
    struct Case {
        UiImage::Fill fill;
        glm::vec2 filled, empty; // window fractions
    };
    const Case cases[] = {
        {UiImage::Fill::Horizontal, {0.2f, 0.5f}, {0.8f, 0.5f}},
        {UiImage::Fill::Vertical, {0.5f, 0.8f}, {0.5f, 0.2f}},
        {UiImage::Fill::Radial, {0.75f, 0.4f}, {0.25f, 0.4f}}, // clockwise from the top
    };
    UiImage& img = image(*canvas, {0, 0}, {1, 1}, red);
    img.setFillAmount(0.5f);
    for (const Case& c : cases) {
        img.fill = c.fill;
        const auto pixels = gl.render(engine);
        EXPECT_EQ(at(pixels, c.filled.x, c.filled.y).r, 255) << static_cast<int>(c.fill);
        EXPECT_LT(at(pixels, c.empty.x, c.empty.y).r, 40) << static_cast<int>(c.fill);
    }
}

TEST_F(UiRenderTest, ClippingParentCutsItsChildren) {
    UiImage& panel = image(*canvas, {0, 0}, {0.5f, 1}, glm::vec4(0, 0, 1, 1));
    panel.gameObject().getComponent<UiRect>()->clipsChildren = true;
    image(panel.gameObject(), {0, 0}, {2, 1}, red); // twice the panel's width
    const auto img = gl.render(engine);
    EXPECT_EQ(at(img, 0.25f, 0.5f).r, 255);
    EXPECT_LT(at(img, 0.75f, 0.5f).r, 40);
}

TEST_F(UiRenderTest, ATurnedParentTurnsItsChildrenAboutItsCentre) {
    // A steering wheel: an upright spoke inside a frame that turns a quarter.
    UiImage& wheel = image(*canvas, {0.25f, 0.25f}, {0.75f, 0.75f}, glm::vec4(0, 0, 0, 0));
    image(wheel.gameObject(), {0.45f, 0.0f}, {0.55f, 1.0f}, red);
    auto img = gl.render(engine);
    EXPECT_EQ(at(img, 0.5f, 0.3f).r, 255);
    EXPECT_LT(at(img, 0.4f, 0.5f).r, 40);
    wheel.gameObject().transform().setLocalRotation(
        glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 0, 1)));
    img = gl.render(engine);
    EXPECT_LT(at(img, 0.5f, 0.3f).r, 40);
    EXPECT_EQ(at(img, 0.4f, 0.5f).r, 255);
}

TEST_F(UiRenderTest, RoundedAndCircleShapesLeaveTheirCornersOpen) {
    UiImage& img = image(*canvas, {0, 0}, {1, 1}, red);
    for (auto shape : {UiImage::Shape::Rounded, UiImage::Shape::Circle}) {
        img.shape = shape;
        img.cornerRadius = 300.0f;
        const auto pixels = gl.render(engine);
        EXPECT_LT(gl.pixel(pixels, 1, 1).r, 40);
        EXPECT_EQ(at(pixels, 0.5f, 0.5f).r, 255);
    }
}

TEST_F(UiRenderTest, PressedButtonsAreDarkerAndDisabledOnesFaded) {
    UiImage& img = image(*canvas, {0, 0}, {1, 1}, glm::vec4(1, 1, 1, 1));
    auto& button = img.gameObject().addComponent<UiButton>();
    const int normal = at(gl.render(engine), 0.5f, 0.5f).g;
    PointerEvent press;
    button.onPointerDown(press);
    const int pressed = at(gl.render(engine), 0.5f, 0.5f).g;
    button.onPointerUp(press);
    button.interactable = false;
    const int disabled = at(gl.render(engine), 0.5f, 0.5f).g;
    EXPECT_EQ(normal, 255);
    EXPECT_LT(pressed, 220);
    EXPECT_LT(disabled, pressed);
}

TEST_F(UiRenderTest, RunsOfQuadsShareADrawAndKeepTheirOrder) {
    // Two panels, a white label, a red panel over part of the label, a clipping panel and its
    // child: shapes and glyphs share one draw in that order; only the clipped child splits.
    image(*canvas, {0, 0}, {0.3f, 0.3f}, glm::vec4(0, 0, 1, 1));
    image(*canvas, {0, 0}, {0.15f, 0.15f}, green);
    build([&] {
        GameObject& o = engine.createObject("Text", canvas);
        o.addComponent<UiRect>().stretch();
        o.addComponent<UiText>("MMMM", 400.0f).color = {1, 1, 1, 1};
    });
    image(*canvas, {0.5f, 0.3f}, {0.8f, 0.6f}, red);
    UiImage& panel = image(*canvas, {0, 0}, {0.1f, 1}, green);
    panel.gameObject().getComponent<UiRect>()->clipsChildren = true;
    image(panel.gameObject(), {0, 0}, {1, 1}, red);
    const auto img = gl.render(engine);
    EXPECT_EQ(gl.renderer->ui().itemsLastFrame(), 6);
    EXPECT_EQ(gl.renderer->ui().drawCallsLastFrame(), 2);
    int whiteLeft = 0, notRedInPanel = 0;
    const glm::ivec2 n = gl.size();
    for (int y = 0; y < n.y; ++y)
        for (int x = 0; x < n.x; ++x) {
            const glm::ivec4 p = gl.pixel(img, x, y);
            whiteLeft += x < n.x * 45 / 100 && p.r > 200 && p.g > 200 && p.b > 200;
            const bool inPanel = x > n.x / 2 + 1 && x < n.x * 8 / 10 - 1 && y > n.y * 3 / 10 + 1 &&
                                 y < n.y * 6 / 10 - 1;
            notRedInPanel += inPanel && p != glm::ivec4(255, 0, 0, 255);
        }
    EXPECT_GT(whiteLeft, 0);     // the label over the panels before it
    EXPECT_EQ(notRedInPanel, 0); // the later red panel covers the label under it
    EXPECT_EQ(at(img, 0.05f, 0.5f), glm::ivec4(255, 0, 0, 255)); // the clipped child, on top
}

TEST_F(UiRenderTest, LargeShapesTakeDrawsOfTheirOwnAndLookTheSame) {
    // A small panel, a half-dark dim over the whole window, a large rounded card and a small
    // panel on it: the dim and the card each take a draw of their own, in the same order.
    image(*canvas, {0.4f, 0.4f}, {0.5f, 0.6f}, red);
    image(*canvas, {0, 0}, {1, 1}, glm::vec4(0, 0, 0, 0.5f));
    UiImage& card = image(*canvas, {0.55f, 0}, {1, 1}, glm::vec4(1, 1, 1, 1));
    card.shape = UiImage::Shape::Rounded;
    card.cornerRadius = 300.0f;
    image(*canvas, {0.7f, 0.4f}, {0.8f, 0.6f}, green);
    const auto img = gl.render(engine);
    EXPECT_EQ(gl.renderer->ui().drawCallsLastFrame(), 4);
    const glm::ivec4 dimmed = at(img, 0.45f, 0.5f);
    EXPECT_NEAR(dimmed.r, 128, 1); // red under the dim
    EXPECT_EQ(dimmed.g, 0);
    EXPECT_EQ(at(img, 0.6f, 0.5f), glm::ivec4(255, 255, 255, 255));
    EXPECT_EQ(at(img, 0.75f, 0.5f), glm::ivec4(0, 255, 0, 255)); // the panel on the card
    EXPECT_LT(gl.pixel(img, gl.size().x - 1, 0).r, 200);         // the card's corner is open
}

TEST_F(UiRenderTest, TextDrawsGlyphsInsideItsRectangle) {
    build([&] {
        GameObject& o = engine.createObject("Text", canvas);
        o.addComponent<UiRect>().stretch();
        o.addComponent<UiText>("MMMM", 400.0f).color = {1, 1, 1, 1};
    });
    const auto img = gl.render(engine);
    int lit = 0, litOutside = 0;
    for (int y = 0; y < gl.size().y; ++y)
        for (int x = 0; x < gl.size().x; ++x) {
            const bool bright = gl.pixel(img, x, y).r > 128;
            lit += bright;
            // The centred line of capitals keeps clear of the top and bottom fifths.
            litOutside += bright && (y < gl.size().y / 5 || y > gl.size().y * 4 / 5);
        }
    EXPECT_GT(lit, gl.size().x * gl.size().y / 20);
    EXPECT_EQ(litOutside, 0);
}

TEST_F(UiRenderTest, UnknownSpriteIsDrawnAsItsShapeAndReportedOnce) {
    UiImage& img = image(*canvas, {0, 0}, {1, 1}, red);
    img.sprite = "no-such-icon";
    gl.render(engine);
    EXPECT_EQ(at(gl.render(engine), 0.5f, 0.5f).r, 255);
    EXPECT_EQ(std::count(gl.logs.begin(), gl.logs.end(),
                         "ui: unknown sprite \"no-such-icon\", drawing a plain shape"),
              1);
}

} // namespace
} // namespace pb::test
