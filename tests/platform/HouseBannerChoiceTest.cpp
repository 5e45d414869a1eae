// The banner's line follows what the player has not unlocked yet: the open mode offers first,
// then the general creatives in turn; and the service shows that line from the profile.
#include "platform/ads/HouseBannerChoice.h"
#include "platform/ads/HouseAdService.h"
#include "support/EngineFixture.h"

#include <string>

namespace pb::test {
namespace {

using Offer = HouseAdCreative::Offer;

HouseAdCreative creative(const char* title, Offer offer) {
    HouseAdCreative c;
    c.title = title;
    c.offer = offer;
    return c;
}

// A list with both mode offers, the free-driving one first, between two general creatives.
const std::vector<HouseAdCreative> kMixed{
    creative("rims", Offer::General), creative("free", Offer::FreeDriving),
    creative("night", Offer::NightLevels), creative("paints", Offer::General)};

struct BannerCase {
    const char* what;
    HouseBannerChoice::Taken taken;
    std::size_t turn;
    const char* expected;
};

TEST(HouseBannerChoice, OffersWhatThePlayerHasNotUnlockedElseTheGeneralLinesInTurn) {
    const BannerCase cases[] = {
        {"nothing unlocked: the first open offer in the list", {false, false}, 0, "free"},
        {"the turn does not rotate away from an open offer", {false, false}, 5, "free"},
        {"free driving unlocked, night still locked", {false, true}, 1, "night"},
        {"night unlocked, free driving still locked", {true, false}, 3, "free"},
        {"both unlocked, turn 0", {true, true}, 0, "rims"},
        {"both unlocked, turn 1", {true, true}, 1, "paints"},
        {"both unlocked, turn 2 wraps round the general lines", {true, true}, 2, "rims"},
    };
    for (const BannerCase& c : cases)
        EXPECT_EQ(kMixed[HouseBannerChoice::pick(kMixed, c.taken, c.turn)].title, c.expected)
            << c.what;
}

TEST(HouseBannerChoice, AListOfTakenOffersOnlyStillShowsOneInTurn) {
    const std::vector<HouseAdCreative> offers{creative("night", Offer::NightLevels),
                                              creative("free", Offer::FreeDriving)};
    EXPECT_EQ(HouseBannerChoice::pick(offers, {true, true}, 0), 0u);
    EXPECT_EQ(HouseBannerChoice::pick(offers, {true, true}, 1), 1u);
}

class HouseBannerServiceTest : public EngineFixture {
  protected:
    // Loads a banner with the game's own creatives, the unlock flags as given in the profile.
    std::string bannerTitle(int night, int free) {
        prefs.setInt("NightUnlocked", night);
        prefs.setInt("FreeUnlocked", free);
        HouseAdSettings s;
        s.loadDelaySeconds = 0.1f;
        s.nightUnlockedKey = "NightUnlocked";
        s.freeDrivingUnlockedKey = "FreeUnlocked";
        HouseAdService ads(engine, s);
        ads.init("k", {AdUnit::Banner});
        ads.loadBanner(BannerSize::Standard, BannerPosition::Top);
        ads.pump(0.2f);
        EXPECT_TRUE(ads.bannerShowing());
        return ads.bannerCreative().title;
    }
};

TEST_F(HouseBannerServiceTest, TheGameBannerStopsOfferingModesThePlayerHasUnlocked) {
    const std::string nightLine = bannerTitle(0, 0);
    EXPECT_NE(nightLine.find("night"), std::string::npos) << nightLine;
    const std::string freeLine = bannerTitle(1, 0);
    EXPECT_NE(freeLine.find("free driving"), std::string::npos) << freeLine;
    const std::string general = bannerTitle(1, 1);
    EXPECT_EQ(general.find("night"), std::string::npos) << general;
    EXPECT_EQ(general.find("free driving"), std::string::npos) << general;
}

TEST_F(HouseBannerServiceTest, ABannerShownAgainDropsAnOfferUnlockedSinceItLoaded) {
    HouseAdSettings s;
    s.loadDelaySeconds = 0.1f;
    s.nightUnlockedKey = "NightUnlocked";
    HouseAdService ads(engine, s);
    ads.init("k", {AdUnit::Banner});
    ads.loadBanner(BannerSize::Standard, BannerPosition::Top);
    ads.pump(0.2f);
    ASSERT_EQ(ads.bannerCreative().offer, Offer::NightLevels);
    prefs.setInt("NightUnlocked", 1); // unlocked in level selection while the banner was hidden
    ads.hideBanner();
    ads.displayBanner();
    EXPECT_NE(ads.bannerCreative().offer, Offer::NightLevels) << ads.bannerCreative().title;
}

} // namespace
} // namespace pb::test
