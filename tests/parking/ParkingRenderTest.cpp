// Shipped levels played through with a scripted driver and looked at through the real renderer
// at 1280x720: the bay's markings turn red as the car rolls in and green with the gauge once it
// stands inside, and the boarding
// overlay starts black and clears onto the boarding view. With PARKBAY_SHOT_DIR set, the
// frames looked at are also written there as PNG files (the README's screenshots).
#include "backends/GlTestWindow.h"
#include "backends/PngWriter.h"
#include "engine/ui/UiImage.h"
#include "support/ShippedLevelFixture.h"

#include <cstdlib>

namespace pb::test {
namespace {

class ParkingRenderTest : public ShippedLevelFixture {
  protected:
    GlTestWindow gl{1280, 720};

    void SetUp() override {
        PB_REQUIRE_GL(gl);
        ShippedLevelFixture::SetUp();
        engine.ui().setScreenSize({gl.size().x, gl.size().y});
    }

    std::vector<std::uint8_t> look(const std::string& name) {
        auto image = gl.render(engine);
        std::string error;
        if (const char* dir = std::getenv("PARKBAY_SHOT_DIR"); dir && *dir) {
            EXPECT_TRUE(PngWriter::write(std::string(dir) + "/" + name + ".png", gl.size().x,
                                         gl.size().y, image, error))
                << error;
        }
        return image;
    }

    long count(const std::vector<std::uint8_t>& image, bool (*match)(glm::ivec4)) const {
        long n = 0;
        for (int y = 0; y < gl.size().y; ++y)
            for (int x = 0; x < gl.size().x; ++x)
                n += match(gl.pixel(image, x, y)) ? 1 : 0;
        return n;
    }
    static bool markerGreen(glm::ivec4 p) { return p.g > 190 && p.r < 90 && p.b < 90; }
    static bool markerRed(glm::ivec4 p) { return p.r > 190 && p.g < 70 && p.b < 70; }
    static bool nearBlack(glm::ivec4 p) { return p.r + p.g + p.b < 45; }
};

TEST_F(ParkingRenderTest, TheBayTurnsRedAsTheCarEntersAndGreenOnceItStandsInside) {
    start(1);
    const auto before = look("approach");
    EXPECT_LT(count(before, markerGreen), 50);
    ScriptedDriver driver(*gm->playerController(), {{0, -6}, {0, 10}, {0, 20}});
    bool sawRed = false, stopped = false;
    for (int s = 0; s < 60 * 50 && !stopped; ++s) {
        stopped = driver.step();
        step();
        const bool any = gm->front || gm->back || gm->left || gm->right;
        if (!sawRed && any && !(gm->front && gm->back && gm->left && gm->right)) {
            sawRed = true;
            EXPECT_GT(count(look("entering"), markerRed), 800);
        }
    }
    driver.release();
    ASSERT_TRUE(stopped);
    EXPECT_TRUE(sawRed);
    step(100); // two seconds into the wait: the gauge is filling
    const auto parked = look("parked");
    EXPECT_GT(count(parked, markerGreen), 2000);
    EXPECT_TRUE(gm->parkingImage->gameObject().activeInHierarchy());
    EXPECT_GT(gm->parkingImage->fillAmount(), 0.2f);
}

TEST_F(ParkingRenderTest, TheBoardingOverlayClearsOntoTheBoardingView) {
    start(7);
    ASSERT_TRUE(drive({{0, -24}, {-16, -14}, {-20, -8}, {-20, -3}, {-20, 0}}));
    ASSERT_TRUE(waitFor([&] { return gm->fadeInFadeOutPickImage->activeSelf(); }, 8.0f));
    const auto black = look("boarding-start");
    EXPECT_GT(count(black, nearBlack), gl.size().x * gl.size().y * 8 / 10);
    step(75);
    const auto boarding = look("boarding");
    EXPECT_LT(count(boarding, nearBlack), gl.size().x * gl.size().y * 4 / 10);
    ASSERT_TRUE(waitFor([&] { return gm->isDropPoint; }, 3.0f));
    ASSERT_TRUE(drive({{-20, 8}, {-8, 18}, {8, 24}, {15, 24}, {20, 24}}));
    ASSERT_TRUE(waitFor([&] { return gm->fadeInFadeOutDropImage->activeSelf(); }, 8.0f));
    step(90);
    look("drop");
    ASSERT_TRUE(waitFor([&] { return gm->levelCompleteCanvas->activeSelf(); }, 3.0f));
    frames(120, 1.0f / 60.0f); // two seconds on the clock: the stars come in
    look("complete");
}

} // namespace
} // namespace pb::test
