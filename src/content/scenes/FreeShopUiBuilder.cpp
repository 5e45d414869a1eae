#include "content/scenes/FreeShopUiBuilder.h"

#include "content/scenes/MenuKit.h"
#include "content/scenes/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScrollView.h"
#include "engine/ui/UiScrollbar.h"
#include "engine/ui/UiText.h"
#include "menu/MainMenuManager.h"
#include "menu/SwipeMenuFreeShop.h"
#include "services/AdsManager.h"
#include "services/RewardedButton.h"
#include "services/RewardedWaitLabel.h"

#include <array>

namespace pb {
namespace {

using glm::vec2;
using glm::vec4;

const vec2 kCard{420, 500};
constexpr float kCardGap = 60.0f;

// The card faces, from the smallest pack to the biggest.
const std::array<vec4, 5> kFaces{{{0.2f, 0.55f, 0.85f, 1},
                                  {0.2f, 0.62f, 0.42f, 1},
                                  {0.55f, 0.35f, 0.85f, 1},
                                  {0.9f, 0.45f, 0.15f, 1},
                                  {0.78f, 0.2f, 0.36f, 1}}};
const std::array<const char*, 5> kNames{{"HANDFUL", "POUCH", "BAG", "CHEST", "VAULT"}};

std::string grouped(int n) {
    std::string s = std::to_string(n);
    for (int i = static_cast<int>(s.size()) - 3; i > 0; i -= 3)
        s.insert(static_cast<std::size_t>(i), ",");
    return s;
}

// One pack card: name, coins, the count watched so far out of the videos needed, and the
// watch button. Returns the watch button.
UiButton& packCard(Engine& e, MainMenuManager& m, GameObject& list, int pack, float x) {
    const AdsManager::Pack& p = AdsManager::kPacks[pack - 1];
    GameObject& card =
        UiKit::node(e, "Pack" + std::to_string(pack), list, {0.5f, 0.5f}, {x, 0}, kCard);
    UiKit::rounded(card, kFaces[pack - 1], 44.0f).raycastTarget = false;
    MenuKit::text(e, card, {0.5f, 0}, {0, 55}, {kCard.x - 40, 60}, kNames[pack - 1], 44.0f);
    GameObject& coin = UiKit::node(e, "Coin", card, {0.5f, 0}, {0, 165}, {150, 150});
    UiKit::rounded(coin, vec4(1, 1, 1, 0.18f), 75.0f).raycastTarget = false;
    MenuKit::icon(e, coin, {0.5f, 0.5f}, {0, 0}, 105, "coin", MenuKit::kGold);
    MenuKit::text(e, card, {0.5f, 0}, {0, 285}, {kCard.x - 40, 80}, grouped(p.coins), 66.0f,
                  MenuKit::kGold);

    GameObject& count = UiKit::node(e, "Watched", card, {0.5f, 0}, {0, 355}, {kCard.x - 40, 50});
    MenuKit::icon(e, count, {0.5f, 0.5f}, {-120, 0}, 40, "play");
    UiText& done = MenuKit::text(e, count, {0.5f, 0.5f}, {-35, 0}, {100, 50}, "0", 40.0f);
    done.align = UiText::Align::Right;
    MenuKit::text(e, count, {0.5f, 0.5f}, {75, 0}, {110, 50}, "/ " + std::to_string(p.threshold),
                  40.0f)
        .align = UiText::Align::Left;
    switch (pack) {
    case 1:
        m.pack1Remaining = &done;
        break;
    case 2:
        m.pack2Remaining = &done;
        break;
    case 3:
        m.pack3Remaining = &done;
        break;
    case 4:
        m.pack4Remaining = &done;
        break;
    default:
        m.pack5Remaining = &done;
        break;
    }

    auto watch = [&m, pack] {
        switch (pack) {
        case 1:
            return m.watchVideoForPack1();
        case 2:
            return m.watchVideoForPack2();
        case 3:
            return m.watchVideoForPack3();
        case 4:
            return m.watchVideoForPack4();
        default:
            return m.watchVideoForPack5();
        }
    };
    GameObject& button = MenuKit::button(e, "WatchButton", card, {0.5f, 1}, {0, -60}, {320, 96},
                                         MenuKit::kGreen, "", watch);
    // The caption, and in its place while the button is greyed out the reason why.
    GameObject& caption = UiKit::full(e, "Caption", button);
    MenuKit::icon(e, caption, {0, 0.5f}, {60, 0}, 50, "play");
    MenuKit::text(e, caption, {0.5f, 0.5f}, {30, 0}, {220, 90}, "WATCH", 44.0f);
    UiText& reason = MenuKit::text(e, button, {0.5f, 0.5f}, {0, 0}, {300, 90}, "", 32.0f);
    reason.gameObject().setActive(false);
    auto& wait = button.addComponent<RewardedWaitLabel>();
    wait.button = button.getComponent<UiButton>();
    wait.ready = &caption;
    wait.reasonText = &reason;
    return *wait.button;
}

} // namespace

void FreeShopUiBuilder::build(Engine& e, MainMenuManager& m, GameObject& canvas) {
    GameObject& page = MenuKit::page(e, "FreeShopPanel", canvas, "FREE COINS", nullptr);
    page.addComponent<UiImage>(vec4(0.02f, 0.04f, 0.09f, 0.97f));
    MenuKit::iconButton(e, "CloseButton", page, {1, 0}, {-95, 80}, "close",
                        [&m] { m.freeShopDeactive(); });
    // Upright the line breaks in two, under the title.
    MenuKit::text(e, page, {0.5f, 0}, {0, 250}, {1400, 50},
                  "Watch videos to fill a pack. A full pack pays its coins.", 36.0f, MenuKit::kSoft)
        .gameObject()
        .getComponent<UiRect>()
        ->portraitAt({0.5f, 0}, {0, MenuKit::kUprightTitleY + 110}, {960, 90});

    // The viewport keeps room for half a card either side, so the first and last cards can
    // come to the middle.
    const float width = 5 * kCard.x + 4 * kCardGap;
    // A shelf behind the list, so the cards slide inside a frame on a screen wider than it.
    GameObject& shelf = UiKit::node(e, "Shelf", page, {0.5f, 0.5f}, {0, 90}, {1840, 660});
    shelf.getComponent<UiRect>()->portraitAt({0.5f, 0.5f}, {0, 90}, {1040, 660});
    UiKit::rounded(shelf, vec4(1, 1, 1, 0.05f), 48.0f).raycastTarget = false;
    GameObject& viewport = UiKit::node(e, "Viewport", page, {0.5f, 0.5f}, {0, 90}, {1800, 640});
    viewport.getComponent<UiRect>()->portraitAt({0.5f, 0.5f}, {0, 90}, {1000, 640});
    // Drags anywhere on the list (the cards let them through) scroll it.
    viewport.addComponent<UiImage>(vec4(0.0f));
    // The list is the viewport's width wider than the cards, whatever that width is; it starts
    // with its left edge on the viewport's.
    GameObject& list = UiKit::node(e, "Packs", viewport, {0, 0.5f}, {0, 0}, {0, 600});
    auto& listRect = *list.getComponent<UiRect>();
    listRect.anchorMax = {1.0f, 0.5f};
    listRect.sizeDelta = {width - kCard.x, 600};
    listRect.anchoredPosition = {(width - kCard.x) * 0.5f, 0};
    std::vector<UiButton*> watchButtons;
    for (int pack = 1; pack <= 5; ++pack) {
        const float x =
            (kCard.x - width) * 0.5f + static_cast<float>(pack - 1) * (kCard.x + kCardGap);
        watchButtons.push_back(&packCard(e, m, list, pack, x));
    }
    auto& scroll = viewport.addComponent<UiScrollView>();
    scroll.content = &list;
    GameObject& bar = UiKit::node(e, "Scrollbar", page, {0.5f, 1}, {0, -90}, {900, 36});
    UiKit::rounded(bar, vec4(1, 1, 1, 0.15f), 18.0f);
    auto& scrollbar = bar.addComponent<UiScrollbar>();
    scrollbar.size = 0.2f;
    scroll.scrollbar = &scrollbar;
    list.addComponent<SwipeMenuFreeShop>().scrollbar = &bar;
    page.addComponent<RewardedButton>().buttons = watchButtons;
    page.setActive(false);
    m.freeShopPanel = &page;
}

} // namespace pb
