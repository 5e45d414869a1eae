// The upgrade panel: opening it, its two tabs with the re-test of the last previewed item (which
// records no choice), and its closing, which puts the recorded rim and paint back on the car (owned
// or not).
#include "MenuFixture.h"

#include <gmock/gmock.h>

namespace pb::test {
namespace {

using ::testing::ElementsAre;

class UpgradePanel : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        open();
        ownCar(2);
        m->upgradePanelActive();
    }
    void expectClosed() const {
        EXPECT_TRUE(shows(m->statsPanel));
        EXPECT_FALSE(shows(m->upgradePanel));
        EXPECT_TRUE(shows(m->mainMenuBottomButtons));
        for (GameObject* o : {m->rimsSelected, m->paintsSelected, m->rimsPanel, m->paintsPanel,
                              m->buyRimStats, m->buyPaintStats})
            EXPECT_FALSE(shows(o));
    }
};

TEST_F(UpgradePanel, OpeningReplacesTheStatsAndSelectsNoTab) {
    EXPECT_FALSE(shows(m->statsPanel));
    EXPECT_TRUE(shows(m->upgradePanel));
    EXPECT_FALSE(shows(m->mainMenuBottomButtons));
    EXPECT_EQ(clicks(), 1);
    m->upgradePanelDeactive();
    m->upgradePanelActive();
    EXPECT_FALSE(shows(m->rimsPanel));
    EXPECT_FALSE(shows(m->paintsPanel));
}

TEST_F(UpgradePanel, TabsSwitchTheSwatchesAndShowOnlyTheShownCarsPaints) {
    showCar(2);
    m->paintsButtonClicked();
    EXPECT_TRUE(shows(m->paintsSelected));
    EXPECT_FALSE(shows(m->rimsSelected));
    EXPECT_TRUE(shows(m->paintsPanel));
    EXPECT_FALSE(shows(m->rimsPanel));
    EXPECT_FALSE(shows(m->buyRimStats));
    for (int c = 0; c < carCount; ++c)
        EXPECT_EQ(shows(m->paintsPanel->child(c)), c == 2) << c;
    EXPECT_FALSE(shows(paintPadlock(2, 0)));
    EXPECT_TRUE(shows(paintPadlock(2, 1)));

    m->rimsButtonClicked();
    EXPECT_TRUE(shows(m->rimsSelected));
    EXPECT_FALSE(shows(m->paintsSelected));
    EXPECT_TRUE(shows(m->rimsPanel));
    EXPECT_FALSE(shows(m->paintsPanel));
    EXPECT_FALSE(shows(m->buyPaintStats));
    EXPECT_FALSE(shows(rimPadlock(0)));
    EXPECT_TRUE(shows(rimPadlock(8)));
}

// Rim 5 previewed on car 0, then car 2 (which owns rim 5 but chose rim 0) shown: its rims tab
// re-tests rim 5 there (owned: the confirm sound, no buy box) but records no choice, so closing
// the panel puts car 2's own rim 0 back on the model.
TEST_F(UpgradePanel, TabRetestsTheLastPreviewOnTheShownCarWithoutChoosingIt) {
    setItem("UnlockedRimNo", 2, 5, 1);
    m->specificRimButtonClicked(5);
    EXPECT_EQ(item("SelectedRimNo", 0, 5), 0);
    showCar(2);
    EXPECT_EQ(shownRim(2), 0);
    const auto rimsBefore = choices("SelectedRimNo", 2, kRims);
    const int clicksBefore = clicks();
    m->rimsButtonClicked();
    EXPECT_EQ(clicks(), clicksBefore + 1);
    EXPECT_EQ(confirms(), 1);
    EXPECT_FALSE(shows(m->buyRimStats));
    EXPECT_EQ(choices("SelectedRimNo", 2, kRims), rimsBefore);
    EXPECT_EQ(shownRim(2), 0); // the tab leaves the model alone
    m->upgradePanelDeactive();
    EXPECT_EQ(shownRim(2), 0);
}

// A rim or paint bought and chosen in an earlier visit stays the car's choice when a tab is
// tapped at launch (nothing previewed yet, so the last preview is item 0) and after the panel
// closes; the next drive wears it.
struct TabCase {
    const char* name;
    const char* unlocked;
    const char* selected;
    int count;
    bool rims; // the RIMS tab, else the PAINT tab
};

