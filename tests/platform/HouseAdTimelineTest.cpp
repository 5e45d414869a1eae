// When an interstitial may come, told as timelines of a player's run: none before the first
// level is won, none for two minutes of play after the last one (time under an ad is no play),
// none within a second of a touch, and a finger that was on the screen before the ad was drawn
// (held from before, or put down in the frame the ad came up) never presses anything on it.
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "platform/ads/HouseAdOverlay.h"
#include "platform/ads/HouseAdService.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <vector>

namespace pb::test {
namespace {

constexpr const char* kWonKey = "LevelCompletedOnce";
constexpr const char* kLink = "https://parkbay.example/ad";

// Pumps the service with the real frame time and runs under the ad, as the ad controller does.
struct AdPump : Component {
    AdService* service = nullptr;
    void onFrame() override { service->pump(engine().time().realDeltaTime()); }
};

enum class Op {
    Win,           // the game records the first completed level
    Wait,          // `seconds` of frames
    Request,       // the game asks for an interstitial, as the ad controller does
    CloseAd,       // the ad's close button, once it may close (no touch: the test closes it)
    Touch,         // a tap on the screen, away from every button
    HoldOnGame,    // a finger goes down on the game's button and stays
    LiftOnAd,      // that finger slides onto the ad and comes up there
    TapAd,         // a fresh tap on the ad's "Learn more" button
    TapCard,       // a fresh tap on the ad's card, away from its buttons
    SlowFrame,     // one frame that takes `seconds` (the game stalls)
    TapAndPutDown, // a tap on the game's button that asks for an ad, and in the same frame a
                   // second finger goes down on the card (where the ad comes up)
    TapGame,       // a quick tap on the game's button (the pause panel's LEVELS, say)
    SlowTap,       // the game's button held for `seconds`, then let go over it: the release
                   // asks for an ad
    DragToClose    // the finger held from before slides onto the ad's close button, lifts there
};

struct Step {
    Op op;
    float seconds = 0.0f;
};

struct TimelineCase {
    const char* name;
    std::vector<Step> steps;
    int shown;          // interstitials that came up
    int linksOpened;    // taps that reached the ad's card and opened its link
    float quiet = 1.0f; // the settings' quiet time after a touch
    int closed = -1;    // interstitials closed by the end (-1: not looked at)
};

void PrintTo(const TimelineCase& c, std::ostream* os) {
    *os << c.name;
}

class HouseAdTimelineTest : public EngineFixture,
                            public ::testing::WithParamInterface<TimelineCase> {
  protected:
    void start(float quiet) {
        HouseAdSettings s;
        s.loadDelaySeconds = 0.5f;
        s.interstitialMinSeconds = 1.0f;
        s.interstitialQuietSeconds = quiet;
        s.levelCompletedKey = kWonKey;
        s.interstitialFirstDelaySeconds = 0.0f; // the first delay is told in the pacing tests
        HouseAdCreative ad = HouseAdCreative::catalogue()[0];
        ad.link = kLink;
        s.creatives = {ad};
        ads = std::make_unique<HouseAdService>(engine, s);
        ads->setListener(&listener);
        build([&] {
            GameObject& p = engine.createObject("AdPump");
            p.addComponent<AdPump>().service = ads.get();
            engine.runWhileSuspended(p);
            GameObject& canvas = engine.createObject("GameCanvas");
            canvas.addComponent<UiCanvas>();
            GameObject& b = engine.createObject("RestartButton", &canvas);
            b.addComponent<UiRect>(glm::vec2(0.0f), glm::vec2(200.0f, 200.0f), glm::vec2(120.0f));
            b.addComponent<UiImage>();
            b.addComponent<UiButton>().onClick([this] {
                ++gameClicks;
                if (requestOnClick)
                    request();
            });
            gameButton = &b;
        });
        ads->init("k", {AdUnit::Interstitial});
        ads->loadInterstitial();
        wait(1.0f);
    }
    void wait(float s) { frames(static_cast<int>(std::lround(s * 10.0f)), 0.1f); }
    void request() {
        if (ads->isInterstitialReady())
            ads->showInterstitial();
        else
            ads->loadInterstitial();
    }
    glm::vec2 cardCentre() {
        for (GameObject* c : ads->overlay()->interstitial()->children())
            if (c->name == "Card")
                return engine.ui().worldRect(*c).center();
        return glm::vec2(-1.0f);
    }
    glm::vec2 learnMoreCentre() {
        return engine.ui().worldRect(*ads->overlay()->interstitialLearnMore()).center();
    }
    glm::vec2 gameButtonCentre() { return engine.ui().worldRect(*gameButton).center(); }

    void run(const Step& step) {
        Input& in = engine.input();
        switch (step.op) {
        case Op::Win:
            prefs.setInt(kWonKey, 1);
            break;
        case Op::Wait:
            wait(step.seconds);
            break;
        case Op::SlowFrame:
            frames(1, step.seconds);
            break;
        case Op::Request:
            request();
            frames(1, 0.1f);
            break;
        case Op::CloseAd:
            wait(1.1f);
            ads->close();
            frames(1, 0.1f);
            ads->loadInterstitial();
            break;
        case Op::Touch:
            in.pointer(PointerPhase::Down, {1800.0f, 1000.0f}, 3);
            in.pointer(PointerPhase::Up, {1800.0f, 1000.0f}, 3);
            frames(1, 0.1f);
            break;
        case Op::HoldOnGame:
            in.pointer(PointerPhase::Down, gameButtonCentre(), 1);
            frames(1, 0.1f);
            break;
        case Op::LiftOnAd:
            in.pointer(PointerPhase::Move, cardCentre(), 1);
            in.pointer(PointerPhase::Up, cardCentre(), 1);
            frames(1, 0.1f);
            break;
        case Op::TapAd:
        case Op::TapCard: {
            const glm::vec2 at = step.op == Op::TapAd ? learnMoreCentre() : cardCentre();
            in.pointer(PointerPhase::Down, at, 2);
            in.pointer(PointerPhase::Up, at, 2);
            frames(1, 0.1f);
            break;
        }
        case Op::TapGame:
            in.pointer(PointerPhase::Down, gameButtonCentre(), 5);
            frames(1, 0.1f);
            in.pointer(PointerPhase::Up, gameButtonCentre(), 5);
            frames(1, 0.1f);
            break;
        case Op::SlowTap:
            in.pointer(PointerPhase::Down, gameButtonCentre(), 1);
            wait(step.seconds);
            requestOnClick = true;
            in.pointer(PointerPhase::Up, gameButtonCentre(), 1);
            frames(1, 0.1f);
            requestOnClick = false;
            break;
        case Op::DragToClose: {
            const glm::vec2 close = engine.ui().worldRect(*ads->closeButton()).center();
            in.pointer(PointerPhase::Move, (gameButtonCentre() + close) * 0.5f, 1);
            frames(1, 0.1f);
            in.pointer(PointerPhase::Move, close, 1);
            frames(1, 0.1f);
            in.pointer(PointerPhase::Up, close, 1);
            frames(1, 0.1f);
            break;
        }
        case Op::TapAndPutDown:
            in.pointer(PointerPhase::Down, gameButtonCentre(), 1);
            frames(1, 0.1f);
            requestOnClick = true;
            in.pointer(PointerPhase::Up, gameButtonCentre(), 1);
            // Where the card will be: the middle of the screen.
            in.pointer(PointerPhase::Down, UiSystem::kReferenceSize * 0.5f, 2);
            frames(1, 0.1f);
            requestOnClick = false;
            wait(2.0f); // past the first-second grace
            in.pointer(PointerPhase::Up, UiSystem::kReferenceSize * 0.5f, 2);
            frames(1, 0.1f);
            break;
        }
    }

    struct Counter : AdListener {
        int opened = 0, closed = 0;
        void InterstitialAdOpenedEvent() override { ++opened; }
        void InterstitialAdClosedEvent() override { ++closed; }
    } listener;
    std::unique_ptr<HouseAdService> ads;
    GameObject* gameButton = nullptr;
    bool requestOnClick = false;
    int gameClicks = 0;
};

TEST_P(HouseAdTimelineTest, AnInterstitialComesOnlyWhereThePacingLetsItAndOnlyFreshTapsReachIt) {
    const TimelineCase& c = GetParam();
    start(c.quiet);
    for (const Step& step : c.steps)
        run(step);
    EXPECT_EQ(listener.opened, c.shown);
    EXPECT_EQ(static_cast<int>(services.urls.size()), c.linksOpened);
    if (c.closed >= 0) {
        EXPECT_EQ(listener.closed, c.closed);
    }
}

using S = Step;
const TimelineCase kTimelines[] = {
    {"FirstRunBeforeAnyWin",
     {S{Op::Wait, 300.0f}, S{Op::Request}, S{Op::Wait, 5.0f}, S{Op::Request}},
     0,
     0},
    {"RightAfterAWin", {S{Op::Wait, 30.0f}, S{Op::Win}, S{Op::Request}}, 1, 0},
    {"TwoRequests90sApart",
     {S{Op::Win}, S{Op::Request}, S{Op::CloseAd}, S{Op::Wait, 90.0f}, S{Op::Request}},
     1,
     0},
    {"TwoRequestsTwoMinutesOfPlayApart",
     {S{Op::Win}, S{Op::Request}, S{Op::CloseAd}, S{Op::Wait, 121.0f}, S{Op::Request}},
     2,
     0},
    {"TimeUnderAnAdIsNoPlay",
     {S{Op::Win}, S{Op::Request}, S{Op::Wait, 100.0f}, S{Op::CloseAd}, S{Op::Wait, 30.0f},
      S{Op::Request}},
     1,
     0},
    {"HalfASecondAfterATouch", {S{Op::Win}, S{Op::Touch}, S{Op::Wait, 0.5f}, S{Op::Request}}, 0, 0},
    {"JustOverASecondAfterATouch",
     {S{Op::Win}, S{Op::Touch}, S{Op::Wait, 1.1f}, S{Op::Request}},
     1,
     0},
    {"TheTapThatAsksForItIsATouch", {S{Op::Win}, S{Op::TapAndPutDown}}, 0, 0},
    {"AHeldFingerDoesNotReachTheAdAFreshTapDoes",
     {S{Op::Win}, S{Op::HoldOnGame}, S{Op::Wait, 1.5f}, S{Op::Request}, S{Op::Wait, 2.0f},
      S{Op::LiftOnAd}, S{Op::Wait, 0.5f}, S{Op::TapAd}},
     1,
     1},
    // The ad came up as the level failed, with no touch before it: the click meant for RESTART
    // lands on the ad within its first second, on Learn more or anywhere, and opens nothing; a
    // tap on the card's body never does; Learn more does once the ad has been seen.
    {"TapsInTheAdsFirstSecond",
     {S{Op::Win}, S{Op::Wait, 2.0f}, S{Op::Request}, S{Op::Wait, 0.3f}, S{Op::TapAd},
      S{Op::Wait, 0.3f}, S{Op::TapCard}, S{Op::Wait, 1.0f}, S{Op::TapCard}},
     1,
     0},
    // A stalled game draws the ad once and then spends two seconds on one frame: the click that
    // came during that frame was made with the ad barely seen.
    {"ATapDuringASlowFirstFrame",
     {S{Op::Win}, S{Op::Wait, 2.0f}, S{Op::Request}, S{Op::SlowFrame, 2.0f}, S{Op::TapAd}},
     1,
     0},
    {"LearnMoreAfterTheFirstSecond",
     {S{Op::Win}, S{Op::Wait, 2.0f}, S{Op::Request}, S{Op::Wait, 1.2f}, S{Op::TapAd}},
     1,
     1},
    // With no quiet time the tap on RESTART brings the ad up in its own frame; a finger put down
    // in that frame, before the ad was ever drawn, stays on the game's side however long it
    // stays down.
    {"AFingerDownInTheFrameTheAdCameUp", {S{Op::Win}, S{Op::TapAndPutDown}}, 1, 0, 0.0f},
    // Free driving, paused by a tap (which asks for an ad), then LEVELS a moment later: the
    // pause tap is a touch, and LEVELS asks for none.
    {"PauseTapThenLevels",
     {S{Op::Win}, S{Op::Wait, 5.0f}, S{Op::TapAndPutDown}, S{Op::Wait, 1.5f}, S{Op::TapGame}},
     0,
     0},
    // However long the finger stayed down, the release that asks for the ad is a touch.
    {"ASlowTapThatAsksForIt", {S{Op::Win}, S{Op::SlowTap, 1.5f}}, 0, 0},
    // A finger down from before the ad came up presses neither its card nor its close button,
    // however it slides and wherever it lifts.
    {"AHeldFingerSlidesOntoTheCloseButton",
     {S{Op::Win}, S{Op::HoldOnGame}, S{Op::Wait, 1.5f}, S{Op::Request}, S{Op::Wait, 1.5f},
      S{Op::DragToClose}},
     1,
     0,
     1.0f,
     0},
};

INSTANTIATE_TEST_SUITE_P(Timelines, HouseAdTimelineTest, ::testing::ValuesIn(kTimelines),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace pb::test
