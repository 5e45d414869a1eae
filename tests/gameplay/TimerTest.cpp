// The countdown: its display and what happens when it runs out, by day and in free driving.
#include "gameplay/Timer.h"
#include "gameplay/DrivingFixture.h"

namespace pb::test {
namespace {

// Fractions are cut, not rounded: 59.99 stays at 59 seconds and 9.5 shows as 09. Minutes have no
// upper limit, so 6000 s gives 100 and a third digit.
TEST(TimerFormat, MinutesAndSecondsWithTwoDigitsEach) {
    const std::pair<float, const char*> cases[] = {
        {125.4f, "02 : 05"},   {59.99f, "00 : 59"}, {0.0f, "00 : 00"},
        {6000.0f, "100 : 00"}, {60.0f, "01 : 00"},  {9.5f, "00 : 09"},
    };
    for (auto [t, text] : cases)
        EXPECT_EQ(Timer::format(t), text) << t;
}

class TimerTest : public DrivingFixture {};

TEST_F(TimerTest, TimedLevelFailsInTheFrameItRunsOutWithoutTheReviveOffer) {
    prefs.setInt("SelectedLevelNo", 1);
    startRun();
    // Less than one frame is left, so the 0.02 s frame below carries the countdown past zero.
    timer()->timeStart = 0.01f;
    // Drops the calls recorded during startRun, so the interstitial check below sees only what the
    // run-out caused.
    ads.calls.clear();
    frames(1, 0.02f);
    EXPECT_EQ(gm->timeText->text, "00 : 00");
    EXPECT_FALSE(gm->timerIsRunning);
    // 0.01 - 0.02 would be -0.01; the time is expected to be held at zero.
    EXPECT_FLOAT_EQ(timer()->timeStart, 0.0f);
    EXPECT_TRUE(levelFailPanel->activeSelf());
    EXPECT_FALSE(revivePanel->activeSelf());
    EXPECT_EQ(gm->failCause, FailCause::TimeUp) << "the failed panel says the time ran out";
    EXPECT_TRUE(ads.called("isInterstitialReady"));
    EXPECT_EQ(services.vibrations, 0);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.0001f);
    frames(10);
    EXPECT_EQ(gm->timeText->text, "00 : 00") << "a run-out countdown stays put";
}

TEST_F(TimerTest, FreeDrivingStartsOverAtThirtySecondsWithAnInterstitial) {
    prefs.setInt("FreeMode", 1);
    startRun();
    // The tolerance leaves room for one frame of 1/60 s, about 0.017, having already been counted.
    EXPECT_NEAR(timer()->timeStart, 180.0f, 0.02f);
    timer()->timeStart = 0.01f;
    ads.calls.clear();
    frames(1, 0.02f);
    EXPECT_EQ(gm->timeText->text, "00 : 00");
    EXPECT_TRUE(services.logged("Interstitialllllllllllllllllllllllllllllll"));
    EXPECT_TRUE(ads.called("isInterstitialReady"));
    EXPECT_TRUE(gm->timerIsRunning);
    // The run-out frame still shows zero. Only this next one counts down from the new thirty
    // seconds: 30 - 0.02 = 29.98, shown as 29.
    frames(1, 0.02f);
    EXPECT_EQ(gm->timeText->text, "00 : 29");
    EXPECT_FALSE(levelFailPanel->activeSelf());
}

TEST_F(TimerTest, ALevelTimeOfZeroNeverCountsAndAStoppedCountdownKeepsItsText) {
    levelTimes = {0, 0, 60, 60};
    prefs.setInt("SelectedLevelNo", 1);
    startRun();
    // A marker text: a single write by the countdown during the next 120 frames would replace it.
    gm->timeText->text = "untouched";
    frames(120);
    EXPECT_EQ(gm->timeText->text, "untouched");
    EXPECT_FALSE(levelFailPanel->activeSelf());

    // A positive time is enough to set the countdown going again, without touching timerIsRunning:
    // 20 - 1/60 is about 19.98, shown as 19.
    timer()->timeStart = 20.0f;
    frames(1);
    EXPECT_EQ(gm->timeText->text, "00 : 19");
    gm->timerIsRunning = false;
    // Sixty frames are one second, which would have brought the text to 18 had the countdown gone
    // on.
    frames(60);
    EXPECT_EQ(gm->timeText->text, "00 : 19");
}

TEST_F(TimerTest, CountdownRunsInScaledTime) {
    prefs.setInt("SelectedLevelNo", 2);
    startRun();
    const float before = timer()->timeStart;
    engine.time().timeScale = 0.0001f;
    frames(600); // ten seconds at 0.0001: a thousandth of a second at most
    EXPECT_NEAR(timer()->timeStart, before, 0.002f);
    engine.time().timeScale = 1.0f;
    frames(60);
    EXPECT_NEAR(timer()->timeStart, before - 1.0f, 0.01f);
    // The minutes and seconds kept on gm are the split of the same rounded-down time, so joining
    // them again must give its whole seconds.
    EXPECT_FLOAT_EQ(gm->minutes * 60 + gm->seconds, std::floor(timer()->timeStart));
}

} // namespace
} // namespace pb::test
