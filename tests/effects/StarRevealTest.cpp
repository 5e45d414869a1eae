// The star row of the level-complete panel: stars appear one at a time in scaled time, each with
// one StarsSound, the Down key starts the row over, and bad scene data never crashes it.
#include "effects/starFxController.h"
#include "engine/audio/AudioSource.h"
#include "gameplay/GamePlayManager.h"
#include "profile/GameConstants.h"
#include "services/AudioManager.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <string>

namespace pb::test {
namespace {

class StarRevealTest : public EngineFixture {
  protected:
    static constexpr float kFrame = 0.125f; // exact in binary, so step times land on the frame

    AudioManager* audio = nullptr;
    GamePlayManager* gm = nullptr;
    starFxController* fx = nullptr;
    std::vector<GameObject*> stars;

    void SetUp() override {
        AudioManager::instance.reset();
        GamePlayManager::instance.reset();
        starFxController::myStarFxController.reset();
    }

    // The sound service, a bare driving-scene controller (unless `withManager` is false) and the
    // panel with `starCount` stars, all shown to begin with so that hiding them is visible.
    void buildPanel(int ea, float delay, int starCount = 3, bool withManager = true) {
        build([&] {
            GameObject& host = engine.createObject("Services");
            audio = &host.addComponent<AudioManager>();
            for (const char* name : {"OverallGameSound", "GamePlay", "ButtonClick", "StarsSound"})
                audio->sounds.push_back(Sound{name, nullptr, 1.0f, 1.0f, false, false, {}});
            if (withManager)
                gm = &engine.createObject("GamePlayManager").addComponent<GamePlayManager>();

            GameObject& panel = engine.createObject("Level Complete");
            for (int n = 0; n < starCount; ++n)
                stars.push_back(&engine.createObject("Star " + std::to_string(n), &panel));
            fx = &panel.addComponent<starFxController>();
            fx->starFX = stars;
            fx->ea = ea;
            fx->delay = delay;
        });
        GamePlayManager::instance.reset(gm);
        if (gm)
            gm->audioManager = audio;
    }

    unsigned starSounds() const {
        for (const Sound& s : audio->sounds)
            if (s.name == GameConstants::starsSound)
                return s.source->playSerial();
        return 0;
    }
    // "1" for each shown star, "0" for each hidden one.
    std::string shown() const {
        std::string out;
        for (GameObject* s : stars)
            out += s->activeSelf() ? '1' : '0';
        return out;
    }
    void pressDown() {
        engine.input().pressKey(Key::Down);
        frames(1, kFrame);
        engine.input().releaseKey(Key::Down);
    }
};

TEST_F(StarRevealTest, ThreeStarsAppearHalfASecondApartWithOneSoundEach) {
    buildPanel(3, 0.5f);
    EXPECT_EQ(starFxController::myStarFxController.get(), fx);
    const char* const rows[] = {"000", "100", "110", "111"};
    for (int f = 1; f <= 40; ++f) {
        frames(1, kFrame);
        const int revealed = std::min(f / 4, 3); // a star every four frames of 0.125 s
        ASSERT_EQ(shown(), rows[revealed]) << "at " << static_cast<float>(f) * kFrame << " s";
        ASSERT_EQ(starSounds(), static_cast<unsigned>(revealed))
            << "at " << static_cast<float>(f) * kFrame << " s";
        ASSERT_EQ(fx->isEnd, f >= 16) << "at " << static_cast<float>(f) * kFrame << " s";
    }
    EXPECT_EQ(fx->currentEa, 0);
}

TEST_F(StarRevealTest, NoStarsAskedForEndsAfterOneDelayInSilence) {
    buildPanel(0, 0.5f);
    frames(3, kFrame);
    EXPECT_FALSE(fx->isEnd);
    frames(1, kFrame);
    EXPECT_TRUE(fx->isEnd);
    frames(20, kFrame);
    EXPECT_EQ(shown(), "000");
    EXPECT_EQ(starSounds(), 0u);
}

TEST_F(StarRevealTest, ALongFrameRevealsOnlyOneStar) {
    buildPanel(3, 0.5f);
    frames(1, 2.0f);
    EXPECT_EQ(shown(), "100");
    EXPECT_EQ(starSounds(), 1u);
    frames(1, 2.0f);
    EXPECT_EQ(shown(), "110");
    EXPECT_EQ(starSounds(), 2u);
}

TEST_F(StarRevealTest, DownKeyAfterTheEndHidesTheStarsAndStartsOver) {
    buildPanel(3, 0.5f);
    frames(20, kFrame);
    ASSERT_TRUE(fx->isEnd);
    ASSERT_EQ(shown(), "111");

    pressDown();
    EXPECT_EQ(shown(), "000");
    EXPECT_FALSE(fx->isEnd);
    EXPECT_EQ(fx->currentEa, 0);
    EXPECT_FLOAT_EQ(fx->currentDelay, 0.5f);

    frames(3, kFrame);
    EXPECT_EQ(shown(), "000");
    frames(1, kFrame);
    EXPECT_EQ(shown(), "100");
    EXPECT_EQ(starSounds(), 4u);
}

TEST_F(StarRevealTest, RevealRunsInScaledTime) {
    buildPanel(3, 0.5f);
    engine.time().timeScale = 0.0001f;
    frames(600); // ten seconds at 0.0001: a thousandth of a second
    EXPECT_EQ(shown(), "000");
    EXPECT_EQ(starSounds(), 0u);
    engine.time().timeScale = 1.0f;
    frames(3, kFrame);
    EXPECT_EQ(shown(), "000");
    frames(1, kFrame);
    EXPECT_EQ(shown(), "100");
}

TEST_F(StarRevealTest, ARowShorterThanAskedStopsAtItsEnd) {
    buildPanel(5, 0.5f, 2);
    frames(12, kFrame);
    EXPECT_EQ(shown(), "11");
    EXPECT_EQ(starSounds(), 2u);
    EXPECT_TRUE(fx->isEnd);
    pressDown(); // hiding "the three stars" of a two-star row
    EXPECT_EQ(shown(), "00");
}

TEST_F(StarRevealTest, AnEmptySlotKeepsTheRhythmOfTheOthers) {
    buildPanel(3, 0.5f);
    fx->starFX[1] = nullptr;
    stars[1]->setActive(false); // out of the row now, so nothing else would hide it
    frames(12, kFrame);
    EXPECT_EQ(shown(), "101");
    EXPECT_EQ(starSounds(), 3u);
}

TEST_F(StarRevealTest, AnEmptyRowEndsQuietly) {
    buildPanel(3, 0.5f, 0);
    frames(8, kFrame);
    EXPECT_TRUE(fx->isEnd);
    EXPECT_EQ(starSounds(), 0u);
    pressDown();
    EXPECT_FALSE(fx->isEnd);
}

TEST_F(StarRevealTest, StarsShowWithoutSoundOutsideADrivingScene) {
    buildPanel(3, 0.5f, 3, false);
    frames(12, kFrame);
    EXPECT_EQ(shown(), "111");
    EXPECT_EQ(starSounds(), 0u);
}

TEST_F(StarRevealTest, StarsShowWithoutSoundWhenTheControllerHasNoSoundService) {
    buildPanel(3, 0.5f);
    gm->audioManager = nullptr;
    frames(12, kFrame);
    EXPECT_EQ(shown(), "111");
    EXPECT_EQ(starSounds(), 0u);
}

} // namespace
} // namespace pb::test
