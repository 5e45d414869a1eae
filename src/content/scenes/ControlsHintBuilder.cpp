#include "content/scenes/ControlsHintBuilder.h"

#include "content/scenes/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "gameplay/ControlsHint.h"

#include <array>
#include <string>

namespace pb {
namespace {

using glm::vec2;
using glm::vec4;

const vec4 kCard{0.08f, 0.1f, 0.16f, 0.96f};
const vec4 kGold{1.0f, 0.8f, 0.2f, 1};
const vec4 kKey{0.55f, 0.8f, 1.0f, 1};
const vec4 kGo{0.55f, 1.0f, 0.65f, 1};

// One line of the card: what to press on the left, what it does on the right.
struct HintLine {
    const char* control;
    const char* action;
};

constexpr std::array<HintLine, 6> kLines{{
    {"<  >", "steer left and right"},
    {"GAS / BRAKE", "drive and slow down"},
    {"Hold BRAKE at rest", "reverse (or the lever to R)"},
    {"Camera button", "change the view"},
    {"Arrows / WASD", "drive with the keys"},
    {"Space / Shift / Esc", "handbrake, boost, pause"},
}};

void text(Engine& e, GameObject& parent, const std::string& name, vec2 anchor, vec2 offset,
          vec2 size, const std::string& value, float fontSize, vec4 color, UiText::Align align) {
    GameObject& o = UiKit::node(e, name, parent, anchor, offset, size);
    auto& t = o.addComponent<UiText>(value, fontSize);
    t.color = color;
    t.align = align;
}

void fillCard(Engine& e, GameObject& card) {
    text(e, card, "Title", {0.5f, 0}, {0, 65}, {1300, 80}, "HOW TO DRIVE", 64.0f, kGold,
         UiText::Align::Center);
    text(e, card, "Goal", {0.5f, 0}, {0, 150}, {1360, 60},
         "Park in the marked bay before the time runs out", 44.0f, vec4(1.0f),
         UiText::Align::Center);
    float y = 240.0f;
    for (const HintLine& line : kLines) {
        GameObject& row = UiKit::node(e, line.control, card, {0.5f, 0}, {0, y}, {1360, 60});
        text(e, row, "Control", {0, 0.5f}, {270, 0}, {540, 60}, line.control, 44.0f, kKey,
             UiText::Align::Left);
        text(e, row, "Action", {1, 0.5f}, {-400, 0}, {800, 60}, line.action, 44.0f, vec4(1.0f),
             UiText::Align::Left);
        y += 66.0f;
    }
    text(e, card, "Dismiss", {0.5f, 1}, {0, -55}, {1360, 60}, "TAP OR PRESS ENTER TO START", 44.0f,
         kGo, UiText::Align::Center);
}

} // namespace

ControlsHint& ControlsHintBuilder::build(Engine& engine, GamePlayManager& gm) {
    Engine& e = engine;
    GameObject& canvas = e.createObject("HintCanvas");
    canvas.addComponent<UiCanvas>().sortOrder = kSortOrder;
    GameObject& panel = UiKit::full(e, "ControlsHint", canvas);
    panel.addComponent<UiImage>(vec4(0.0f, 0.0f, 0.0f, 0.6f));
    auto& hint = canvas.addComponent<ControlsHint>();
    hint.manager = &gm;
    hint.panel = &panel;
    // A tap anywhere puts the card away; the card itself lets the tap through to the panel.
    panel.addComponent<UiButton>().onClick([&hint] { hint.dismiss(); });
    // Below the top banner strip, so no ad ever covers the card.
    GameObject& card = UiKit::node(e, "Card", panel, {0.5f, 0.5f}, {0, 80}, {1500, 780});
    // A phone held upright gets the card shrunk to fit across.
    card.getComponent<UiRect>()->fitMargin = 20.0f;
    UiKit::rounded(card, kCard, 40.0f).raycastTarget = false;
    fillCard(e, card);
    panel.setActive(false);
    return hint;
}

} // namespace pb
