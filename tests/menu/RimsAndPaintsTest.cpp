// Rims and paints, tried as the twins they are: previewing an item, the owned test that records
// the car's choice, the padlocks per car and buying with coins; then what only paints do (their
// colours, and the cars without colour lists) and the recorded look a car wears when shown.
#include "MenuFixture.h"

#include <gmock/gmock.h>

namespace pb::test {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;

// One row of the table that runs each Items test twice, once for rims and once for paints. It
// holds the profile key prefixes, the calls to make and where the results appear, so a test names
// no kind itself.
struct Kind {
    const char* name;
    const char* unlocked;
    const char* selected;
    int count;
    void (*pick)(M&, int);
    void (*buy)(M&);
    // Pointers to members, not to objects, because the table is built before a menu exists; each
    // use joins them to the current m.
    GameObject* M::*buyBox;
    UiText* M::*priceText;
    float price2; // the price of item 2, the same for every car
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in Kind's namespace; a
// failure then prints the name instead of raw bytes.
void PrintTo(const Kind& k, std::ostream* os) {
    *os << k.name;
}

// The lambdas capture nothing, which is what lets them convert to Kind's plain function pointers.
// price2 has to equal the figure "200" that the price tests expect for rim 2.
const Kind kRimKind{"Rims",
                    "UnlockedRimNo",
                    "SelectedRimNo",
                    kRims,
                    [](M& x, int i) { x.specificRimButtonClicked(i); },
                    [](M& x) { x.buyRimButtonClicked(); },
                    &M::buyRimStats,
                    &M::rimPriceText,
                    200.0f};
const Kind kPaintKind{"Paints",
                      "UnlockedPaintNo",
                      "SelectedPaintNo",
                      kPaints,
                      [](M& x, int i) { x.specificPaintButtonClicked(i); },
                      [](M& x) { x.buyPaintButtonClicked(); },
                      &M::buyPaintStats,
                      &M::paintPriceText,
                      300.0f};

// Each test starts with the menu open and car 1 owned and shown, while car 2 is neither and serves
// as the car that must stay unaffected.
class Items : public MenuFixture, public ::testing::WithParamInterface<Kind> {
  protected:
    const Kind& k = GetParam();
    // The base set-up has to run before open(), and the car is owned before it is shown, so
    // purchases for it are not refused.
    void SetUp() override {
        MenuFixture::SetUp();
        open();
        ownCar(1);
        showCar(1);
    }
    void pick(int i) { k.pick(*m, i); }
    void buy() { k.buy(*m); }
    GameObject* buyBox() const { return m->*k.buyBox; }
    std::vector<int> chosen(int car) const { return choices(k.selected, car, k.count); }
    // Rims have one row of padlocks that all cars share, so car is ignored for them; paints have a
    // row per car. The kind is told by its count, here and in the tests, which works only while
    // kRims (9) and kPaints (4) differ.
    GameObject* padlock(int car, int i) const {
        return k.count == kRims ? rimPadlock(i) : paintPadlock(car, i);
    }
    void refreshPadlocks() {
        if (k.count == kRims)
            m->checkForLockedImagesOfRims();
        else
            m->checkForLockedImagesOfPaints();
    }
    // The first run writes 1 for item 0 alone, and the unwritten keys read as 0. A recorded choice
    // looks different: it has 2 for the items not chosen.
    std::vector<int> defaultChoice() const {
        std::vector<int> out(static_cast<std::size_t>(k.count), 0);
        out[0] = 1;
        return out;
    }
};

TEST_P(Items, PickingAnItemTheCarDoesNotOwnShowsTheBuyBoxAndRecordsNothing) {
    const int clicksBefore = clicks();
    pick(2);
    EXPECT_EQ(clicks(), clicksBefore + 1);
    EXPECT_EQ(confirms(), 0);
    EXPECT_TRUE(shows(buyBox()));
    EXPECT_EQ((m->*k.priceText)->text, k.count == kRims ? "200" : "300");
    EXPECT_EQ(chosen(1), defaultChoice());
}

// Choosing rewrites the whole row: for paints {1, 0, 0, 0} becomes {2, 2, 1, 2}. The old choice
// must turn to 2, or the car would have two chosen items.
TEST_P(Items, PickingAnOwnedItemMakesItTheOnlyChoiceWithTheConfirmSound) {
    setItem(k.unlocked, 1, 2, 1);
    const int clicksBefore = clicks();
    pick(2);
    EXPECT_EQ(clicks(), clicksBefore);
    EXPECT_EQ(confirms(), 1);
    EXPECT_FALSE(shows(buyBox()));
    std::vector<int> expected(static_cast<std::size_t>(k.count), 2);
    expected[2] = 1;
    EXPECT_EQ(chosen(1), expected);
    EXPECT_EQ(chosen(2), defaultChoice()); // the other cars keep theirs
}

TEST_P(Items, PadlocksFollowTheShownCarsOwnership) {
    setItem(k.unlocked, 1, 2, 1);
    refreshPadlocks();
    for (int i = 0; i < k.count; ++i)
        EXPECT_EQ(shows(padlock(1, i)), i != 0 && i != 2) << i;
    // For rims, padlock(2, 2) is the very object just seen hidden for car 1, so it has to reappear
    // when car 2 is shown.
    showCar(2);
    refreshPadlocks();
    EXPECT_TRUE(shows(padlock(2, 2)));
    EXPECT_FALSE(shows(padlock(2, 0)));
}

TEST_P(Items, EveryItemTheShownCarLacksShowsItsPriceOnItsSwatch) {
    // Returns a copy of the entry, but its tag and figure are pointers, so the checks still see
    // the live objects.
    const auto tag = [&](int car, int i) {
        const auto& tags = k.count == kRims
                               ? m->swatches.rimPrices
                               : m->swatches.paintGroups[static_cast<std::size_t>(car)].prices;
        return tags[static_cast<std::size_t>(i)];
    };
    // Item 0 is owned from the first run, so its "0" is never compared. The last paint price keeps
    // its fraction on the swatch.
    const std::vector<std::string> figures =
        k.count == kRims
            ? std::vector<std::string>{"0", "100", "200", "300", "400", "500", "600", "700", "800"}
            : std::vector<std::string>{"0", "150", "300", "450.5"};
    setItem(k.unlocked, 1, 2, 1);
    refreshPadlocks();
    for (int i = 0; i < k.count; ++i) {
        const bool owned = i == 0 || i == 2;
        EXPECT_EQ(shows(tag(1, i).tag), !owned) << i;
        if (!owned) {
            EXPECT_EQ(tag(1, i).figure->text, figures[static_cast<std::size_t>(i)]) << i;
        }
    }
    // Another car that lacks item 2 shows its price; buying it puts the tag away.
    showCar(2);
    refreshPadlocks();
    EXPECT_TRUE(shows(tag(2, 2).tag));
    // Without the car itself the purchase would be refused with a message, however many coins
    // there are.
    ownCar(2);
    prefs.setInt("TotalGold", 10000);
    pick(2);
    buy();
    // No refresh is called here: the purchase itself has to update the tags.
    EXPECT_FALSE(shows(tag(2, 2).tag));
    EXPECT_TRUE(shows(tag(2, 1).tag));
}

// With two prices left, index 1 is the last that has one and index 2 lies past the end of the
// list.
TEST_P(Items, AnItemWithoutAPriceInTheListShowsNoTag) {
    (k.count == kRims ? m->rimPricesForCar1 : m->paintPricesForCar1).resize(2);
    refreshPadlocks();
    const auto& tags = k.count == kRims ? m->swatches.rimPrices : m->swatches.paintGroups[1].prices;
    EXPECT_TRUE(shows(tags[1].tag));
    EXPECT_FALSE(shows(tags[2].tag)) << "a tag with no figure";
    EXPECT_TRUE(shows(padlock(1, 2))) << "but still locked";
}

TEST_P(Items, BuyingWithExactCoinsOwnsAndChoosesTheItem) {
    prefs.setInt("TotalGold", static_cast<int>(k.price2));
    pick(2);
    buy();
    EXPECT_EQ(prefs.getInt("TotalGold"), 0);
    EXPECT_EQ(m->totalGold->text, "0");
    EXPECT_EQ(item(k.unlocked, 1, 2), 1);
    EXPECT_EQ(item(k.selected, 1, 2), 1);
    // The earlier pick made only the click sound, so this one confirm belongs to the purchase.
    EXPECT_EQ(confirms(), 1);
    EXPECT_FALSE(shows(buyBox()));
    EXPECT_FALSE(shows(padlock(1, 2)));
    // Bought for car 1 only.
    EXPECT_EQ(item(k.unlocked, 2, 2), 0);
    showCar(2);
    refreshPadlocks();
    EXPECT_TRUE(shows(padlock(2, 2)));
    // Buying it again takes nothing more.
    showCar(1);
    pick(2);
    buy();
    EXPECT_EQ(prefs.getInt("TotalGold"), 0);
}

// A purchase is one store: the item, its price and the car's new choice, or nothing.
TEST_P(Items, APurchaseStoresTheItemItsPriceAndTheChoiceTogether) {
    prefs.setInt("TotalGold", 1000);
    pick(2);
    std::vector<std::vector<std::string>> stores;
    // Set after the pick so that only the purchase's commits are collected. The lambda holds a
    // reference to the local stores, so it is removed before that goes out of scope.
    prefs.onCommit = [&](const std::vector<std::string>& keys) { stores.push_back(keys); };
    buy();
    prefs.onCommit = nullptr;
    ASSERT_EQ(stores.size(), 1u);
    // Keys end in the car number followed by the item number: "12" is the bought item, and "10" is
    // the former choice, item 0, whose value changes in the same commit.
    const std::string item2 = std::string("1") + "2"; // car 1, item 2
    EXPECT_THAT(stores[0],
                ::testing::IsSupersetOf({k.unlocked + item2, std::string("TotalGold"),
                                         k.selected + item2, k.selected + std::string("10")}));
}

TEST_P(Items, OneCoinShortShowsNotEnoughCoinsSilently) {
    prefs.setInt("TotalGold", static_cast<int>(k.price2) - 1);
    pick(2);
    const int soundsBefore = clicks() + confirms();
    buy();
    EXPECT_TRUE(shows(m->notEnoughCoins));
    EXPECT_EQ(clicks() + confirms(), soundsBefore);
    EXPECT_EQ(item(k.unlocked, 1, 2), 0);
    EXPECT_EQ(prefs.getInt("TotalGold"), static_cast<int>(k.price2) - 1);
    EXPECT_EQ(chosen(1), defaultChoice());
}

// Ownership of the car is decided before the coins are looked at, so only the message appears and
// the balance stays whole.
TEST_P(Items, BuyingForACarThatIsNotOwnedShowsTheMessageEvenWithCoinsEnough) {
    prefs.setInt("TotalGold", 100000);
    showCar(2);
    pick(2);
    const int clicksBefore = clicks();
    buy();
    EXPECT_TRUE(shows(m->messageDialouge));
    EXPECT_FALSE(shows(m->notEnoughCoins));
    EXPECT_EQ(clicks(), clicksBefore + 1);
    EXPECT_EQ(item(k.unlocked, 2, 2), 0);
    EXPECT_EQ(prefs.getInt("TotalGold"), 100000);
}

TEST_P(Items, FractionalPriceNeedsTheNextWholeCoinAndTakesTheWholePart) {
    // Paint 3 costs 450.5; rims get the same price for the test.
    m->rimPricesForCar1[3] = 450.5f;
    // 450 is below 450.5 and is refused; 451 is enough, and 450 is taken, leaving 1.
    prefs.setInt("TotalGold", 450);
    pick(3);
    buy();
    EXPECT_TRUE(shows(m->notEnoughCoins));
    EXPECT_EQ(item(k.unlocked, 1, 3), 0);
    prefs.setInt("TotalGold", 451);
    // No new pick is needed, since item 3 stays the previewed one after a refused purchase.
    buy();
    EXPECT_EQ(item(k.unlocked, 1, 3), 1);
    EXPECT_EQ(prefs.getInt("TotalGold"), 1);
}

// Tries the first index past the end and one below zero. The sound total is compared with 0, not a
// baseline, so set-up must stay silent too.
TEST_P(Items, AnIndexOutsideTheItemsChangesNothing) {
    const auto before = prefs.entries();
    pick(k.count);
    pick(-1);
    EXPECT_EQ(prefs.entries(), before);
    EXPECT_EQ(clicks() + confirms(), 0);
}

INSTANTIATE_TEST_SUITE_P(Twins, Items, ::testing::Values(kRimKind, kPaintKind),
                         [](const auto& test) { return std::string(test.param.name); });

class Looks : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        open();
    }
};

