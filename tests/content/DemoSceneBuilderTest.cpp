// The "Demo" showcase scene, headless: it builds what the renderer needs to show (a camera
// with post-processing, a shadow-casting sun, the minimap with a marker) and its button
// switches between the day and the night look.
#include "content/DemoSceneBuilder.h"
#include "content/DemoShowcase.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/PostProcessEffect.h"
#include "engine/ui/UiButton.h"
#include "platform/Minimap.h"
#include "platform/ShineEffect.h"
#include "services/AudioManager.h"
#include "support/EngineFixture.h"

namespace pb::test {
namespace {

// Loads the demo scene by its registered name into a headless engine, then finds what it checks by
// object name or component type, so renaming an object in the scene breaks these tests. Buttons
// are clicked directly, without pointer input. The drive test reuses the same setup and follows a
// click through to its results: which sounds play, which scene is active and what the preferences
// hold.
class DemoSceneBuilderTest : public EngineFixture {
  protected:
    void SetUp() override {
        // The instance is static and outlives a single test, so it is cleared before the scene
        // loads.
        AudioManager::instance.reset();
        DemoSceneBuilder::registerScene(engine);
        engine.loadSceneNow(DemoSceneBuilder::kSceneName);
        frames(2);
    }
};

TEST_F(DemoSceneBuilderTest, HasALitPostProcessedViewAndAMinimapWithAMarker) {
    GameObject* cam = engine.findByName("Main Camera");
    ASSERT_NE(cam, nullptr);
    ASSERT_NE(cam->getComponent<PostProcessEffect>(), nullptr);
    EXPECT_TRUE(cam->getComponent<PostProcessEffect>()->applies());
    EXPECT_NE(engine.findByName("Sun")->getComponent<Light>(), nullptr);
    auto* map = engine.findComponent<Minimap>();
    ASSERT_NE(map, nullptr);
    EXPECT_NE(map->player(), nullptr);
    EXPECT_TRUE(map->hasMarker(*engine.findByName("TargetBay")));
    EXPECT_TRUE(engine.findComponent<ShineEffect>()->shining());
}

TEST_F(DemoSceneBuilderTest, ButtonSwitchesBetweenDayAndNight) {
    auto* cam = engine.findByName("Main Camera")->getComponent<Camera>();
    // The button toggles, so the checks below only mean something if the scene starts by day.
    ASSERT_FALSE(cam->nightLook);
    auto* button = engine.findByName("PlayButton")->getComponent<UiButton>();
    button->click();
    EXPECT_TRUE(cam->nightLook);
    EXPECT_TRUE(engine.findByName("Headlight")->getComponent<Light>()->enabled());
    button->click();
    EXPECT_FALSE(cam->nightLook);
}

} // namespace
} // namespace pb::test

namespace pb::test {
namespace {

class DemoDriveTest : public DemoSceneBuilderTest {};

TEST_F(DemoDriveTest, DriveStartsTheHighestUnlockedLevelByDayOrNight) {
    // An empty scene under this name lets the drive button's scene change go through without
    // building a level.
    engine.scenes().registerScene("GamePlay", [](Engine&) {});
    auto* drive = engine.findByName("DriveButton")->getComponent<UiButton>();
    ASSERT_NE(drive, nullptr);

    auto* audio = AudioManager::instance.get();
    ASSERT_NE(audio, nullptr);
    auto playing = [&](const char* name) {
        for (auto& sound : audio->sounds)
            if (sound.name == name)
                return sound.source->isPlaying();
        return false;
    };
    // Also proves that the name exists in the list: the lambda returns false for an unknown name
    // too, so the later check for silence relies on this one.
    EXPECT_TRUE(playing("OverallGameSound"));
    drive->click(); // fresh profile, by day
    frames(1);
    EXPECT_TRUE(playing("GamePlay"));
    EXPECT_FALSE(playing("OverallGameSound"));
    EXPECT_EQ(engine.scenes().activeScene(), "GamePlay");
    EXPECT_EQ(prefs.getInt("UnlockedLevelNo"), 1);
    EXPECT_EQ(prefs.getInt("UnlockedLevelNo2"), 1);
    EXPECT_EQ(prefs.getInt("SelectedLevelNo"), 1);
    EXPECT_EQ(prefs.getInt("NightMode"), 0);
    EXPECT_EQ(prefs.getInt("FreeMode"), 0);

    // The first drive left the demo scene, so it is loaded again and the button looked up afresh;
    // the earlier pointer belongs to the old scene.
    engine.loadSceneNow(DemoSceneBuilder::kSceneName);
    frames(1);
    // 4 differs from the 1 stored by the day drive, so a mix-up of the day and night keys shows:
    // the night choice must become 4 while the day choice stays 1.
    prefs.setInt("UnlockedLevelNo2", 4);
    engine.findComponent<DemoShowcase>()->toggleNight();
    engine.findByName("DriveButton")->getComponent<UiButton>()->click();
    frames(1);
    EXPECT_EQ(prefs.getInt("NightMode"), 1);
    EXPECT_EQ(prefs.getInt("SelectedLevelNo2"), 4);
    EXPECT_EQ(prefs.getInt("SelectedLevelNo"), 1) << "the day choice stays";
}

} // namespace
} // namespace pb::test
