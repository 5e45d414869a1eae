#include "content/scenes/DrivingHudBuilder.h"

#include "content/scenes/MenuKit.h"
#include "content/scenes/SensorIconBuilder.h"
#include "content/scenes/UiKit.h"
#include "effects/FadeOverlay.h"
#include "effects/starFxController.h"
#include "engine/core/Engine.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScrollbar.h"
#include "engine/ui/UiText.h"
#include "gameplay/FailReasonText.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/Timer.h"
#include "platform/vehicle/DrivingControls.h"
#include "platform/vehicle/GearLever.h"
#include "platform/vehicle/HoldButton.h"
#include "platform/vehicle/OnScreenInput.h"
#include "services/RewardedButton.h"

#include <functional>

namespace pb {
namespace {

using glm::vec2;
using glm::vec4;

const vec4 kPanel{0.07f, 0.09f, 0.14f, 0.82f};
const vec4 kGreen{0.2f, 0.72f, 0.32f, 1};
const vec4 kBlue{0.22f, 0.45f, 0.85f, 1};
const vec4 kRed{0.85f, 0.25f, 0.2f, 1};
const vec4 kOrange{0.98f, 0.55f, 0.1f, 1};
const vec4 kGold{1.0f, 0.8f, 0.2f, 1};
// The time scale GamePlayManager sets while a level-complete panel shows.
constexpr float kSlowTimeScale = 0.0001f;

constexpr auto full = &UiKit::full;
constexpr auto node = &UiKit::node;
constexpr auto rounded = &UiKit::rounded;

UiText& label(Engine& e, GameObject& parent, const std::string& text, float size,
              vec4 color = vec4(1.0f)) {
    GameObject& o = full(e, "Text", parent);
    auto& t = o.addComponent<UiText>(text, size);
    t.color = color;
    return t;
}

GameObject& button(Engine& e, const std::string& name, GameObject& parent, vec2 anchor, vec2 offset,
                   vec2 size, vec4 color, const std::string& text, std::function<void()> onClick) {
    GameObject& o = node(e, name, parent, anchor, offset, size);
    rounded(o, color, size.y * 0.3f);
    auto& b = o.addComponent<UiButton>();
    if (onClick)
        b.onClick(std::move(onClick));
    if (!text.empty())
        label(e, o, text, size.y * 0.42f);
    return o;
}

GameObject& iconButton(Engine& e, const std::string& name, GameObject& parent, vec2 offset,
                       const std::string& sprite, std::function<void()> onClick) {
    GameObject& o = node(e, name, parent, {0, 0}, offset, {110, 110});
    o.addComponent<UiImage>(kPanel).shape = UiImage::Shape::Circle;
    o.addComponent<UiButton>().onClick(std::move(onClick));
    GameObject& icon = node(e, "Icon", o, {0.5f, 0.5f}, {0, 0}, {60, 60});
    auto& image = icon.addComponent<UiImage>(vec4(1.0f));
    image.sprite = sprite;
    image.raycastTarget = false;
    return o;
}

// A dimmed full-screen panel with a card in the middle; returns the card.
GameObject& modal(Engine& e, const std::string& name, GameObject& canvas, GameObject*& panel,
                  vec2 cardSize, const std::string& title, vec4 titleColor) {
    panel = &full(e, name, canvas);
    panel->addComponent<UiImage>(vec4(0.0f, 0.0f, 0.0f, 0.55f));
    GameObject& card = node(e, "Card", *panel, {0.5f, 0.5f}, {0, 0}, cardSize);
    card.getComponent<UiRect>()->fitMargin = MenuKit::kCardMargin;
    rounded(card, kPanel, 40.0f);
    GameObject& heading = node(e, "Title", card, {0.5f, 0}, {0, 80}, {cardSize.x - 60, 100});
    heading.addComponent<UiText>(title, 76.0f).color = titleColor;
    panel->setActive(false);
    return card;
}

// A row of the level-complete card: a caption on the left and a value text on the right.
UiText* row(Engine& e, GameObject& card, float y, const std::string& caption) {
    GameObject& r = node(e, caption, card, {0.5f, 0}, {0, y}, {700, 60});
    GameObject& left = node(e, "Caption", r, {0, 0.5f}, {170, 0}, {340, 60});
    auto& c = left.addComponent<UiText>(caption, 40.0f);
    c.align = UiText::Align::Left;
    c.color = {0.8f, 0.86f, 1.0f, 1};
    GameObject& right = node(e, "Value", r, {1, 0.5f}, {-170, 0}, {340, 60});
    auto& v = right.addComponent<UiText>("0", 44.0f);
    v.align = UiText::Align::Right;
    v.color = kGold;
    return &v;
}

// The gear lever's knob: it sits in the detent of the car's gear and follows a drag
// (GearLever moves it); it lets the pointer through to the lever under it.
GameObject& gearKnob(Engine& e, GameObject& lever, const UiScrollbar& bar) {
    const vec2 size = vec2(70.0f, 200.0f * bar.size) - vec2(21.0f);
    GameObject& knob = node(e, "Knob", lever, {0.5f, 1.0f - bar.size * 0.5f}, {0, 0}, size);
    auto& image = rounded(knob, vec4(1.0f, 1.0f, 1.0f, 0.85f), size.y * 0.5f);
    image.raycastTarget = false;
    return knob;
}

void buildHud(Engine& e, GamePlayManager& gm, GameObject& hud, const std::string& title) {
    GameObject& clock = node(e, "Countdown", hud, {0.5f, 0}, {0, 160}, {300, 104});
    rounded(clock, kPanel, 30.0f);
    GameObject& time = full(e, "TimeText", clock);
    gm.timeText = &time.addComponent<UiText>("00 : 00", 66.0f);
    time.addComponent<Timer>();
    GameObject& name = node(e, "LevelTitle", hud, {0.5f, 0}, {0, 240}, {1300, 50});
    // Held upright the minimap stands at the top right beside the countdown: the title keeps left
    // of it, under the countdown, on two lines when it is long.
    name.getComponent<UiRect>()->portraitAt({0, 0}, {470, 265}, {520, 90});
    name.addComponent<UiText>(title, 34.0f).color = {1, 1, 1, 0.9f};
    gm.timeBar = &clock;

    iconButton(e, "PauseButton", hud, {90, 170}, "pause", [&gm] { gm.pauseButtonClicked(); });
    GameObject& reset = button(e, "ResetButton", hud, {0, 0}, {270, 170}, {190, 90}, kPanel,
                               "RESET", [&gm] { gm.resetTheCar(); });
    // Held upright the banner spans the top row's middle, and its tap area would reach RESET:
    // the button goes on the right, under the camera button.
    reset.getComponent<UiRect>()->portraitAt({1, 0}, {-125, 630}, {190, 90});

    // The parking gauge: a ring that fills while the car stands in a bay. Its object is the
    // filling image itself, so the bays show and hide the whole gauge; hidden until then.
    GameObject& dial = node(e, "ParkingGauge", hud, {0.5f, 0}, {-110, 360}, {170, 170});
    gm.parkingImage = &dial.addComponent<UiImage>(vec4(0.3f, 0.95f, 0.45f, 1));
    gm.parkingImage->shape = UiImage::Shape::Circle;
    gm.parkingImage->fill = UiImage::Fill::Radial;
    GameObject& track = node(e, "Track", dial, {0.5f, 0.5f}, {0, 0}, {170, 170});
    track.addComponent<UiImage>(vec4(1.0f, 1.0f, 1.0f, 0.12f)).shape = UiImage::Shape::Circle;
    GameObject& hole = node(e, "Hole", dial, {0.5f, 0.5f}, {0, 0}, {124, 124});
    hole.addComponent<UiImage>(vec4(0.1f, 0.12f, 0.18f, 0.92f)).shape = UiImage::Shape::Circle;
    label(e, hole, "P", 70.0f);
    GameObject& hint = node(e, "Hint", dial, {1, 0.5f}, {160, 0}, {290, 80});
    rounded(hint, kPanel, 26.0f);
    GameObject& hintText = full(e, "Text", hint);
    hintText.addComponent<UiText>("HOLD STILL", 38.0f).color = {0.75f, 1.0f, 0.8f, 1};
    dial.setActive(false);
    // Which corners stand in the bay: a card at the left edge under the pause and reset
    // buttons, above the steering controls, where it covers none of the view ahead.
    SensorIconBuilder::build(e, hud, {120.0f, 400.0f});

    // Boost: the button drains the gauge above it while held; its child is the boost input.
    // These controls sit over the lower right of the view, where the bay often is up close:
    // their fills are see-through, their labels stay solid.
    const vec4 glass{kPanel.r, kPanel.g, kPanel.b, 0.4f};
    GameObject& gauge = node(e, "NosGauge", hud, {1, 1}, {-400, -520}, {230, 36});
    rounded(gauge, glass, 18.0f);
    GameObject& fill = node(e, "Fill", gauge, {0.5f, 0.5f}, {0, 0}, {214, 22});
    gm.nosFiller = &rounded(fill, vec4(0.35f, 0.75f, 1.0f, 0.75f), 11.0f);
    gm.nosFiller->fill = UiImage::Fill::Horizontal;
    GameObject& nos = node(e, "NosButton", hud, {1, 1}, {-400, -420}, {210, 130});
    rounded(nos, vec4(kOrange.r, kOrange.g, kOrange.b, 0.45f), 40.0f);
    nos.addComponent<UiButton>();
    auto& hold = nos.addComponent<HoldButton>();
    hold.onPress = [&gm] { gm.nosButtonPressed(); };
    hold.onRelease = [&gm] { gm.nosButtonReleased(); };
    label(e, nos, "NOS", 56.0f);
    gm.nosButton = &nos;
    GameObject& race = full(e, "RaceButton", nos);
    race.addComponent<OnScreenInput>();
    gm.raceButton = &race;

    // The gear lever: R at the top, D below, as on a selector. The mark of the gear the car is
    // in lights up (GearLever colours it), so the lever's own ends tell the gear and no third
    // label stands above them.
    GameObject& gear = node(e, "GearButton", hud, {1, 1}, {-640, -200}, {96, 280});
    // Held upright the pedals fill the bottom row; the lever goes above the right steer button.
    gear.getComponent<UiRect>()->portraitAt({0, 1}, {400, -480}, {96, 280});
    rounded(gear, glass, 30.0f);
    GameObject& lever = node(e, "Lever", gear, {0.5f, 0.5f}, {0, 0}, {70, 200});
    auto& bar = lever.addComponent<UiScrollbar>();
    bar.horizontal = false;
    bar.size = 0.3f;
    bar.setValue(1.0f); // D until the player moves it
    lever.addComponent<UiImage>(vec4(0.2f, 0.22f, 0.28f, 0.5f)).shape = UiImage::Shape::Rounded;
    auto& selector = gear.addComponent<GearLever>();
    for (const char* mark : {"R", "D"}) {
        const bool isReverse = mark[0] == 'R';
        auto& text = node(e, std::string(mark) + "Mark", gear, {0.5f, 0},
                          {0, isReverse ? 20.0f : 260.0f}, {96, 40})
                         .addComponent<UiText>(mark, 34.0f);
        (isReverse ? selector.reverseMark : selector.driveMark) = &text;
    }
    selector.driveColour = {0.45f, 1.0f, 0.55f, 1.0f};
    selector.lever = &bar;
    selector.knob = &gearKnob(e, lever, bar);
    gm.gearButton = &gear;
}

// The level-complete card's star row: three dim stars with the earned ones revealed over them,
// one by one. The panel shows while the time scale is GamePlayManager's slow 0.0001, and the
// reveal runs on scaled time, so its delay is given in that time: half a second on the clock.
void stars(Engine& e, GamePlayManager& gm, GameObject& card) {
    GameObject& rowObject = node(e, "Stars", card, {0.5f, 0}, {0, 185}, {420, 130});
    std::vector<GameObject*> earned;
    for (int k = 0; k < 3; ++k) {
        const float size = k == 1 ? 130.0f : 104.0f;
        const vec2 at{static_cast<float>(k - 1) * 140.0f, k == 1 ? -8.0f : 8.0f};
        GameObject& slot =
            node(e, "Slot" + std::to_string(k), rowObject, {0.5f, 0.5f}, at, {size, size});
        auto& dim = slot.addComponent<UiImage>(vec4(0.3f, 0.32f, 0.4f, 1));
        dim.sprite = "star";
        GameObject& star = node(e, "Star", slot, {0.5f, 0.5f}, {0, 0}, {size, size});
        star.addComponent<UiImage>(kGold).sprite = "star";
        earned.push_back(&star);
    }
    auto& reveal = rowObject.addComponent<starFxController>();
    reveal.starFX = earned;
    reveal.ea = 3;
    reveal.delay = 0.5f * kSlowTimeScale;
    gm.onStarsEarned = [&reveal](int count) {
        reveal.ea = count;
        reveal.holdAdsUntilRevealed();
    };
}

// The failure panels' words follow why the run failed: the revive offer's title and a reason
// line under the level-failed panel's title (FailReasonText keeps them up to date).
void failReasons(Engine& e, GameObject& canvas, GameObject& reviveCard, GameObject& failedCard) {
    auto& reasons = canvas.addComponent<FailReasonText>();
    for (GameObject* c : reviveCard.children())
        if (c->name == "Title")
            reasons.reviveTitle = c->getComponent<UiText>();
    GameObject& line = node(e, "Reason", failedCard, {0.5f, 0}, {0, 150}, {840, 50});
    reasons.failedReason = &line.addComponent<UiText>("", 38.0f);
    reasons.failedReason->color = {1.0f, 0.85f, 0.8f, 1};
}

void buildPanels(Engine& e, GamePlayManager& gm, GameObject& canvas) {
    const vec2 big{340, 100};
    GameObject& pause =
        modal(e, "PausePanel", canvas, gm.pausePanel, {900, 580}, "PAUSED", vec4(1.0f));
    button(e, "ResumeButton", pause, {0.5f, 0}, {0, 230}, {560, 110}, kGreen, "RESUME",
           [&gm] { gm.resumeButtonClicked(); });
    button(e, "RestartButton", pause, {0.5f, 0}, {-190, 370}, big, kBlue, "RESTART",
           [&gm] { gm.restartButtonClicked(); });
    button(e, "HomeButton", pause, {0.5f, 0}, {190, 370}, big, kBlue, "HOME",
           [&gm] { gm.homeButtonClicked(); });
    button(e, "LevelsButton", pause, {0.5f, 0}, {0, 505}, big, kBlue, "LEVELS",
           [&gm] { gm.levelsButtonClicked(); });

    GameObject& revive = modal(e, "RevivePanel", canvas, gm.watchVideoToRevivePanel, {980, 520},
                               "CRASHED!", kOrange);
    GameObject& ask = node(e, "Question", revive, {0.5f, 0}, {0, 200}, {880, 120});
    ask.addComponent<UiText>("Watch a video to carry on from your last checkpoint?", 40.0f);
    GameObject& yes = button(e, "YesButton", revive, {0.5f, 0}, {-200, 380}, {360, 120}, kGreen,
                             "YES", [&gm] { gm.yesButtonOfWatchVideoToRevivePanelClicked(); });
    yes.addComponent<RewardedButton>().buttons = {yes.getComponent<UiButton>()};
    button(e, "NoButton", revive, {0.5f, 0}, {200, 380}, {360, 120}, kRed, "NO",
           [&gm] { gm.NoButtonOfWatchVideoToRevivePanelClicked(); });

    GameObject& failed =
        modal(e, "LevelFailedPanel", canvas, gm.levelFailPanel, {900, 520}, "LEVEL FAILED", kRed);
    button(e, "RestartButton", failed, {0.5f, 0}, {0, 240}, {560, 110}, kGreen, "RESTART",
           [&gm] { gm.restartButtonClicked(); });
    button(e, "HomeButton", failed, {0.5f, 0}, {-190, 390}, big, kBlue, "HOME",
           [&gm] { gm.homeButtonClicked(); });
    button(e, "LevelsButton", failed, {0.5f, 0}, {190, 390}, big, kBlue, "LEVELS",
           [&gm] { gm.levelsButtonClicked(); });
    failReasons(e, canvas, revive, failed);

    GameObject& done = modal(e, "LevelCompletePanel", canvas, gm.levelCompleteCanvas, {1000, 980},
                             "LEVEL COMPLETE!", kGold);
    stars(e, gm, done);
    gm.levelCompletionTime = row(e, done, 300, "Time left");
    gm.timeReward = row(e, done, 370, "Time bonus");
    gm.levelReward = row(e, done, 440, "Level reward");
    gm.TotalRewardTextLevelComplete = row(e, done, 510, "Total coins");
    GameObject& twice = button(e, "DoubleRewardButton", done, {0.5f, 0}, {0, 630}, {620, 120},
                               kOrange, "", [&gm] { gm.watchVideoToDoubleReward(); });
    GameObject& twiceCaption = node(e, "Caption", twice, {0.5f, 0.5f}, {-80, 0}, {440, 100});
    // The amount is the level reward doubled, which the "Level reward" row above shows once.
    twiceCaption.addComponent<UiText>("VIDEO: REWARD x2", 36.0f);
    GameObject& twiceValue = node(e, "Amount", twice, {0.5f, 0.5f}, {200, 0}, {200, 100});
    gm.doubleReward = &twiceValue.addComponent<UiText>("0", 48.0f);
    gm.doubleReward->color = {1.0f, 0.95f, 0.6f, 1};
    twice.addComponent<RewardedButton>().buttons = {twice.getComponent<UiButton>()};
    gm.doubleRewardButton = &twice;
    button(e, "NextButton", done, {0.5f, 0}, {0, 780}, {560, 110}, kGreen, "NEXT",
           [&gm] { gm.nextButtonClicked(); });
    button(e, "RestartButton", done, {0.5f, 0}, {-190, 915}, big, kBlue, "RESTART",
           [&gm] { gm.restartButtonOfLevelCompletedClicked(); });
    button(e, "HomeButton", done, {0.5f, 0}, {190, 915}, big, kBlue, "HOME",
           [&gm] { gm.homeButtonOfLevelCompleted(); });
}

// A boarding or drop overlay: black that fades to clear (FadeOverlay), with letterbox bars and a
// caption that stay while it is shown. Hidden until a passenger sequence shows it.
GameObject& fade(Engine& e, GameObject& canvas, const std::string& name, const std::string& text) {
    GameObject& o = full(e, name, canvas);
    o.addComponent<UiImage>(vec4(0.0f, 0.0f, 0.0f, 1.0f));
    o.addComponent<FadeOverlay>();
    const vec4 bar{0.0f, 0.0f, 0.0f, 0.85f};
    node(e, "TopBar", o, {0.5f, 0}, {0, 60}, {4000, 120}).addComponent<UiImage>(bar);
    GameObject& bottom = node(e, "BottomBar", o, {0.5f, 1}, {0, -80}, {4000, 160});
    bottom.addComponent<UiImage>(bar);
    GameObject& caption = node(e, "Caption", bottom, {0.5f, 0.5f}, {0, 0}, {1400, 80});
    caption.addComponent<UiText>(text, 54.0f).color = kGold;
    o.setActive(false);
    return o;
}

} // namespace

DrivingControls& DrivingHudBuilder::build(Engine& engine, GamePlayManager& gm,
                                          const std::string& title) {
    Engine& e = engine;
    GameObject& canvas = e.createObject("Canvas");
    canvas.addComponent<UiCanvas>();
    GameObject& hud = full(e, "GameplayButtons", canvas);
    gm.gameplayButtons = &hud;
    DrivingControls& controls = DrivingControls::build(e, hud);
    // The brake pedal also lights the brake lamps while it is held.
    controls.brake->onPress = [&gm] { gm.brakeLightsOn(); };
    controls.brake->onRelease = [&gm] { gm.brakeLightsOff(); };
    buildHud(e, gm, hud, title);
    buildPanels(e, gm, canvas);
    gm.fadeInFadeOutPickImage = &fade(e, canvas, "PickFade", "YOUR PASSENGER IS GETTING IN");
    gm.fadeInFadeOutDropImage = &fade(e, canvas, "DropFade", "DROPPED OFF - WELL DRIVEN!");
    // The passenger scenes play without the driving controls on screen.
    for (GameObject* overlay : {gm.fadeInFadeOutPickImage, gm.fadeInFadeOutDropImage})
        if (auto* fade = overlay->getComponent<FadeOverlay>()) {
            fade->hideWhileShown = {&hud};
            fade->hideTaggedWhileShown = {"Arrow"};
        }
    return controls;
}

} // namespace pb
