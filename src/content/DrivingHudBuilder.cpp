/*
 * Builds the driving scene's canvas: the controls, gauges and buttons, the pause, revive, failed
 * and completed panels, and two black fades. build makes a layer for the gameplay parts, then
 * buildHud and buildPanels add theirs, storing pointers in the GamePlayManager as they go. Clicks
 * and holds run back to it through callbacks that capture it by reference, so the manager must
 * live as long as the buttons can fire. The small helpers at the top keep layout and styling alike
 * across the parts.
 */
#include "content/DrivingHudBuilder.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScrollbar.h"
#include "engine/ui/UiText.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/Timer.h"
#include "platform/vehicle/DrivingControls.h"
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

// The offset runs from the anchor point to the centre of the new rect, with y growing downwards,
// so offsets from the bottom or right edge are negative.
GameObject& node(Engine& e, const std::string& name, GameObject& parent, vec2 anchor, vec2 offset,
                 vec2 size) {
    GameObject& o = e.createObject(name, &parent);
    o.addComponent<UiRect>(anchor, offset, size);
    return o;
}

GameObject& full(Engine& e, const std::string& name, GameObject& parent) {
    GameObject& o = e.createObject(name, &parent);
    o.addComponent<UiRect>().stretch();
    return o;
}

UiImage& rounded(GameObject& o, vec4 color, float radius) {
    auto& image = o.addComponent<UiImage>(color);
    image.shape = UiImage::Shape::Rounded;
    image.cornerRadius = radius;
    return image;
}

UiText& label(Engine& e, GameObject& parent, const std::string& text, float size,
              vec4 color = vec4(1.0f)) {
    GameObject& o = full(e, "Text", parent);
    auto& t = o.addComponent<UiText>(text, size);
    t.color = color;
    return t;
}

// Corner radius and text size follow the height: 110 gives a radius of 33 and text of about 46. An
// empty callback or an empty text is skipped, which lets a caller add its own contents.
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
    // The icon lies over the round button, so it must not take the pointer; otherwise presses on
    // its 60 x 60 area could miss the button.
    image.raycastTarget = false;
    return o;
}

// A dimmed full-screen panel with a card in the middle; returns the card.
GameObject& modal(Engine& e, const std::string& name, GameObject& canvas, GameObject*& panel,
                  vec2 cardSize, const std::string& title, vec4 titleColor) {
    // panel is a reference to a pointer, so this fills the manager's own member, such as
    // gm.pausePanel.
    panel = &full(e, name, canvas);
    panel->addComponent<UiImage>(vec4(0.0f, 0.0f, 0.0f, 0.55f));
    GameObject& card = node(e, "Card", *panel, {0.5f, 0.5f}, {0, 0}, cardSize);
    rounded(card, kPanel, 40.0f);
    GameObject& heading = node(e, "Title", card, {0.5f, 0}, {0, 80}, {cardSize.x - 60, 100});
    heading.addComponent<UiText>(title, 76.0f).color = titleColor;
    // Hidden from the start. Callers add the card's contents after this, so those objects are
    // created under an inactive parent.
    panel->setActive(false);
    return card;
}