void PrintTo(const TabCase& c, std::ostream* os) {
    *os << c.name;
}

class UpgradePanelTab : public UpgradePanel, public ::testing::WithParamInterface<TabCase> {};

TEST_P(UpgradePanelTab, NeverOverwritesTheChosenItemWithTheLastPreview) {
    const TabCase& c = GetParam();
    setItem(c.unlocked, 0, 2, 1);
    choose(c.selected, 0, c.count, 2);
    const auto before = choices(c.selected, 0, c.count);
    ASSERT_EQ(GameConstants::rimNo, 0);
    ASSERT_EQ(GameConstants::paintNo, 0);
    if (c.rims)
        m->rimsButtonClicked();
    else
        m->paintsButtonClicked();
    EXPECT_EQ(choices(c.selected, 0, c.count), before);
    m->upgradePanelDeactive();
    EXPECT_EQ(choices(c.selected, 0, c.count), before);
    EXPECT_EQ(item(c.selected, 0, 2), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Tabs, UpgradePanelTab,
    ::testing::Values(TabCase{"Rims", "UnlockedRimNo", "SelectedRimNo", kRims, true},
                      TabCase{"Paints", "UnlockedPaintNo", "SelectedPaintNo", kPaints, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(UpgradePanel, TabOnAnItemTheCarDoesNotOwnClicksTwiceAndShowsTheBuyBox) {
    m->specificPaintButtonClicked(3);
    const int clicksBefore = clicks();
    m->paintsButtonClicked();
    EXPECT_EQ(clicks(), clicksBefore + 2);
    EXPECT_TRUE(shows(m->buyPaintStats));
}

TEST_F(UpgradePanel, ClosingDropsPreviewsThatWereNotBought) {
    setItem("UnlockedRimNo", 0, 3, 1);
    choose("SelectedPaintNo", 0, kPaints, 0);
    m->specificRimButtonClicked(3); // owned: becomes the choice
    m->specificRimButtonClicked(6); // not owned: a preview
    m->specificPaintButtonClicked(2);
    ASSERT_EQ(shownRim(0), 6);
    ASSERT_EQ(body(0), colour(bodyCode(0, 2)));
    const auto rimsBefore = choices("SelectedRimNo", 0, kRims);
    const auto paintsBefore = choices("SelectedPaintNo", 0, kPaints);

    m->upgradePanelDeactive();
    expectClosed();
    EXPECT_EQ(shownRim(0), 3);
    EXPECT_EQ(body(0), colour(bodyCode(0, 0)));
    EXPECT_EQ(m->color1, colour(bodyCode(0, 0)));
    EXPECT_EQ(m->color2, colour(candyCode(0, 0)));
    EXPECT_EQ(GameConstants::paintNo, 0);
    EXPECT_EQ(choices("SelectedRimNo", 0, kRims), rimsBefore);
    EXPECT_EQ(choices("SelectedPaintNo", 0, kPaints), paintsBefore);
}

TEST_F(UpgradePanel, ClosingOnACarForSaleRecordsAndWearsPaintZero) {
    showCar(1);
    m->specificPaintButtonClicked(3);
    const int confirmsBefore = confirms();
    m->upgradePanelDeactive();
    expectClosed();
    EXPECT_THAT(choices("SelectedPaintNo", 1, kPaints), ElementsAre(1, 2, 2, 2));
    EXPECT_EQ(body(1), colour(bodyCode(1, 0)));
    EXPECT_EQ(m->paintPriceText->text, "0");
    EXPECT_EQ(confirms(), confirmsBefore + kPaints); // re-tested once per paint
}

TEST_F(UpgradePanel, ClosingOnAnOwnedCarWithoutARecordedPaintWearsPaintZero) {
    showCar(2);
    for (int p = 0; p < kPaints; ++p)
        setItem("SelectedPaintNo", 2, p, 2);
    m->specificPaintButtonClicked(3);
    m->upgradePanelDeactive();
    EXPECT_EQ(body(2), colour(bodyCode(2, 0)));
    EXPECT_EQ(m->color1, colour(bodyCode(2, 0)));
    EXPECT_THAT(choices("SelectedPaintNo", 2, kPaints), ElementsAre(1, 2, 2, 2));
}

} // namespace
} // namespace pb::test
