// A renderer's first frame prepares its UI and composite draws once, with draws of no pixels
// while the scene's picture is still being rasterised. Those draws must leave no trace: the
// first frame of a post-processed camera under a UI shows what every later frame shows.
#include "GlTestWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessEffect.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "support/EngineFixture.h"

namespace pb::test {
namespace {

class FirstFrameDrawsTest : public EngineFixture {
  public:
    void SetUp() override {
        PB_REQUIRE_GL(gl);
        build([&] {
            GameObject& camObject = engine.createObject("Camera");
            auto& camera = camObject.addComponent<Camera>();
            camera.clearToSky = false;
            camera.clearColor = glm::vec4(0.2f, 0.4f, 0.6f, 1.0f);
            camObject.addComponent<PostProcessEffect>();
            camObject.layer = PostProcessEffect::kLayer;

            GameObject& canvas = engine.createObject("Canvas");
            canvas.addComponent<UiCanvas>();
            // One quad for each UI program: a small panel with a label, an icon, a large
            // rounded card and a large solid band on whole pixels.
            addImage(canvas, {0.05f, 0.05f}, {0.25f, 0.2f}, {1, 1, 1, 0.8f},
                     UiImage::Shape::Rounded);
            addLabel(canvas, {0.05f, 0.05f}, {0.25f, 0.2f});
            addImage(canvas, {0.3f, 0.05f}, {0.4f, 0.2f}, {1, 0.8f, 0, 1}).sprite = "star";
            addImage(canvas, {0.1f, 0.3f}, {0.9f, 0.7f}, {0, 0, 0, 0.5f}, UiImage::Shape::Rounded);
            addImage(canvas, {0.0f, 0.8f}, {1.0f, 1.0f}, {0.1f, 0.1f, 0.1f, 1});
        });
    }

    UiImage& addImage(GameObject& parent, glm::vec2 min, glm::vec2 max, glm::vec4 colour,
                      UiImage::Shape shape = UiImage::Shape::Rect) {
        GameObject& o = engine.createObject("Image", &parent);
        auto& r = o.addComponent<UiRect>();
        r.anchorMin = min;
        r.anchorMax = max;
        r.sizeDelta = {0, 0};
        auto& img = o.addComponent<UiImage>(colour);
        img.shape = shape;
        img.cornerRadius = 12.0f;
        return img;
    }
    void addLabel(GameObject& parent, glm::vec2 min, glm::vec2 max) {
        GameObject& o = engine.createObject("Label", &parent);
        auto& r = o.addComponent<UiRect>();
        r.anchorMin = min;
        r.anchorMax = max;
        r.sizeDelta = {0, 0};
        o.addComponent<UiText>().text = "Play";
    }

    GlTestWindow gl;
};

TEST_F(FirstFrameDrawsTest, FirstFrameShowsWhatLaterFramesShow) {
    const auto first = gl.render(engine);
    const auto second = gl.render(engine);
    const auto third = gl.render(engine);
    ASSERT_EQ(first.size(), second.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < first.size(); ++i)
        differing += first[i] != second[i];
    EXPECT_EQ(differing, 0u) << "of " << first.size() << " channel values";
    EXPECT_EQ(second, third);

    // The camera's picture reaches the window (a scissor or target left behind by the
    // preparation would leave the window's own clear colour), and the UI lies over it.
    const glm::ivec2 s = gl.size();
    const glm::ivec4 open = gl.pixel(first, s.x / 2, s.y * 3 / 4);
    EXPECT_GT(open.b, open.r + 40) << open.r << " " << open.g << " " << open.b;
    const glm::ivec4 band = gl.pixel(first, s.x / 2, s.y * 9 / 10);
    EXPECT_LT(band.b, 40) << band.r << " " << band.g << " " << band.b;
    const glm::ivec4 card = gl.pixel(first, s.x / 2, s.y / 2);
    EXPECT_LT(card.b, open.b - 30) << card.r << " " << card.g << " " << card.b;
}

} // namespace
} // namespace pb::test
