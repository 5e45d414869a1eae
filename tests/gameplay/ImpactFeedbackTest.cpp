// Knocks of the player's car on real physics: driving into a wall thuds once, pushing on against
// it or scraping along it does not thud again, a second knock after the quiet spell does; the
// short buzz follows "isVibrating", the thud "isSoundOn"; terrain and a gentle touch are silent.
#include "gameplay/ImpactFeedback.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "gameplay/DrivingFixture.h"

namespace pb::test {
namespace {

class ImpactFeedbackTest : public DrivingFixture {
  protected:
    void SetUp() override {
        DrivingFixture::SetUp();
        prefs.setInt("SelectedLevelNo", 1);
        prefs.setInt("isSoundOn", 1);
        prefs.setInt("isVibrating", 1);
    }
    // A solid block across the road, `ahead` metres in front of level 1's start.
    void blockAhead(float ahead, const char* tag = "Untagged") {
        extraLevelContent = [this, ahead, tag] {
            GameObject& o = engine.createObject("Block", dayLevel(1));
            o.tag = tag;
            o.transform().setPosition(dayLevel(1)->child(0)->transform().position() +
                                      glm::vec3(0, 1, ahead));
            o.addComponent<BoxCollider>(glm::vec3(12, 2, 1));
        };
    }
    AudioSource& thud() const { return *gm->playerCar->getComponent<ImpactFeedback>()->thudSound; }
    unsigned thuds() const { return thud().playSerial(); }
    std::size_t buzzes() const { return services.shortVibrations.size(); }
    void hold(Key key, float seconds) {
        engine.input().pressKey(key);
        frames(static_cast<int>(seconds * 50), 0.02f);
        engine.input().releaseKey(key);
    }
};

TEST_F(ImpactFeedbackTest, DrivingIntoAWallThudsOnceThoughTheCarPushesOnAgainstIt) {
    blockAhead(6.0f);
    startRun();
    driveForward(2.5f);
    ASSERT_EQ(thuds(), 1u) << "the knock";
    EXPECT_GT(thud().volume, ImpactFeedback::kSoftest);
    EXPECT_EQ(thud().outputGroup, gm->audioManager->vehicleMixer) << "heard as a car sound";
    ASSERT_EQ(buzzes(), 1u);
    EXPECT_EQ(services.shortVibrations.front(), ImpactFeedback::kBuzzMilliseconds);
    // Full throttle against the wall for two more seconds: the contact goes on, no new knock.
    hold(Key::Up, 2.0f);
    EXPECT_EQ(thuds(), 1u);
    EXPECT_EQ(buzzes(), 1u);
}

TEST_F(ImpactFeedbackTest, AKnockAfterTheQuietSpellThudsAgainAndHarderKnocksAreLouder) {
    blockAhead(4.0f);
    startRun();
    driveForward(2.0f);
    ASSERT_EQ(thuds(), 1u);
    const float first = thud().volume;
    // Back off well clear, then come in harder from further away.
    hold(Key::Down, 4.0f);
    frames(50, 0.02f);
    ASSERT_EQ(thuds(), 1u) << "backing off is no knock";
    driveForward(4.0f);
    EXPECT_EQ(thuds(), 2u);
    EXPECT_GT(thud().volume, first);
}

TEST_F(ImpactFeedbackTest, TheSettingsDecideWhetherTheKnockIsHeardAndFelt) {
    struct Case {
        int sound, vibration;
        unsigned thuds;
        std::size_t buzzes;
    };
    // 2 is off; a profile that never stored the setting (0) is heard but not felt.
    for (const Case c : {Case{1, 1, 1, 1}, Case{2, 1, 0, 1}, Case{1, 2, 1, 0}, Case{0, 0, 1, 0}}) {
        SCOPED_TRACE("isSoundOn " + std::to_string(c.sound) + ", isVibrating " +
                     std::to_string(c.vibration));
        prefs.setInt("isSoundOn", c.sound);
        prefs.setInt("isVibrating", c.vibration);
        services.shortVibrations.clear();
        blockAhead(6.0f);
        startRun();
        driveForward(2.5f);
        EXPECT_EQ(thuds(), c.thuds);
        EXPECT_EQ(buzzes(), c.buzzes);
        resetScene();
    }
}

TEST_F(ImpactFeedbackTest, TerrainIsLeftToTheFailureAndAGentleVolumeIsNoKnock) {
    blockAhead(6.0f, "Terrain");
    startRun();
    driveForward(2.5f);
    EXPECT_EQ(thuds(), 0u);
    EXPECT_EQ(buzzes(), 0u);
    EXPECT_EQ(services.vibrations, 1) << "the failure's own buzz only";

    EXPECT_EQ(ImpactFeedback::volumeFor(ImpactFeedback::kMinImpact * 0.9f), 0.0f);
    EXPECT_EQ(ImpactFeedback::volumeFor(ImpactFeedback::kMinImpact), ImpactFeedback::kSoftest);
    EXPECT_EQ(ImpactFeedback::volumeFor(ImpactFeedback::kFullImpact * 2.0f), 1.0f);
}

} // namespace
} // namespace pb::test
