// The garage's cars: browsing with the arrows (stopping at the ends), the stats and bars of the
// shown car, the owned and not-owned looks with the choice of car they record, and buying a car
// with coins, fractional prices included.
#include "MenuFixture.h"

#include <gmock/gmock.h>

namespace pb::test {
namespace {

class GarageCars : public MenuFixture {
  protected:
    // The base SetUp has to run first: it registers the "MainMenu" scene that open() loads and
    // clears the singletons and run values an earlier test set.
    void SetUp() override {
        MenuFixture::SetUp();
        open();
    }
    // One flag decides every check, since the two looks are exact opposites. Both headers start
    // shown in the fixture's scene, so a menu that leaves them alone fails for either value.
    void expectOwnedLook(bool owned) const {
        EXPECT_EQ(shows(m->buyStats), !owned);
        EXPECT_EQ(shows(m->purchasedHeader), owned);
        EXPECT_EQ(shows(m->notPurchasedHeader), !owned);
        EXPECT_EQ(shows(m->playButton), owned);
        EXPECT_EQ(shows(m->lockObject), !owned);
        // The back button is judged by whether it takes taps, not by being visible: the scene
        // starts it hidden, and these tests don't go through the garage button.
        EXPECT_EQ(acceptsTaps(m->backButtonOfVehicleSelection), owned);
        EXPECT_EQ(m->playButton->getComponent<ShineEffect>()->enabled(), owned);
    }
};

TEST_F(GarageCars, ArrowsBrowseTheCarsAndStopAtTheEnds) {
    struct Step {
        void (*arrow)(M&);
        int car;
        bool previousShown;
        bool nextShown;
    };
    // The walk is 0, 1, 2, 2, 1, 0, 0, so each end gets one extra press that must change nothing
    // on show. The lambdas capture nothing, which lets them convert to the plain function pointer
    // in Step.
    const Step steps[] = {
        {[](M& x) { x.nextCarButtonClicked(); }, 1, true, true},
        {[](M& x) { x.nextCarButtonClicked(); }, 2, true, false},
        {[](M& x) { x.nextCarButtonClicked(); }, 2, true,
         false}, // a press that still arrives at the end
        {[](M& x) { x.previousCarButtonClicked(); }, 1, true, true},
        {[](M& x) { x.previousCarButtonClicked(); }, 0, false, true},
        {[](M& x) { x.previousCarButtonClicked(); }, 0, false, true},
    };
    EXPECT_FALSE(shows(m->previousButton));
    EXPECT_TRUE(shows(m->nextButton));
    int expectedClicks = 0;
    for (const Step& s : steps) {
        s.arrow(*m);
        SCOPED_TRACE("car " + std::to_string(s.car));
        // The count goes up on every step, so a press at either end still has to click.
        EXPECT_EQ(clicks(), ++expectedClicks);
        EXPECT_EQ(m->carNo, s.car);
        EXPECT_EQ(GameConstants::CarNo, s.car);
        for (int c = 0; c < carCount; ++c)
            EXPECT_EQ(shows(model(c)), c == s.car);
        EXPECT_EQ(shows(m->previousButton), s.previousShown);
        EXPECT_EQ(shows(m->nextButton), s.nextShown);
        EXPECT_EQ(m->vehicleNameText->text, "Car " + std::to_string(s.car));
    }
}

// The expected fractions imply full bars at 1500 for the engine, 300 for grip and 100 for nitro:
// 750 / 1500 = 0.5, 150 / 300 = 0.5, 25 / 100 = 0.25.
TEST_F(GarageCars, StatsShowAsNumbersAndFillTheirBars) {
    showCar(0); // engine 750, grip 150, nitro 25, price 0
    EXPECT_EQ(m->engineText->text, "750");
    EXPECT_FLOAT_EQ(m->engineFiller->fillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(m->gripFiller->fillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(m->nitroFiller->fillAmount(), 0.25f);
    showCar(1); // grip 300, price 99.5
    EXPECT_EQ(m->carPriceText->text, "99.5");
    EXPECT_FLOAT_EQ(m->gripFiller->fillAmount(), 1.0f);
    // 2250 / 1500 would be 1.5; the bar stops at 1 while the number is printed in full.
    showCar(2); // engine 2250, above the full bar
    EXPECT_EQ(m->engineText->text, "2250");
    EXPECT_FLOAT_EQ(m->engineFiller->fillAmount(), 1.0f);
}

TEST_F(GarageCars, OnlyAnOwnedCarOnShowBecomesTheChosenOne) {
    expectOwnedLook(true);
    m->nextCarButtonClicked();
    expectOwnedLook(false);
    EXPECT_EQ(prefs.getInt("SelectedCarNo"), 0);
    // This writes the profile only. The menu picks it up when the next press shows car 2, so it
    // has to come before that press.
    ownCar(2);
    m->nextCarButtonClicked();
    expectOwnedLook(true);
    EXPECT_EQ(prefs.getInt("SelectedCarNo"), 2);
    // The way back passes car 1, still not owned, and ends on car 0, which replaces the stored 2.
    m->previousCarButtonClicked();
    m->previousCarButtonClicked();
    EXPECT_EQ(prefs.getInt("SelectedCarNo"), 0);
}

struct PurchaseCase {
    const char* name;
    float price;
    int coins;
    bool bought;
    int coinsAfter;
};
void PrintTo(const PurchaseCase& c, std::ostream* os) {
    *os << c.name;
}

// GarageCars already brings the test base class, so only the parameter interface is added.
class CarPurchase : public GarageCars, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(CarPurchase, PaysWhenTheCoinsCoverThePrice) {
    const PurchaseCase& c = GetParam();
    // The price is replaced before showCar(1), so the car is shown with the case's price and not
    // the fixture's 99.5.
    m->carPrice[1] = c.price;
    prefs.setInt("TotalGold", c.coins);
    // The coins went straight into the profile, so the text is refreshed here; a refused purchase
    // is still expected to show them at the end.
    m->updateCurrency();
    showCar(1);
    const int clicksBefore = clicks();
    std::vector<std::vector<std::string>> stores;
    // Hooked up after the setup writes, so `stores` gets one entry for each commit made by the
    // purchase alone. The hook refers to a local vector and is removed right after the press.
    prefs.onCommit = [&](const std::vector<std::string>& keys) { stores.push_back(keys); };
    m->buyCarButtonClicked();
    prefs.onCommit = nullptr;

    // The car, its price and its choice are stored together, so a kill never gives it free.
    ASSERT_EQ(stores.size(), c.bought ? 1u : 0u);
    if (c.bought) {
        EXPECT_THAT(stores[0],
                    ::testing::IsSupersetOf({"UnlockedCarNo1", "TotalGold", "SelectedCarNo"}));
    }
    EXPECT_EQ(clicks(), clicksBefore + 1);
    EXPECT_EQ(prefs.getInt("TotalGold"), c.coinsAfter);
    EXPECT_EQ(prefs.getInt("UnlockedCarNo1"), c.bought ? 1 : 0);
    EXPECT_EQ(prefs.getInt("SelectedCarNo"), c.bought ? 1 : 0);
    EXPECT_EQ(shows(m->notEnoughCoins), !c.bought);
    expectOwnedLook(c.bought);
    EXPECT_EQ(m->totalGold->text, std::to_string(c.coinsAfter));
}

// The price is compared with its fraction but paid without it: 99 coins don't cover 99.5, while
// 100 coins do and 99 are taken, leaving 1. A negative price is refused even though any balance
// exceeds it; paying it would raise 10 coins to 60.
INSTANTIATE_TEST_SUITE_P(
    Prices, CarPurchase,
    ::testing::Values(PurchaseCase{"ExactCoins", 1000.0f, 1000, true, 0},
                      PurchaseCase{"OneCoinShort", 1000.0f, 999, false, 999},
                      PurchaseCase{"FractionAboveTheCoins", 99.5f, 99, false, 99},
                      PurchaseCase{"FractionTruncatedWhenPaid", 99.5f, 100, true, 1},
                      PurchaseCase{"Free", 0.0f, 0, true, 0},
                      PurchaseCase{"NegativePriceNeverSells", -50.0f, 10, false, 10}),
    [](const auto& test) { return std::string(test.param.name); });

// The first press takes 1000 of the 5000 coins. The 4000 left would cover the price again, so only
// the ownership stops the second press from paying.
TEST_F(GarageCars, AnOwnedCarIsNotPaidForTwice) {
    prefs.setInt("TotalGold", 5000);
    showCar(2);
    m->buyCarButtonClicked();
    m->buyCarButtonClicked();
    EXPECT_EQ(prefs.getInt("TotalGold"), 4000);
    expectOwnedLook(true);
}

} // namespace
} // namespace pb::test