// A row of the level-complete card: a caption on the left and a value text on the right.
UiText* row(Engine& e, GameObject& card, float y, const std::string& caption) {
    // The 700 wide row is split into two boxes of 340: the caption covers 0 to 340 and the value
    // 360 to 700. The caption also names the row object.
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

void buildHud(Engine& e, GamePlayManager& gm, GameObject& hud, const std::string& title) {
    GameObject& clock = node(e, "Countdown", hud, {0.5f, 0}, {0, 160}, {300, 104});
    rounded(clock, kPanel, 30.0f);
    GameObject& time = full(e, "TimeText", clock);
    gm.timeText = &time.addComponent<UiText>("00 : 00", 66.0f);
    time.addComponent<Timer>();
    GameObject& name = node(e, "LevelTitle", hud, {0.5f, 0}, {0, 240}, {800, 50});
    name.addComponent<UiText>(title, 34.0f).color = {1, 1, 1, 0.9f};
    // The manager gets the whole clock panel here, the parent of the time text, so hiding it hides
    // both.
    gm.timeBar = &clock;

    iconButton(e, "PauseButton", hud, {90, 170}, "pause", [&gm] { gm.pauseButtonClicked(); });
    GameObject& reset = button(e, "ResetButton", hud, {0, 0}, {270, 170}, {190, 90}, kPanel,
                               "RESET", [&gm] { gm.resetTheCar(); });
    (void)reset;

    GameObject& dial = node(e, "ParkingGauge", hud, {0, 0}, {90, 330}, {150, 150});
    dial.addComponent<UiImage>(kPanel).shape = UiImage::Shape::Circle;
    // The 90 hole over the 126 fill leaves a ring 18 wide, and the letter is a child of the hole
    // so that it comes on top. Creating the hole before the ring would let the fill cover it.
    GameObject& ring = node(e, "Fill", dial, {0.5f, 0.5f}, {0, 0}, {126, 126});
    gm.parkingImage = &ring.addComponent<UiImage>(vec4(0.3f, 0.9f, 0.45f, 1));
    gm.parkingImage->shape = UiImage::Shape::Circle;
    gm.parkingImage->fill = UiImage::Fill::Radial;
    GameObject& hole = node(e, "Hole", dial, {0.5f, 0.5f}, {0, 0}, {90, 90});
    hole.addComponent<UiImage>(vec4(0.1f, 0.12f, 0.18f, 1)).shape = UiImage::Shape::Circle;
    label(e, hole, "P", 60.0f);

    // Boost: the button drains the gauge above it while held; its child is the boost input.
    GameObject& gauge = node(e, "NosGauge", hud, {1, 1}, {-400, -520}, {230, 36});
    rounded(gauge, kPanel, 18.0f);
    GameObject& fill = node(e, "Fill", gauge, {0.5f, 0.5f}, {0, 0}, {214, 22});
    gm.nosFiller = &rounded(fill, vec4(0.35f, 0.75f, 1.0f, 1), 11.0f);
    gm.nosFiller->fill = UiImage::Fill::Horizontal;
    GameObject& nos = node(e, "NosButton", hud, {1, 1}, {-400, -420}, {210, 130});
    rounded(nos, kOrange, 40.0f);
    nos.addComponent<UiButton>();
    // Draining has a beginning and an end, so it uses HoldButton's press and release callbacks;
    // the UiButton beside it gets no click handler.
    auto& hold = nos.addComponent<HoldButton>();
    hold.onPress = [&gm] { gm.nosButtonPressed(); };
    hold.onRelease = [&gm] { gm.nosButtonReleased(); };
    label(e, nos, "NOS", 56.0f);
    gm.nosButton = &nos;
    // The input covers the button from a child object of its own, so it can be switched off while
    // the button stays visible.
    GameObject& race = full(e, "RaceButton", nos);
    race.addComponent<OnScreenInput>();
    gm.raceButton = &race;

    GameObject& gear = node(e, "GearButton", hud, {1, 1}, {-640, -200}, {96, 280});
    rounded(gear, kPanel, 30.0f);
    GameObject& lever = node(e, "Lever", gear, {0.5f, 0.5f}, {0, 0}, {70, 200});
    auto& bar = lever.addComponent<UiScrollbar>();
    bar.horizontal = false;
    bar.size = 0.3f;
    lever.addComponent<UiImage>(vec4(0.2f, 0.22f, 0.28f, 1)).shape = UiImage::Shape::Rounded;
    // The anchor is the top edge and -26 goes up from it, so the 44 high letter box spans 4 to 48
    // above the gear panel, outside it.
    node(e, "D", gear, {0.5f, 0}, {0, -26}, {96, 44}).addComponent<UiText>("D", 36.0f);
    gm.gearButton = &gear;
}

void buildPanels(Engine& e, GamePlayManager& gm, GameObject& canvas) {
    // Two buttons of this width at x = -190 and 190 leave a gap of 40 and take 720 in all, which
    // fits the 900 wide cards.
    const vec2 big{340, 100};
    GameObject& pause =
        modal(e, "PausePanel", canvas, gm.pausePanel, {900, 560}, "PAUSED", vec4(1.0f));
    button(e, "ResumeButton", pause, {0.5f, 0}, {0, 230}, {560, 110}, kGreen, "RESUME",
           [&gm] { gm.resumeButtonClicked(); });
    button(e, "RestartButton", pause, {0.5f, 0}, {-190, 370}, big, kBlue, "RESTART",
           [&gm] { gm.restartButtonClicked(); });
    button(e, "HomeButton", pause, {0.5f, 0}, {190, 370}, big, kBlue, "HOME",
           [&gm] { gm.homeButtonClicked(); });
    button(e, "LevelsButton", pause, {0.5f, 0}, {0, 490}, big, kBlue, "LEVELS",
           [&gm] { gm.levelsButtonClicked(); });

    GameObject& revive = modal(e, "RevivePanel", canvas, gm.watchVideoToRevivePanel, {980, 520},
                               "CRASHED!", kOrange);
    GameObject& ask = node(e, "Question", revive, {0.5f, 0}, {0, 200}, {880, 120});
    ask.addComponent<UiText>("Watch a video to carry on from your last checkpoint?", 40.0f);
    GameObject& yes = button(e, "YesButton", revive, {0.5f, 0}, {-200, 380}, {360, 120}, kGreen,
                             "YES", [&gm] { gm.yesButtonOfWatchVideoToRevivePanelClicked(); });
    // RewardedButton is given the UiButton that button() has just added, so it has to be attached
    // after the button is made.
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

    GameObject& done = modal(e, "LevelCompletePanel", canvas, gm.levelCompleteCanvas, {1000, 860},
                             "LEVEL COMPLETE!", kGold);
    // The manager keeps pointers to the value texts only; the captions stay fixed. Rows 60 high at
    // steps of 70 leave gaps of 10.
    gm.levelCompletionTime = row(e, done, 190, "Time left");
    gm.timeReward = row(e, done, 260, "Time bonus");
    gm.levelReward = row(e, done, 330, "Level reward");
    gm.TotalRewardTextLevelComplete = row(e, done, 400, "Total coins");
    // No text is passed, because the button shows a fixed caption beside an amount that can be set
    // on its own. The two boxes meet at x = 100 and the amount ends at 300, inside the button's
    // half width of 310.
    GameObject& twice = button(e, "DoubleRewardButton", done, {0.5f, 0}, {0, 520}, {620, 120},
                               kOrange, "", [&gm] { gm.watchVideoToDoubleReward(); });
    GameObject& twiceCaption = node(e, "Caption", twice, {0.5f, 0.5f}, {-90, 0}, {380, 100});
    twiceCaption.addComponent<UiText>("VIDEO: DOUBLE", 40.0f);
    GameObject& twiceValue = node(e, "Amount", twice, {0.5f, 0.5f}, {200, 0}, {200, 100});
    gm.doubleReward = &twiceValue.addComponent<UiText>("0", 48.0f);
    gm.doubleReward->color = {1.0f, 0.95f, 0.6f, 1};
    twice.addComponent<RewardedButton>().buttons = {twice.getComponent<UiButton>()};
    gm.doubleRewardButton = &twice;
    button(e, "NextButton", done, {0.5f, 0}, {0, 670}, {560, 110}, kGreen, "NEXT",
           [&gm] { gm.nextButtonClicked(); });
    // Restart and Home call handlers kept for a completed level, not the ones shared by the pause
    // and failed panels, so the two pairs must not be swapped.
    button(e, "RestartButton", done, {0.5f, 0}, {-190, 790}, big, kBlue, "RESTART",
           [&gm] { gm.restartButtonOfLevelCompletedClicked(); });
    button(e, "HomeButton", done, {0.5f, 0}, {190, 790}, big, kBlue, "HOME",
           [&gm] { gm.homeButtonOfLevelCompleted(); });
}

} // namespace

