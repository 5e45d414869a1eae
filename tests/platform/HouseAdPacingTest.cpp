// How often and which house ads come: an interstitial is held back for the settings' interval
// of play after the last one closed, the ads take turns through several creatives that look
// different, and a tap on an ad opens that ad's link (an ad without a link says nothing about
// learning more).
#include "engine/ui/UiImage.h"
#include "platform/ads/HouseAdOverlay.h"
#include "platform/ads/HouseAdService.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

#include <functional>
#include <set>

namespace pb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct ShowCounter : AdListener {
    int opened = 0;
    std::vector<int> showFailures;
    void InterstitialAdOpenedEvent() override { ++opened; }
    void InterstitialAdShowFailedEvent(const AdError* e) override {
        showFailures.push_back(e ? e->code : 0);
    }
};

class HouseAdPacingTest : public EngineFixture {
  protected:
    // The game's own settings (the two-minute interval among them), with quick loads and closes.
    void start(HouseAdSettings s = {}) {
        s.loadDelaySeconds = 0.5f;
        s.interstitialMinSeconds = 1.0f;
        ads = std::make_unique<HouseAdService>(engine, std::move(s));
        ads->setListener(&listener);
        ads->init("k", {AdUnit::Interstitial});
        ads->loadInterstitial();
        pump(1.0f);
    }
    // Real seconds in steps of a tenth, as frames would bring them.
    void pump(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 10.0f)); ++i)
            ads->pump(0.1f);
    }
    // Shows an interstitial, waits for its close button and closes it, as a player would; then
    // asks for the next one as the ad controller does.
    void showAndClose() {
        ads->showInterstitial();
        pump(1.1f);
        ads->close();
        ads->pump(0.0f);
        ads->loadInterstitial();
    }
    static GameObject* find(GameObject& under, const std::string& name) {
        for (GameObject* c : under.children()) {
            if (c->name == name)
                return c;
            if (GameObject* deeper = find(*c, name))
                return deeper;
        }
        return nullptr;
    }
    glm::vec4 interstitialColour(const std::string& part) {
        GameObject* o = find(*ads->overlay()->interstitial(), part);
        return o && o->getComponent<UiImage>() ? o->getComponent<UiImage>()->color : glm::vec4(-1);
    }

    ShowCounter listener;
    std::unique_ptr<HouseAdService> ads;
};

TEST_F(HouseAdPacingTest, AnInterstitialIsHeldBackForTheIntervalAfterTheLastOneClosed) {
    start();
    showAndClose();
    pump(2.0f); // the next one has loaded by now
    EXPECT_FALSE(ads->isInterstitialReady()) << "capped for 120 s of play";
    ads->showInterstitial();
    ads->pump(0.0f);
    EXPECT_THAT(listener.showFailures, ElementsAre(HouseAdService::kErrorCapped));
    EXPECT_FALSE(ads->interstitialShowing());
    EXPECT_FALSE(engine.suspended());

    pump(117.5f); // 119.5 s since it closed
    EXPECT_FALSE(ads->isInterstitialReady());
    pump(0.6f);
    EXPECT_TRUE(ads->isInterstitialReady());
    ads->showInterstitial();
    EXPECT_TRUE(ads->interstitialShowing());
}

TEST_F(HouseAdPacingTest, AGameAskingAtEveryRestartSeesOneInterstitialEveryTwoMinutes) {
    start();
    // Five minutes of restarts every 8 s, each asking for an interstitial when one is ready,
    // as the ad controller does.
    for (int restart = 0; restart < 300 / 8; ++restart) {
        if (ads->isInterstitialReady())
            showAndClose();
        pump(8.0f);
    }
    EXPECT_EQ(listener.opened, 3); // at 0 s, after 2 minutes and after 4
}

TEST_F(HouseAdPacingTest, TheIntervalIsASettingAndZeroTurnsTheCapOff) {
    HouseAdSettings s;
    s.interstitialIntervalSeconds = 5.0f;
    start(s);
    showAndClose();
    pump(4.5f);
    EXPECT_FALSE(ads->isInterstitialReady());
    pump(0.6f);
    EXPECT_TRUE(ads->isInterstitialReady());

    s.interstitialIntervalSeconds = 0.0f;
    start(s);
    showAndClose();
    pump(0.6f);
    EXPECT_TRUE(ads->isInterstitialReady());
}

