// A new player's first ten minutes with the game's own ad settings: whatever the play (quick
// wins, a pause every few seconds, one fail after another), no interstitial comes before the
// first win or at it, at most two come in the ten minutes, and two are always two minutes of
// play apart.
#include "platform/ads/HouseAdService.h"
#include "support/EngineFixture.h"

#include <vector>

namespace pb::test {
namespace {

constexpr const char* kWonKey = "LevelCompletedOnce";

struct PlayPattern {
    const char* name;
    float firstWin;     // seconds into play of the first completed level (< 0: none)
    float askEvery;     // the game asks for an interstitial this often (pauses, fails, wins)
    float watchSeconds; // how long the player leaves each ad up before closing it
};

void PrintTo(const PlayPattern& p, std::ostream* os) {
    *os << p.name;
}

struct Opened : AdListener {
    int count = 0;
    void InterstitialAdOpenedEvent() override { ++count; }
};

class HouseAdFirstMinutesTest : public EngineFixture,
                                public ::testing::WithParamInterface<PlayPattern> {};

TEST_P(HouseAdFirstMinutesTest, ANewPlayerSeesAtMostTwoInterstitialsInTenMinutes) {
    const PlayPattern& p = GetParam();
    HouseAdSettings s;
    s.levelCompletedKey = kWonKey;
    HouseAdService ads(engine, s);
    Opened opened;
    ads.setListener(&opened);
    ads.init("k", {AdUnit::Interstitial});
    ads.loadInterstitial();

    constexpr float kStep = 0.1f;
    std::vector<float> shownAt;
    float sinceAsk = 0.0f, shownFor = 0.0f;
    for (int n = 0; n < 6000; ++n) {
        const float now = static_cast<float>(n) * kStep;
        if (p.firstWin >= 0.0f && now >= p.firstWin && prefs.getInt(kWonKey) != 1) {
            prefs.setInt(kWonKey, 1);
            sinceAsk = p.askEvery; // the win asks for one at once
        }
        if (ads.interstitialShowing()) {
            shownFor += kStep;
            if (shownFor >= p.watchSeconds)
                ads.close();
        } else if (sinceAsk >= p.askEvery) {
            sinceAsk = 0.0f;
            // As the ad controller does: show one if ready, else ask for one.
            if (ads.isInterstitialReady()) {
                ads.showInterstitial();
                shownAt.push_back(now);
                shownFor = 0.0f;
            } else {
                ads.loadInterstitial();
            }
        }
        if (!ads.interstitialShowing())
            ads.loadInterstitial(); // the controller asks for the next one once one has closed
        sinceAsk += kStep;
        ads.pump(kStep);
    }
    EXPECT_LE(shownAt.size(), 2u);
    EXPECT_EQ(opened.count, static_cast<int>(shownAt.size()));
    for (std::size_t i = 0; i < shownAt.size(); ++i) {
        EXPECT_GE(shownAt[i], p.firstWin + s.interstitialFirstDelaySeconds - 0.01f)
            << "ad " << i << " came too soon after the first win";
        if (i > 0) {
            EXPECT_GE(shownAt[i] - shownAt[i - 1], 120.0f) << "ads " << i - 1 << " and " << i;
        }
    }
    if (p.firstWin < 0.0f) {
        EXPECT_TRUE(shownAt.empty());
    }
}

const PlayPattern kPatterns[] = {
    {"NoWinYet", -1.0f, 5.0f, 3.0f},
    {"QuickFirstWinThenAPauseEverySecond", 15.0f, 1.0f, 3.0f},
    {"QuickWinsEveryHalfMinute", 20.0f, 30.0f, 3.0f},
    {"FailsEveryFifteenSeconds", 60.0f, 15.0f, 3.0f},
    {"PausesEveryFiveSecondsAfterAWinAtTwoMinutes", 140.0f, 5.0f, 3.0f},
    {"LongLookAtEachAd", 10.0f, 2.0f, 30.0f},
};

INSTANTIATE_TEST_SUITE_P(Patterns, HouseAdFirstMinutesTest, ::testing::ValuesIn(kPatterns),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace pb::test