DrivingControls& DrivingHudBuilder::build(Engine& engine, GamePlayManager& gm,
                                          const std::string& title) {
    Engine& e = engine;
    GameObject& canvas = e.createObject("Canvas");
    canvas.addComponent<UiCanvas>();
    // What is used while driving hangs under this one object, so it can be hidden in one go while
    // the panels, its siblings, stay visible.
    GameObject& hud = full(e, "GameplayButtons", canvas);
    gm.gameplayButtons = &hud;
    DrivingControls& controls = DrivingControls::build(e, hud);
    // The brake pedal also lights the brake lamps while it is held.
    controls.brake->onPress = [&gm] { gm.brakeLightsOn(); };
    controls.brake->onRelease = [&gm] { gm.brakeLightsOff(); };
    buildHud(e, gm, hud, title);
    buildPanels(e, gm, canvas);
    // Walks over the addresses of two manager members, so each new object is stored straight into
    // its member, and the address also picks the name. The fades come after the HUD and the panels
    // among the canvas's children, which puts them on top where later children draw over earlier
    // ones.
    for (GameObject** fade : {&gm.fadeInFadeOutPickImage, &gm.fadeInFadeOutDropImage}) {
        *fade = &full(e, fade == &gm.fadeInFadeOutPickImage ? "PickFade" : "DropFade", canvas);
        (*fade)->addComponent<UiImage>(vec4(0.0f, 0.0f, 0.0f, 1.0f));
        (*fade)->setActive(false);
    }
    return controls;
}

} // namespace pb