// Rim 6 is not owned on a fresh profile, yet the model and GameConstants::rimNo follow the
// preview.
TEST_F(Looks, RimPreviewShowsOneRimSetOnTheShownCar) {
    m->specificRimButtonClicked(6);
    EXPECT_EQ(shownRim(0), 6);
    EXPECT_EQ(GameConstants::rimNo, 6);
}

TEST_F(Looks, PaintPreviewPutsTheCarsOwnColoursOnItsBody) {
    ownCar(1);
    showCar(1);
    m->specificPaintButtonClicked(2);
    EXPECT_EQ(GameConstants::paintNo, 2);
    EXPECT_EQ(m->color1, colour(bodyCode(1, 2)));
    EXPECT_EQ(m->color2, colour(candyCode(1, 2)));
    EXPECT_EQ(body(1), m->color1);
    EXPECT_EQ(body(1, "_CandyColor"), m->color2);
    EXPECT_EQ(body(0), colour(bodyCode(0, 0))); // another car's material keeps its colours
}

// Car 10 needs a garage of 11, hence the second open(). With no colours to apply, color1 keeps its
// earlier value, while the price and the recorded choice still follow the pick.
TEST_F(Looks, PaintOnACarWithoutColourListsUpdatesPriceAndChoiceButNoColour) {
    carCount = 11;
    open();
    ownCar(10);
    setItem("UnlockedPaintNo", 10, 1, 1);
    showCar(10);
    const glm::vec4 before = m->color1;
    const int confirmsBefore = confirms();
    m->specificPaintButtonClicked(1);
    EXPECT_EQ(m->color1, before);
    EXPECT_EQ(body(10), kUnpainted);
    EXPECT_EQ(m->paintPriceText->text, "150");
    EXPECT_EQ(item("SelectedPaintNo", 10, 1), 1);
    EXPECT_EQ(confirms(), confirmsBefore + 1);
}

