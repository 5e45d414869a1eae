// MenuKit: the widgets the menu scenes are made of, in one look: texts, icons, rounded buttons,
// round icon buttons, full-screen pages with a title and a back button, dimmed modal cards,
// on/off toggle pairs, and the palette they share. Used by the main menu and the level selection
// builders (and by the driving HUD where it wants the same look).
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace pb {

class Engine;
class GameObject;
class UiImage;
class UiText;

class MenuKit {
  public:
    // The palette.
    static constexpr glm::vec4 kPanel{0.07f, 0.09f, 0.14f, 0.95f};
    static constexpr glm::vec4 kGreen{0.2f, 0.72f, 0.32f, 1};
    static constexpr glm::vec4 kBlue{0.22f, 0.45f, 0.85f, 1};
    static constexpr glm::vec4 kRed{0.85f, 0.25f, 0.2f, 1};
    static constexpr glm::vec4 kGrey{0.34f, 0.37f, 0.44f, 1};
    static constexpr glm::vec4 kOrange{0.98f, 0.55f, 0.1f, 1};
    static constexpr glm::vec4 kGold{1.0f, 0.8f, 0.2f, 1};
    static constexpr glm::vec4 kNight{0.16f, 0.18f, 0.42f, 1};
    static constexpr glm::vec4 kSoft{0.8f, 0.86f, 1.0f, 1};
    // Canvas units kept clear around a card that shrinks to fit a window held upright.
    static constexpr float kCardMargin = 30.0f;
    // Where a page's title stands in a window taller than wide, under the top bar's buttons.
    static constexpr float kUprightTitleY = 225.0f;
    // Canvas units from one settings row to the next: a thumb's tap area (44 CSS px is 132
    // units on a phone 360 px high) on each row's buttons without reaching the next row.
    static constexpr float kRowPitch = 134.0f;

    // A text of `fontSize` canvas units in a rectangle of `size` at `offset` from `anchor`.
    static UiText& text(Engine& e, GameObject& parent, glm::vec2 anchor, glm::vec2 offset,
                        glm::vec2 size, const std::string& s, float fontSize,
                        glm::vec4 color = glm::vec4(1.0f));
    // A square picture from the renderer's sprite set ("coin", "lock", "settings", ...) that
    // lets taps through.
    static UiImage& icon(Engine& e, GameObject& parent, glm::vec2 anchor, glm::vec2 offset,
                         float size, const std::string& sprite, glm::vec4 color = glm::vec4(1.0f));
    // A rounded button with a centred caption (none when empty).
    static GameObject& button(Engine& e, const std::string& name, GameObject& parent,
                              glm::vec2 anchor, glm::vec2 offset, glm::vec2 size, glm::vec4 color,
                              const std::string& caption, std::function<void()> onClick);
    // A round dark button showing `sprite`.
    static GameObject& iconButton(Engine& e, const std::string& name, GameObject& parent,
                                  glm::vec2 anchor, glm::vec2 offset, const std::string& sprite,
                                  std::function<void()> onClick);
    // A full-screen page with a title and, when `onBack` is set, a back button in the top left.
    static GameObject& page(Engine& e, const std::string& name, GameObject& canvas,
                            const std::string& title, std::function<void()> onBack);
    // A dimmed full-screen panel (stored in `panel`, hidden) with a card in the middle and a
    // title at its top. Returns the card.
    static GameObject& modal(Engine& e, const std::string& name, GameObject& canvas,
                             GameObject*& panel, glm::vec2 cardSize, const std::string& title,
                             glm::vec4 titleColor);
    // Two buttons at one spot of a settings row, "On" (shown) and "Off" (hidden): the "on"
    // object shows while the setting is on.
    static void togglePair(Engine& e, GameObject& row, GameObject*& on, GameObject*& off,
                           const std::string& onCaption, const std::string& offCaption,
                           std::function<void()> onClick, std::function<void()> offClick);
    // A settings row with its caption on the left; toggle pairs go on its right.
    static GameObject& settingsRow(Engine& e, GameObject& card, const std::string& caption,
                                   float y);
};

} // namespace pb
