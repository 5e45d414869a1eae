// The driving HUD over a night lot: its dark plates become lighter and more solid so the buttons
// do not vanish into the dark, while coloured buttons and the day look stay as built.
#include "content/scenes/NightHudContrast.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiImage.h"
#include "support/ShippedLevelFixture.h"
#include "support/UiPath.h"

namespace pb::test {
namespace {

float luma(glm::vec4 c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

class NightHudContrastTest : public ShippedLevelFixture {
  protected:
    glm::vec4 colorAt(const std::string& path) {
        GameObject* o = objectAt(engine, path);
        EXPECT_NE(o, nullptr) << path;
        auto* image = o ? o->getComponent<UiImage>() : nullptr;
        return image ? image->color : glm::vec4(-1.0f);
    }
};

TEST_F(NightHudContrastTest, DarkPlatesLightenAtNightAndColouredOnesStay) {
    const std::string hud = "Canvas/GameplayButtons/";
    const std::string plates[] = {hud + "ResetButton", hud + "Countdown", hud + "PauseButton",
                                  hud + "DrivingControls/Throttle"};
    start(9);
    std::vector<glm::vec4> day;
    for (const std::string& p : plates)
        day.push_back(colorAt(p));
    const glm::vec4 nosByDay = colorAt(hud + "NosButton");

    SetUp();
    start(9, true);
    for (std::size_t i = 0; i < std::size(plates); ++i) {
        SCOPED_TRACE(plates[i]);
        const glm::vec4 night = colorAt(plates[i]);
        EXPECT_GT(luma(night), luma(day[i]) + 0.15f);
        EXPECT_GE(night.a, day[i].a);
    }
    EXPECT_EQ(colorAt(hud + "NosButton"), nosByDay);
}

TEST(NightHudContrast, OnlyDarkPlatesChange) {
    const glm::vec4 seeThrough{0.1f, 0.1f, 0.12f, 0.4f};
    const glm::vec4 lit = NightHudContrast::nightColor(seeThrough);
    EXPECT_GT(luma(lit), 0.3f);
    EXPECT_FLOAT_EQ(lit.a, NightHudContrast::kNightPlate.a);
    // A plate that was already more solid keeps its alpha.
    EXPECT_FLOAT_EQ(NightHudContrast::nightColor({0.0f, 0.0f, 0.0f, 0.95f}).a, 0.95f);
    const glm::vec4 orange{0.98f, 0.55f, 0.1f, 0.45f};
    EXPECT_EQ(NightHudContrast::nightColor(orange), orange);
}

} // namespace
} // namespace pb::test
