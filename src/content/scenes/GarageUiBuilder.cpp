#include "content/scenes/GarageUiBuilder.h"

#include "content/models/CarMeshes.h"
#include "content/scenes/MenuKit.h"
#include "content/scenes/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/services/HtmlColor.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "menu/MainMenuManager.h"

namespace pb {
namespace {

using glm::vec2;
using glm::vec4;

constexpr auto node = &UiKit::node;
constexpr auto full = &UiKit::full;
constexpr auto rounded = &UiKit::rounded;

const vec2 kStatsCard{520, 560};
const vec2 kUpgradeCard{620, 900};
// Held upright the stats card and the customise panel sit under the car, as wide as the screen
// and low: the name, badge and CUSTOMISE on the left, the bars (or the swatches) beside them.
const vec2 kStatsCardUpright{1000, 330};
const vec2 kUpgradeCardUpright{1000, 680};
// The upright card's right-hand column, for the bars and the buy box, and its left-hand one.
constexpr float kRightColumn = 740.0f;
constexpr float kLeftColumn = 250.0f;
constexpr float kSwatch = 120.0f;
constexpr float kSwatchGap = 20.0f;
const vec4 kTrack{1, 1, 1, 0.12f};

// A small coloured badge with a caption (the owned / for-sale headers).
GameObject& badge(Engine& e, const std::string& name, GameObject& parent, vec4 color,
                  const std::string& caption) {
    GameObject& b = node(e, name, parent, {0.5f, 0}, {0, 140}, {260, 56});
    b.getComponent<UiRect>()->portraitAt({0, 0}, {kLeftColumn, 140}, {260, 56});
    rounded(b, color, 28.0f).raycastTarget = false;
    MenuKit::text(e, b, {0.5f, 0.5f}, {0, 0}, {240, 50}, caption, 32.0f);
    return b;
}

// One stat: its caption and value on a line, the bar under it. Returns the bar's filler.
UiImage& statRow(Engine& e, GameObject& card, const std::string& caption, int index, vec4 color,
                 UiText*& value) {
    const float k = static_cast<float>(index);
    GameObject& row = node(e, caption, card, {0.5f, 0}, {0, 215 + 85 * k}, {kStatsCard.x - 60, 90});
    row.getComponent<UiRect>()->portraitAt({0, 0}, {kRightColumn, 75 + 90 * k},
                                           {kStatsCard.x - 60, 90});
    MenuKit::text(e, row, {0, 0}, {110, 22}, {220, 44}, caption, 34.0f, MenuKit::kSoft).align =
        UiText::Align::Left;
    UiText& v = MenuKit::text(e, row, {1, 0}, {-100, 22}, {200, 44}, "0", 36.0f);
    v.align = UiText::Align::Right;
    value = &v;
    GameObject& track = node(e, "Track", row, {0.5f, 0}, {0, 68}, {kStatsCard.x - 60, 22});
    rounded(track, kTrack, 11.0f).raycastTarget = false;
    GameObject& fill = full(e, "Filler", track);
    UiImage& bar = rounded(fill, color, 11.0f);
    bar.fill = UiImage::Fill::Horizontal;
    bar.raycastTarget = false;
    return bar;
}

void buildStats(Engine& e, MainMenuManager& m, GameObject& canvas) {
    GameObject& card = node(e, "StatsPanel", canvas, {0, 0.5f}, {300, 50}, kStatsCard);
    // Upright: under the car, above the buy box and LET'S GO.
    card.getComponent<UiRect>()->portraitAt({0.5f, 1}, {0, -560}, kStatsCardUpright);
    rounded(card, MenuKit::kPanel, 40.0f);
    UiText& name = MenuKit::text(e, card, {0.5f, 0}, {0, 70}, {kStatsCard.x - 40, 80}, "", 60.0f,
                                 MenuKit::kGold);
    name.gameObject().getComponent<UiRect>()->portraitAt({0, 0}, {kLeftColumn, 60},
                                                         {kStatsCard.x - 40, 80});
    name.gameObject().name = "VehicleName";
    m.vehicleNameText = &name;
    m.purchasedHeader = &badge(e, "PurchasedHeader", card, MenuKit::kGreen, "OWNED");
    m.notPurchasedHeader = &badge(e, "NotPurchasedHeader", card, MenuKit::kOrange, "FOR SALE");
    m.notPurchasedHeader->setActive(false);
    m.engineFiller = &statRow(e, card, "ENGINE", 0, {0.95f, 0.35f, 0.25f, 1}, m.engineText);
    m.gripFiller = &statRow(e, card, "GRIP", 1, {0.3f, 0.8f, 0.45f, 1}, m.gripText);
    m.nitroFiller = &statRow(e, card, "NITRO", 2, {0.3f, 0.6f, 1.0f, 1}, m.nitroText);
    GameObject& customise =
        MenuKit::button(e, "CustomiseButton", card, {0.5f, 1}, {0, -50}, {360, 84}, MenuKit::kBlue,
                        "", [&m] { m.upgradePanelActive(); });
    customise.getComponent<UiRect>()->portraitAt({0, 0}, {kLeftColumn, 255}, {360, 84});
    MenuKit::icon(e, customise, {0, 0.5f}, {55, 0}, 48, "paint");
    MenuKit::text(e, customise, {0.5f, 0.5f}, {30, 0}, {280, 70}, "CUSTOMISE", 40.0f);
    m.statsPanel = &card;
}

// The price of the car for sale, with its buy button, under the car.
void buildBuyBox(Engine& e, MainMenuManager& m, GameObject& canvas) {
    GameObject& box = node(e, "BuyStats", canvas, {0.5f, 1}, {200, -280}, {620, 130});
    // Upright: in the middle, between the stats card and the bottom bar.
    box.getComponent<UiRect>()->portraitAt({0.5f, 1}, {0, -300}, {620, 130});
    rounded(box, MenuKit::kPanel, 50.0f);
    MenuKit::icon(e, box, {0, 0.5f}, {65, 0}, 70, "coin", MenuKit::kGold);
    UiText& price =
        MenuKit::text(e, box, {0, 0.5f}, {245, 0}, {250, 90}, "0", 64.0f, MenuKit::kGold);
    price.align = UiText::Align::Left;
    price.gameObject().name = "Price";
    m.carPriceText = &price;
    MenuKit::button(e, "BuyCarButton", box, {1, 0.5f}, {-125, 0}, {210, 100}, MenuKit::kGreen,
                    "BUY", [&m] { m.buyCarButtonClicked(); });
    box.setActive(false);
    m.buyStats = &box;

    GameObject& lock = node(e, "LockObject", canvas, {0.5f, 0.5f}, {200, -60}, {200, 200});
    lock.getComponent<UiRect>()->portraitAt({0.5f, 0.5f}, {0, -60}, {200, 200});
    lock.addComponent<UiImage>(vec4(0, 0, 0, 0.45f)).shape = UiImage::Shape::Circle;
    lock.getComponent<UiImage>()->raycastTarget = false;
    MenuKit::icon(e, lock, {0.5f, 0.5f}, {0, -5}, 120, "lock", MenuKit::kGold);
    // While a car for sale is shown the way out is closed: say how to open it.
    GameObject& hint = node(e, "Hint", lock, {0.5f, 1}, {0, 50}, {760, 60});
    rounded(hint, vec4(0, 0, 0, 0.55f), 30.0f).raycastTarget = false;
    MenuKit::text(e, hint, {0.5f, 0.5f}, {0, 0}, {740, 56}, "Buy it, or go back to a car you own",
                  32.0f);
    lock.setActive(false);
    m.lockObject = &lock;
}

// A tab of the upgrade panel, with the marker under it that shows it is the open one.
void tab(Engine& e, GameObject& card, float x, const std::string& sprite,
         const std::string& caption, GameObject*& marker, std::function<void()> onClick) {
    GameObject& b = MenuKit::button(e, caption + "Tab", card, {0.5f, 0}, {x, 170}, {250, 90},
                                    vec4(1, 1, 1, 0.08f), "", std::move(onClick));
    MenuKit::icon(e, b, {0, 0.5f}, {45, 0}, 46, sprite);
    MenuKit::text(e, b, {0.5f, 0.5f}, {25, 0}, {170, 70}, caption, 40.0f);
    GameObject& line = node(e, "Selected", b, {0.5f, 1}, {0, 8}, {200, 10});
    rounded(line, MenuKit::kGold, 5.0f).raycastTarget = false;
    line.setActive(false);
    marker = &line;
}

// A swatch's price tag along its foot: a coin and the figure, which the menu fills in and shows
// while the shown car does not own the item.
UpgradePanelSlots::PriceTag priceTag(Engine& e, GameObject& s) {
    // A little wider than the swatch, so four digits fit beside the coin at a size a phone held
    // sideways still shows readably; the gap between swatches keeps the tags apart.
    GameObject& tag = node(e, "Price", s, {0.5f, 1}, {0, -19}, {kSwatch + 8, 38});
    rounded(tag, vec4(0, 0, 0, 0.72f), 19.0f).raycastTarget = false;
    MenuKit::icon(e, tag, {0, 0.5f}, {17, 0}, 26, "coin", MenuKit::kGold);
    UiText& figure = MenuKit::text(e, tag, {0, 0.5f}, {80, 0}, {94, 38}, "", 32.0f, MenuKit::kGold);
    figure.align = UiText::Align::Left;
    figure.gameObject().name = "Figure";
    tag.setActive(false);
    return {&tag, &figure};
}

// A swatch: its own face is the button; its padlock (stored in `padlock`) sits in the top right
// corner and its price tag along its foot, and the pictures added after it stay clear of both.
GameObject& swatch(Engine& e, const std::string& name, GameObject& parent, vec2 at, vec4 face,
                   bool round, GameObject*& padlock, UpgradePanelSlots::PriceTag& price,
                   std::function<void()> onClick) {
    GameObject& s = node(e, name, parent, {0, 0}, at, {kSwatch, kSwatch});
    if (round)
        s.addComponent<UiImage>(face).shape = UiImage::Shape::Circle;
    else
        rounded(s, face, 28.0f);
    s.addComponent<UiButton>().onClick(std::move(onClick));
    GameObject& lock = node(e, "Padlock", s, {1, 0}, {-20, 20}, {46, 46});
    lock.addComponent<UiImage>(vec4(0, 0, 0, 0.75f)).shape = UiImage::Shape::Circle;
    lock.getComponent<UiImage>()->raycastTarget = false;
    MenuKit::icon(e, lock, {0.5f, 0.5f}, {0, 0}, 28, "lock", MenuKit::kGold);
    padlock = &lock;
    price = priceTag(e, s);
    return s;
}

vec2 swatchAt(int index, int columns) {
    const float gap = kSwatchGap;
    const int col = index % columns, row = index / columns;
    return vec2(col, row) * (kSwatch + gap) + kSwatch * 0.5f;
}

void buildRims(Engine& e, MainMenuManager& m, GameObject& card) {
    const float width = 3 * kSwatch + 2 * kSwatchGap;
    GameObject& panel = node(e, "RimsPanel", card, {0.5f, 0}, {0, 445}, {width, width});
    panel.getComponent<UiRect>()->portraitAt({0, 0}, {kLeftColumn, 450}, {width, width});
    m.swatches.rimPadlocks.assign(CarMeshes::kRimVariants, nullptr);
    m.swatches.rimPrices.assign(CarMeshes::kRimVariants, {});
    for (int r = 0; r < CarMeshes::kRimVariants; ++r) {
        const auto k = static_cast<std::size_t>(r);
        GameObject& s = swatch(e, "Rim" + std::to_string(r), panel, swatchAt(r, 3),
                               vec4(1, 1, 1, 0.1f), false, m.swatches.rimPadlocks[k],
                               m.swatches.rimPrices[k], [&m, r] { m.specificRimButtonClicked(r); });
        // Above the price tag, left of the padlock.
        MenuKit::icon(e, s, {0.5f, 0.5f}, {-8, -10}, 70, "wheel", CarMeshes::rimColor(r));
    }
    panel.setActive(false);
    m.rimsPanel = &panel;
}

vec4 colourOf(const std::string& code) {
    return parseHtmlColor(code).value_or(vec4(0.5f, 0.5f, 0.5f, 1));
}

void buildPaints(Engine& e, MainMenuManager& m, GameObject& card,
                 const std::vector<CarData>& cars) {
    const float width = 2 * kSwatch + kSwatchGap;
    GameObject& panel = node(e, "PaintsPanel", card, {0.5f, 0}, {0, 445}, {width, width});
    panel.getComponent<UiRect>()->portraitAt({0, 0}, {kLeftColumn, 450}, {width, width});
    for (std::size_t c = 0; c < cars.size(); ++c) {
        GameObject& group = full(e, cars[c].name, panel);
        UpgradePanelSlots::PaintGroup& slots = m.swatches.paintGroups.emplace_back();
        slots.group = &group;
        slots.padlocks.assign(cars[c].paints.size(), nullptr);
        slots.prices.assign(cars[c].paints.size(), {});
        for (std::size_t p = 0; p < cars[c].paints.size(); ++p) {
            const int paint = static_cast<int>(p);
            GameObject& s =
                swatch(e, "Paint" + std::to_string(p), group, swatchAt(paint, 2),
                       colourOf(cars[c].paints[p].color), true, slots.padlocks[p], slots.prices[p],
                       [&m, paint] { m.specificPaintButtonClicked(paint); });
            GameObject& candy = node(e, "Candy", s, {0.5f, 0.5f}, {0, -6}, {44, 44});
            candy.addComponent<UiImage>(colourOf(cars[c].paints[p].candyColor)).shape =
                UiImage::Shape::Circle;
            candy.getComponent<UiImage>()->raycastTarget = false;
        }
        group.setActive(false);
    }
    panel.setActive(false);
    m.paintsPanel = &panel;
}

// A rim's or a paint's price with its buy button, at the foot of the upgrade panel.
GameObject& itemBuyBox(Engine& e, const std::string& name, GameObject& card, UiText*& price,
                       std::function<void()> onBuy) {
    GameObject& box = node(e, name, card, {0.5f, 1}, {0, -190}, {kUpgradeCard.x - 60, 100});
    box.getComponent<UiRect>()->portraitAt({0, 0}, {kRightColumn, 360}, {460, 100});
    rounded(box, vec4(0.16f, 0.18f, 0.25f, 1), 40.0f); // covers the hint under it
    MenuKit::icon(e, box, {0, 0.5f}, {60, 0}, 60, "coin", MenuKit::kGold);
    UiText& t = MenuKit::text(e, box, {0, 0.5f}, {220, 0}, {220, 80}, "0", 56.0f, MenuKit::kGold);
    t.align = UiText::Align::Left;
    price = &t;
    MenuKit::button(e, "BuyButton", box, {1, 0.5f}, {-115, 0}, {200, 88}, MenuKit::kGreen, "BUY",
                    std::move(onBuy));
    box.setActive(false);
    return box;
}

void buildUpgradePanel(Engine& e, MainMenuManager& m, GameObject& canvas,
                       const std::vector<CarData>& cars) {
    GameObject& card = node(e, "UpgradePanel", canvas, {0, 0.5f}, {350, 80}, kUpgradeCard);
    // Upright: under the car, over the bottom bar it hides; the swatches left, the buy box and
    // DONE right of them.
    card.getComponent<UiRect>()->portraitAt({0.5f, 1}, {0, -380}, kUpgradeCardUpright);
    // Opaque: in the main view it covers the links under the name.
    rounded(card, glm::vec4(glm::vec3(MenuKit::kPanel), 1.0f), 40.0f);
    MenuKit::text(e, card, {0.5f, 0}, {0, 70}, {kUpgradeCard.x - 40, 80}, "CUSTOMISE", 56.0f);
    tab(e, card, -140, "wheel", "RIMS", m.rimsSelected, [&m] { m.rimsButtonClicked(); });
    tab(e, card, 140, "paint", "PAINT", m.paintsSelected, [&m] { m.paintsButtonClicked(); });
    // Where the buy boxes show; until a tab is picked it says what to do.
    MenuKit::text(e, card, {0.5f, 1}, {0, -190}, {kUpgradeCard.x - 60, 100},
                  "Pick RIMS or PAINT, then tap one to try it on", 30.0f, MenuKit::kSoft)
        .gameObject()
        .getComponent<UiRect>()
        ->portraitAt({0, 0}, {kRightColumn, 360}, {440, 100});
    buildRims(e, m, card);
    buildPaints(e, m, card, cars);
    m.buyRimStats =
        &itemBuyBox(e, "BuyRimStats", card, m.rimPriceText, [&m] { m.buyRimButtonClicked(); });
    m.buyPaintStats = &itemBuyBox(e, "BuyPaintStats", card, m.paintPriceText,
                                  [&m] { m.buyPaintButtonClicked(); });
    MenuKit::button(e, "DoneButton", card, {0.5f, 1}, {0, -75}, {300, 90}, MenuKit::kGreen, "DONE",
                    [&m] { m.upgradePanelDeactive(); })
        .getComponent<UiRect>()
        ->portraitAt({0, 0}, {kRightColumn, 540}, {300, 90});
    card.setActive(false);
    m.upgradePanel = &card;
}

} // namespace

void GarageUiBuilder::buildDialogues(Engine& e, MainMenuManager& m, GameObject& canvas) {
    GameObject& message = MenuKit::modal(e, "MessageDialouge", canvas, m.messageDialouge,
                                         {900, 460}, "BUY THE CAR FIRST", MenuKit::kGold);
    MenuKit::text(e, message, {0.5f, 0}, {0, 200}, {820, 60}, "Rims and paints go on cars you own.",
                  38.0f, MenuKit::kSoft);
    MenuKit::button(e, "OkButton", message, {0.5f, 0}, {0, 340}, {300, 100}, MenuKit::kGreen, "OK",
                    [&m] { m.crossButtonOfMessageDialougeOfBuyItemClicked(); });

    GameObject& coins = MenuKit::modal(e, "NotEnoughCoins", canvas, m.notEnoughCoins, {900, 480},
                                       "NOT ENOUGH COINS", MenuKit::kGold);
    MenuKit::text(e, coins, {0.5f, 0}, {0, 200}, {820, 60}, "Win levels or watch videos for more.",
                  38.0f, MenuKit::kSoft);
    MenuKit::button(e, "FreeCoinsButton", coins, {0.5f, 0}, {-190, 350}, {340, 100},
                    MenuKit::kOrange, "FREE COINS", [&m] {
                        m.crossButtonOfNotEnoughCoinsDialougeClicked();
                        m.freeShopActive();
                    });
    MenuKit::button(e, "CloseButton", coins, {0.5f, 0}, {190, 350}, {340, 100}, MenuKit::kGrey,
                    "CLOSE", [&m] { m.crossButtonOfNotEnoughCoinsDialougeClicked(); });
}

void GarageUiBuilder::buildArrows(Engine& e, MainMenuManager& m, GameObject& parent) {
    GameObject& arrows = full(e, "NextPreviousButtons", parent);
    m.previousButton = &MenuKit::iconButton(e, "PreviousButton", arrows, {0.5f, 0.5f}, {-200, 0},
                                            "left", [&m] { m.previousCarButtonClicked(); });
    m.nextButton = &MenuKit::iconButton(e, "NextButton", arrows, {1, 0.5f}, {-150, 0}, "right",
                                        [&m] { m.nextCarButtonClicked(); });
    // Upright the car stands in the middle: the arrows go to the screen's edges beside it.
    m.previousButton->getComponent<UiRect>()->portraitAt({0, 0.5f}, {95, 0}, {110, 110});
    m.nextButton->getComponent<UiRect>()->portraitAt({1, 0.5f}, {-95, 0}, {110, 110});
    for (GameObject* b : {m.previousButton, m.nextButton})
        b->transform().setLocalScale(glm::vec3(1.3f, 1.3f, 1.0f));
    arrows.setActive(false);
    m.nextPreviousButtons = &arrows;
}

void GarageUiBuilder::build(Engine& e, MainMenuManager& m, GameObject& canvas,
                            const std::vector<CarData>& cars) {
    buildBuyBox(e, m, canvas);
    buildStats(e, m, canvas);
    buildUpgradePanel(e, m, canvas, cars);
}

} // namespace pb