// Neither item is unlocked here: the look follows the recorded choice alone. Showing a car is not
// choosing, so no confirm sounds.
TEST_F(Looks, ShownCarWearsItsRecordedRimAndPaint) {
    ownCar(2);
    choose("SelectedRimNo", 2, kRims, 7);
    choose("SelectedPaintNo", 2, kPaints, 3);
    showCar(2);
    EXPECT_EQ(shownRim(2), 7);
    EXPECT_EQ(body(2), colour(bodyCode(2, 3)));
    EXPECT_EQ(m->color2, colour(candyCode(2, 3)));
    EXPECT_EQ(confirms(), 0);
}

// A car with no rim or paint recorded as chosen (every key 2, or none written) wears rim 0 and
// paint 0, so it is never shown without wheels; nothing is written for it.
TEST_F(Looks, CarWithNoRecordedChoiceWearsRimZeroAndPaintZero) {
    // No rim has index -1, so every rim key becomes 2. The paint keys below are set to 0 instead,
    // which covers the other way of having no choice.
    choose("SelectedRimNo", 1, kRims, -1);
    for (int p = 0; p < kPaints; ++p)
        prefs.setInt(ProfileKeys::itemKey("SelectedPaintNo", 1, p), 0);
    // Leaves paint 2 as the current colours, so the checks on car 1 fail if showing it merely
    // carries them over.
    m->specificPaintButtonClicked(2); // car 0 previews paint 2 first
    // Taken after the preview, so the final comparison covers showCar alone.
    const auto before = prefs.entries();
    showCar(1);
    EXPECT_EQ(shownRim(1), 0);
    EXPECT_EQ(body(1), colour(bodyCode(1, 0)));
    EXPECT_EQ(m->color1, colour(bodyCode(1, 0)));
    EXPECT_THAT(choices("SelectedRimNo", 1, kRims), Each(2));
    EXPECT_THAT(choices("SelectedPaintNo", 1, kPaints), ElementsAre(0, 0, 0, 0));
    EXPECT_EQ(prefs.entries(), before);
}

} // namespace
} // namespace pb::test
