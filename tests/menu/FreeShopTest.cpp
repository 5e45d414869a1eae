// The free shop's watch buttons: each counts a video for its pack, shows the count and asks for
// a rewarded video, and the reward dispatch pays the pack into the menu once its count is
// reached.
#include "MenuFixture.h"

namespace pb::test {
namespace {

class FreeShop : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        ads.rewardedAvailable = true;
        ads.payOnShow = true; // every video asked for plays through and pays
        open();
    }
};

struct PackCase {
    int pack;
    void (*watch)(M&);
    const char* key;
    int videos;
    int coins;
};
void PrintTo(const PackCase& c, std::ostream* os) {
    *os << "pack " << c.pack;
}

class Packs : public FreeShop, public ::testing::WithParamInterface<PackCase> {};

TEST_P(Packs, PaysOnceItsVideosAreWatched) {
    const PackCase& c = GetParam();
    prefs.setInt("TotalGold", 10);
    prefs.setInt(c.key, c.videos - 1); // one video to go
    const int clicksBefore = clicks();
    const int asksBefore = rewardedAsks();
    c.watch(*m);
    EXPECT_EQ(m->packRemainingText(c.pack)->text, std::to_string(c.videos));
    EXPECT_EQ(prefs.getInt(c.key), c.videos);
    EXPECT_EQ(rewardedAsks(), asksBefore + 1);
    EXPECT_EQ(clicks(), clicksBefore);

    frames(1); // the video plays through and pays
    EXPECT_EQ(prefs.getInt("TotalGold"), 10 + c.coins);
    EXPECT_EQ(m->totalGold->text, std::to_string(10 + c.coins));
    EXPECT_EQ(prefs.getInt(c.key), 0);
    EXPECT_EQ(m->packRemainingText(c.pack)->text, "0");
}

INSTANTIATE_TEST_SUITE_P(
    Shop, Packs,
    ::testing::Values(PackCase{1, [](M& x) { x.watchVideoForPack1(); }, "Pack1", 1, 500},
                      PackCase{2, [](M& x) { x.watchVideoForPack2(); }, "Pack2", 2, 1200},
                      PackCase{3, [](M& x) { x.watchVideoForPack3(); }, "Pack3", 4, 2500},
                      PackCase{4, [](M& x) { x.watchVideoForPack4(); }, "Pack4", 5, 3500},
                      PackCase{5, [](M& x) { x.watchVideoForPack5(); }, "Pack5", 20, 35000}));

TEST_F(FreeShop, PackTwoPaysOnlyOnItsSecondVideo) {
    m->watchVideoForPack2();
    frames(1);
    EXPECT_EQ(m->pack2Remaining->text, "1");
    EXPECT_EQ(prefs.getInt("TotalGold"), 0);
    m->watchVideoForPack2();
    frames(1);
    EXPECT_EQ(prefs.getInt("TotalGold"), 1200);
    EXPECT_EQ(m->pack2Remaining->text, "0");
    EXPECT_EQ(m->pack3Remaining->text, "0"); // the other counters are left alone
}

TEST_F(FreeShop, WatchWithoutAVideoStillCounts) {
    ads.rewardedAvailable = false;
    m->watchVideoForPack3();
    m->watchVideoForPack3();
    frames(1);
    EXPECT_EQ(prefs.getInt("Pack3"), 2);
    EXPECT_EQ(m->pack3Remaining->text, "2");
    EXPECT_FALSE(ads.called("showRewardedVideo"));
    EXPECT_EQ(prefs.getInt("TotalGold"), 0);
}

} // namespace
} // namespace pb::test
