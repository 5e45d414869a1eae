// The UI on a phone: a window taller than wide lays out on the upright reference and swaps in
// the rectangles given for it (and back on a rotation), cards too wide for it shrink to fit with
// their texts, and small targets take taps over at least 44x44 CSS pixels at any density.
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace pb::test {
namespace {

// Sets a window size, then reads rectangles, scales and clicks back from the UI system. SetUp
// builds one canvas, box() hangs image rectangles on it or on a given parent, and tap() sends a
// press and a release through the engine's input. Positions are in canvas units throughout, so a
// centre taken from worldRect() can go straight to tap() whatever the window's pixel size. The
// window size has to be set before a rectangle is read, because the canvas size and the whole
// layout follow from it.
class UiPhoneLayout : public EngineFixture {
  protected:
    GameObject* canvas = nullptr;

    void SetUp() override {
        build([&] {
            canvas = &engine.createObject("canvas");
            canvas->addComponent<UiCanvas>();
        });
    }
    GameObject& box(const std::string& name, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
                    GameObject* parent = nullptr) {
        auto& o = engine.createObject(name, parent ? parent : canvas);
        o.addComponent<UiRect>(anchor, offset, size);
        o.addComponent<UiImage>();
        return o;
    }
    void tap(glm::vec2 p) {
        // Press and release both go in before the one frame that runs, so a whole tap is handled
        // in that frame.
        engine.input().pointer(PointerPhase::Down, p);
        engine.input().pointer(PointerPhase::Up, p);
        frames(1);
    }
};

TEST_F(UiPhoneLayout, AnUprightWindowUsesItsOwnReferenceAndRectanglesUntilTurnedBack) {
    GameObject& b = box("b", {0.5f, 0.5f}, {-300, 0}, {400, 200});
    // The anchor, offset and size for an upright window; the ones passed to box() stay in force
    // for a sideways one.
    b.getComponent<UiRect>()->portraitAt({0.5f, 0.0f}, {0, 300}, {600, 200});
    struct Case {
        glm::vec2 screen;
        glm::vec2 canvas;
        glm::vec2 centre, size;
    };
    // Sideways, the smaller of width/1920 and height/1080 is the scale: 800x360 gives min(0.417,
    // 0.333), so the canvas is 2400x1080 and the centre is 2400/2 - 300 = 900. Upright, the width
    // is pinned to 1080: 360 pixels give a scale of 1/3 and a height of 740 * 3 = 2220. The order
    // matters too, as the fourth case shows the sideways rectangle coming back after two upright
    // ones.
    const Case cases[] = {
        {{1280, 720}, {1920, 1080}, {660, 540}, {400, 200}},
        {{412, 915}, {1080, 1080.0f * 915.0f / 412.0f}, {540, 300}, {600, 200}},
        {{360, 740}, {1080, 2220}, {540, 300}, {600, 200}},
        {{800, 360}, {2400, 1080}, {900, 540}, {400, 200}}, // turned back
        {{500, 500}, {1920, 1920}, {660, 960}, {400, 200}}, // square counts as sideways
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
        engine.ui().setScreenSize(c.screen);
        EXPECT_NEAR(engine.ui().canvasSize().x, c.canvas.x, 0.01f);
        EXPECT_NEAR(engine.ui().canvasSize().y, c.canvas.y, 0.5f);
        const Rect r = engine.ui().worldRect(b);
        EXPECT_NEAR(r.center().x, c.centre.x, 0.01f);
        EXPECT_NEAR(r.center().y, c.centre.y, 0.01f);
        EXPECT_NEAR(r.size().x, c.size.x, 0.01f);
    }
}

TEST_F(UiPhoneLayout, ACardTooWideForAnUprightWindowShrinksToFitWithItsChildren) {
    GameObject& card = box("card", {0.5f, 0.5f}, {0, 0}, {1400, 700});
    // The margin is kept on both sides, so the widest the card may be is the canvas width less 60.
    card.getComponent<UiRect>()->fitMargin = 30.0f;
    // Anchored to the card's right edge, 100 in from it and 200 wide, so its own right edge lies
    // exactly on the card's. That holds at any common scale and is what the max.x check below
    // relies on.
    GameObject& child = box("child", {1.0f, 0.0f}, {-100, 100}, {200, 100}, &card);
    engine.ui().setScreenSize({1280, 720}); // fits: untouched
    EXPECT_EQ(engine.ui().worldRect(card).size(), glm::vec2(1400, 700));
    EXPECT_FLOAT_EQ(engine.ui().fitScale(child), 1.0f);

    engine.ui().setScreenSize({360, 740});
    // 1020 / 1400 is about 0.729, which brings the height from 700 to 510 and the child's width
    // from 200 to about 145.7.
    const float s = (1080.0f - 60.0f) / 1400.0f;
    const Rect r = engine.ui().worldRect(card);
    EXPECT_NEAR(r.size().x, 1020.0f, 0.01f);
    EXPECT_NEAR(r.size().y, 700.0f * s, 0.01f);
    EXPECT_NEAR(r.center().x, 540.0f, 0.01f) << "shrinks about its pivot";
    const Rect c = engine.ui().worldRect(child);
    EXPECT_NEAR(c.size().x, 200.0f * s, 0.01f);
    EXPECT_NEAR(c.max.x, r.max.x, 0.01f) << "the child keeps its place in the card";
    EXPECT_NEAR(engine.ui().fitScale(child), s, 1e-4f) << "texts draw this much smaller";
}

// A small button keeps its art and takes taps over 44x44 CSS pixels; a big one is unchanged.
TEST_F(UiPhoneLayout, TargetsTakeTapsOverAThumbsWidthAtAnyDensity) {
    int clicks = 0;
    GameObject& small = box("small", {0, 0}, {400, 400}, {60, 30});
    small.addComponent<UiButton>().onClick([&clicks] { ++clicks; });
    GameObject& big = box("big", {0, 0}, {1200, 400}, {400, 300});
    struct Case {
        glm::vec2 screen;
        float density;
    };
    // The first two windows both come to 1/3 CSS pixel per canvas unit, so 44 CSS pixels are 132
    // units. The last two are the same upright phone at densities 1 and 3 and come to about 115.3
    // units.
    for (const Case c : {Case{{640, 360}, 1.0f}, Case{{1600, 720}, 2.0f}, Case{{412, 915}, 1.0f},
                         Case{{1236, 2745}, 3.0f}}) {
        SCOPED_TRACE(std::to_string(c.screen.x) + " at density " + std::to_string(c.density));
        engine.ui().setScreenSize(c.screen);
        engine.ui().setPixelDensity(c.density);
        // canvasScale() is window pixels per canvas unit; dividing by the density turns that into
        // CSS pixels per unit.
        const float css = engine.ui().canvasScale() / c.density;
        const Rect hit = engine.ui().hitRect(small);
        EXPECT_NEAR(hit.size().x * css, 44.0f, 0.01f);
        EXPECT_NEAR(hit.size().y * css, 44.0f, 0.01f);
        EXPECT_EQ(hit.center(), engine.ui().worldRect(small).center());
        EXPECT_EQ(engine.ui().worldRect(small).size(), glm::vec2(60, 30)) << "the art stays";
        EXPECT_EQ(engine.ui().hitRect(big).size(), engine.ui().worldRect(big).size());
        // Just outside the art, inside the thumb's area.
        const int before = clicks;
        // At 132 units high, 0.45 is 59.4 from the centre: well past the art's 15 but inside the
        // area's 66. The second tap, at 0.55, is 72.6 away and misses.
        tap(engine.ui().worldRect(small).center() + glm::vec2(0.0f, hit.size().y * 0.45f));
        EXPECT_EQ(clicks, before + 1);
        tap(engine.ui().worldRect(small).center() + glm::vec2(0.0f, hit.size().y * 0.55f));
        EXPECT_EQ(clicks, before + 1) << "beyond the thumb's area";
    }
}

TEST_F(UiPhoneLayout, AGrownTapAreaStaysInsideItsScrollView) {
    GameObject& view = box("view", {0, 0}, {500, 500}, {400, 100});
    view.getComponent<UiRect>()->clipsChildren = true;
    GameObject& item = box("item", {0.5f, 0.5f}, {0, 0}, {40, 40}, &view);
    engine.ui().setScreenSize({640, 360});
    const Rect hit = engine.ui().hitRect(item);
    // Grown to 132x132 about its centre, then cut to the view's height of 100. The width of 400
    // leaves room for the full 132.
    EXPECT_NEAR(hit.size().x, 132.0f, 0.01f);
    EXPECT_NEAR(hit.size().y, 100.0f, 0.01f) << "clipped by the view, as its art is";
}

TEST_F(UiPhoneLayout, ATargetOnTheWindowsEdgeGrowsInwards) {
    // Spans 0 to 30 from the window's edge. Growing evenly about the centre would give -51 to 81
    // and lose 51 units outside the window, so the area is shifted to run from 0 to 132.
    GameObject& strip = box("strip", {0.5f, 0.0f}, {0, 15}, {700, 30});
    engine.ui().setScreenSize({640, 360});
    const Rect hit = engine.ui().hitRect(strip);
    EXPECT_FLOAT_EQ(hit.min.y, 0.0f);
    EXPECT_NEAR(hit.size().y, 132.0f, 0.01f);
    // Already wider than 132, so the width does not grow.
    EXPECT_NEAR(hit.size().x, 700.0f, 0.01f);
}

} // namespace
} // namespace pb::test