TEST_F(HouseAdPacingTest, InterstitialsTakeTurnsThroughCreativesThatLookDifferent) {
    HouseAdSettings s;
    s.interstitialIntervalSeconds = 0.0f;
    start(s);
    ASSERT_GE(HouseAdCreative::catalogue().size(), 3u);
    std::vector<std::string> titles;
    std::set<std::vector<float>> looks;
    for (std::size_t i = 0; i <= HouseAdCreative::catalogue().size(); ++i) {
        ads->showInterstitial();
        ads->pump(0.0f);
        titles.push_back(ads->overlay()->interstitialTitle());
        const glm::vec4 sky = interstitialColour("Picture"), car = interstitialColour("Car");
        looks.insert({sky.r, sky.g, sky.b, car.r, car.g, car.b});
        pump(1.1f);
        ads->close();
        ads->loadInterstitial();
        pump(0.6f);
    }
    const std::size_t n = HouseAdCreative::catalogue().size();
    EXPECT_EQ(std::set<std::string>(titles.begin(), titles.begin() + n).size(), n);
    EXPECT_EQ(looks.size(), n) << "each creative has its own picture";
    EXPECT_EQ(titles[n], titles[0]) << "after the last creative the first comes again";
    for (std::size_t i = 0; i < n; ++i)
        EXPECT_EQ(titles[i], HouseAdCreative::catalogue()[i].title);
}

struct LinkCase {
    const char* name;
    std::string link;
};

void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.name;
}

class HouseAdLinkTest : public HouseAdPacingTest, public ::testing::WithParamInterface<LinkCase> {};

// Only the ad's own "Learn more" button opens its link: a tap elsewhere on the card opens nothing.
TEST_P(HouseAdLinkTest, LearnMoreOpensTheLinkAndOnlyAnAdWithALinkShowsIt) {
    HouseAdCreative creative = HouseAdCreative::catalogue()[0];
    creative.link = GetParam().link;
    HouseAdSettings s;
    s.creatives = {creative};
    start(s);
    ads->showInterstitial();
    ads->pump(0.0f);
    GameObject* card = find(*ads->overlay()->interstitial(), "Card");
    ASSERT_NE(card, nullptr);
    GameObject* learnMore = ads->overlay()->interstitialLearnMore();
    ASSERT_NE(learnMore, nullptr);
    ads->pump(s.adTapGraceSeconds + 0.1f); // the player has seen the ad
    ads->pump(0.1f);
    const auto tapAt = [this](glm::vec2 at) {
        engine.input().pointer(PointerPhase::Down, at);
        engine.input().pointer(PointerPhase::Up, at);
        frames(1);
    };
    tapAt(engine.ui().worldRect(*card).center());
    EXPECT_THAT(services.urls, IsEmpty()) << "the card's body is no link";
    tapAt(engine.ui().worldRect(*learnMore).center());
    if (GetParam().link.empty()) {
        EXPECT_FALSE(learnMore->activeInHierarchy());
        EXPECT_THAT(services.urls, IsEmpty());
    } else {
        EXPECT_TRUE(learnMore->activeInHierarchy());
        EXPECT_THAT(services.urls, ElementsAre(GetParam().link));
    }
}

INSTANTIATE_TEST_SUITE_P(Links, HouseAdLinkTest,
                         ::testing::Values(LinkCase{"WithLink", "https://parkbay.example/a"},
                                           LinkCase{"WithoutLink", ""}),
                         [](const auto& test) { return test.param.name; });

// A play script's interstitial comes past whatever pacing holds the next one back, at once when
// one has loaded and as soon as its load is ready otherwise; the pacing holds again after it.
TEST_F(HouseAdPacingTest, AnInterstitialAskedForNowComesPastThePacingOnce) {
    struct Case {
        const char* what;
        std::function<void()> before;
        bool atOnce; // shown by the call itself, before any pump
    };
    const Case cases[] = {
        {"loaded, within the interval after the last one",
         [this] {
             start();
             showAndClose();
             pump(2.0f);
         },
         true},
        {"before any level is completed, with none loaded yet",
         [this] {
             HouseAdSettings s;
             s.levelCompletedKey = "LevelCompletedOnce";
             s.loadDelaySeconds = 0.5f;
             s.interstitialMinSeconds = 1.0f;
             ads = std::make_unique<HouseAdService>(engine, std::move(s));
             ads->setListener(&listener);
             ads->init("k", {AdUnit::Interstitial});
         },
         false},
        {"just after a touch, loaded",
         [this] {
             start();
             engine.input().pointer(PointerPhase::Down, {10.0f, 10.0f});
             engine.input().pointer(PointerPhase::Up, {10.0f, 10.0f});
             ads->pump(0.0f);
         },
         true},
    };
    for (const Case& c : cases) {
        ads.reset();
        listener = {};
        c.before();
        ASSERT_FALSE(ads->isInterstitialReady()) << c.what << ": the pacing holds it back";
        const int opened = listener.opened;
        ads->showInterstitialNow();
        EXPECT_EQ(ads->interstitialShowing(), c.atOnce) << c.what;
        pump(0.6f);
        EXPECT_TRUE(ads->interstitialShowing()) << c.what;
        EXPECT_EQ(listener.opened, opened + 1) << c.what;
        pump(1.1f);
        ads->close();
        ads->pump(0.0f);
        ads->loadInterstitial();
        pump(1.0f);
        ads->showInterstitial();
        ads->pump(0.0f);
        EXPECT_FALSE(ads->interstitialShowing()) << c.what << ": paced again afterwards";
    }
}

} // namespace
} // namespace pb::test
