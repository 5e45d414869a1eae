/*
 * Composes the menu scenes' widgets from UiKit nodes by adding image, button and text components
 * to them. The larger builders rest on the smaller ones: button, page, modal and settingsRow write
 * their words through text, and togglePair is two calls of button. No state is kept here: results
 * go back as references or through the caller's pointer references, and callers go on to adjust
 * colour, alignment, name or portrait placement.
 */
#include "content/scenes/MenuKit.h"

#include "content/scenes/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace pb {

using glm::vec2;
using glm::vec4;

// Each node made here is named "Text", so a caller that needs to tell one apart renames its object
// afterwards.
UiText& MenuKit::text(Engine& e, GameObject& parent, vec2 anchor, vec2 offset, vec2 size,
                      const std::string& s, float fontSize, vec4 color) {
    auto& t =
        UiKit::node(e, "Text", parent, anchor, offset, size).addComponent<UiText>(s, fontSize);
    t.color = color;
    return t;
}

UiImage& MenuKit::icon(Engine& e, GameObject& parent, vec2 anchor, vec2 offset, float size,
                       const std::string& sprite, vec4 color) {
    auto& image =
        UiKit::node(e, "Icon", parent, anchor, offset, {size, size}).addComponent<UiImage>(color);
    image.sprite = sprite;
    image.raycastTarget = false;
    return image;
}

GameObject& MenuKit::button(Engine& e, const std::string& name, GameObject& parent, vec2 anchor,
                            vec2 offset, vec2 size, vec4 color, const std::string& caption,
                            std::function<void()> onClick) {
    GameObject& o = UiKit::node(e, name, parent, anchor, offset, size);
    // Rounding and caption follow the height: a button 110 high gets a rounding of 33 and a
    // caption of 46.2 units.
    UiKit::rounded(o, color, size.y * 0.3f);
    auto& b = o.addComponent<UiButton>();
    // An empty callback is not attached, so the caller can add a handler later that needs the
    // finished button's parts.
    if (onClick)
        b.onClick(std::move(onClick));
    if (!caption.empty())
        text(e, o, {0.5f, 0.5f}, {0, 0}, size, caption, size.y * 0.42f);
    return o;
}

GameObject& MenuKit::iconButton(Engine& e, const std::string& name, GameObject& parent, vec2 anchor,
                                vec2 offset, const std::string& sprite,
                                std::function<void()> onClick) {
    GameObject& o = UiKit::node(e, name, parent, anchor, offset, {110, 110});
    o.addComponent<UiImage>(kPanel).shape = UiImage::Shape::Circle;
    o.addComponent<UiButton>().onClick(std::move(onClick));
    icon(e, o, {0.5f, 0.5f}, {0, 0}, 60, sprite);
    return o;
}

GameObject& MenuKit::page(Engine& e, const std::string& name, GameObject& canvas,
                          const std::string& title, std::function<void()> onBack) {
    GameObject& o = UiKit::full(e, name, canvas);
    // Held upright the top bar's buttons take the whole top row: the title goes under them.
    text(e, o, {0.5f, 0}, {0, 175}, {1400, 100}, title, 84.0f)
        .gameObject()
        .getComponent<UiRect>()
        ->portraitAt({0.5f, 0}, {0, kUprightTitleY}, {1000, 100});
    if (onBack)
        button(e, "BackButton", o, {0, 0}, {150, 80}, {220, 90}, kPanel, "BACK", std::move(onBack));
    // The page is returned still active, unlike a modal; a caller that wants it hidden at first
    // must deactivate it.
    return o;
}

GameObject& MenuKit::modal(Engine& e, const std::string& name, GameObject& canvas,
                           GameObject*& panel, vec2 cardSize, const std::string& title,
                           vec4 titleColor) {
    // Written through the reference, so the caller's own pointer can show and hide the whole
    // dialogue, not just the card.
    panel = &UiKit::full(e, name, canvas);
    panel->addComponent<UiImage>(vec4(0.0f, 0.0f, 0.0f, 0.6f));
    GameObject& card = UiKit::node(e, "Card", *panel, {0.5f, 0.5f}, {0, 0}, cardSize);
    // A card wider than a phone held upright shrinks to fit across it.
    card.getComponent<UiRect>()->fitMargin = kCardMargin;
    UiKit::rounded(card, kPanel, 40.0f);
    text(e, card, {0.5f, 0}, {0, 80}, {cardSize.x - 60, 100}, title, 72.0f, titleColor);
    // Widgets the caller adds to the card later stay hidden too, since the card is a child of this
    // panel.
    panel->setActive(false);
    return card;
}

void MenuKit::togglePair(Engine& e, GameObject& row, GameObject*& on, GameObject*& off,
                         const std::string& onCaption, const std::string& offCaption,
                         std::function<void()> onClick, std::function<void()> offClick) {
    // Nothing here swaps the pair after a tap, so the code behind the callbacks has to. The first
    // callback belongs to the object shown while the setting is on.
    on = &button(e, "On", row, {1, 0.5f}, {-130, 0}, {240, 90}, kGreen, onCaption,
                 std::move(onClick));
    off = &button(e, "Off", row, {1, 0.5f}, {-130, 0}, {240, 90}, kGrey, offCaption,
                  std::move(offClick));
    off->setActive(false);
}

GameObject& MenuKit::settingsRow(Engine& e, GameObject& card, const std::string& caption, float y) {
    // The caption doubles as the node's name. At 110 high and a pitch of 134, neighbouring rows
    // are 24 units apart.
    GameObject& row = UiKit::node(e, caption, card, {0.5f, 0}, {0, y}, {820, 110});
    UiKit::rounded(row, vec4(1.0f, 1.0f, 1.0f, 0.06f), 30.0f);
    text(e, row, {0, 0.5f}, {200, 0}, {340, 80}, caption, 46.0f, kSoft).align = UiText::Align::Left;
    return row;
}

} // namespace pb
