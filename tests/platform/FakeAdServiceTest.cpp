// The tests' fake ad service keeps the real service's delivery rule (events only from pump(),
// and events queued while the listener runs wait for the next pump) and records calls in order.
#include "support/FakeAdService.h"

#include <gmock/gmock.h>

namespace pb::test {
namespace {

// The listener turns events into short strings, so both tests can compare a whole delivery
// sequence with one matcher. The first test checks the call log, then queues events by hand and
// pumps them out. The second sets payOnShow, so showRewardedVideo() queues the events itself. The
// fake pointer must be set before a pump delivers the closed event, because that handler queues
// another event through it.
struct Listener : AdListener {
    std::vector<std::string> got;
    FakeAdService* fake = nullptr;
    void BannerAdLoadFailedEvent(const AdError* e) override {
        got.push_back("bannerFailed:" + (e ? e->description : std::string("none")));
    }
    void RewardedVideoAvailabilityChangedEvent(bool a) override {
        got.push_back(a ? "available:1" : "available:0");
    }
    void RewardedVideoAdRewardedEvent(const AdPlacement& p) override {
        got.push_back("rewarded:" + p.name);
    }
    void RewardedVideoAdClosedEvent() override {
        got.push_back("closed");
        fake->queue(AdEvent::InterstitialAdClosed); // raised from inside a delivery
    }
    void InterstitialAdClosedEvent() override { got.push_back("interstitialClosed"); }
};

TEST(FakeAdServiceTest, RecordsCallsAndDeliversQueuedEventsOnlyFromPump) {
    FakeAdService fake;
    Listener listener;
    listener.fake = &fake;
    fake.setListener(&listener);

    fake.init("KEY", {AdUnit::Banner, AdUnit::Interstitial, AdUnit::RewardedVideo});
    fake.loadBanner(BannerSize::Standard, BannerPosition::Top);
    // Readiness is a plain field the test sets. Both queries are recorded as calls too, so they
    // appear in the list below.
    fake.interstitialReady = true;
    EXPECT_TRUE(fake.isInterstitialReady());
    EXPECT_FALSE(fake.isRewardedVideoAvailable());
    fake.onApplicationPause(true);
    EXPECT_THAT(fake.calls, ::testing::ElementsAre("init:KEY:banner,interstitial,rewarded",
                                                   "loadBanner", "isInterstitialReady",
                                                   "isRewardedVideoAvailable", "pause:1"));

    fake.queueError(AdEvent::BannerAdLoadFailed, {1, "no fill"});
    // Queued without an error, so the listener gets a null pointer and records "none".
    fake.queue(AdEvent::BannerAdLoadFailed);
    fake.queueAvailability(false);
    fake.queueRewarded({"P", "Coins", 1});
    fake.queue(AdEvent::RewardedVideoAdClosed);
    EXPECT_TRUE(listener.got.empty());
    fake.pump(0.0f);
    EXPECT_THAT(listener.got, ::testing::ElementsAre("bannerFailed:no fill", "bannerFailed:none",
                                                     "available:0", "rewarded:P", "closed"));
    // The exact match above shows that the event queued by the closed handler was held back; this
    // second pump delivers it.
    fake.pump(0.0f);
    EXPECT_EQ(listener.got.back(), "interstitialClosed");
}

TEST(FakeAdServiceTest, PayOnShowPlaysAWholeVideoOnlyWhenOneIsAvailable) {
    FakeAdService fake;
    Listener listener;
    listener.fake = &fake;
    fake.setListener(&listener);
    fake.payOnShow = true;
    fake.showRewardedVideo();
    fake.pump(0.0f);
    EXPECT_TRUE(listener.got.empty());
    fake.rewardedAvailable = true;
    fake.showRewardedVideo();
    fake.pump(0.0f);
    EXPECT_THAT(listener.got, ::testing::ElementsAre("rewarded:DefaultRewardedVideo", "closed"));
    // The refused show is recorded as well, so the count is 2 although only one video played.
    EXPECT_EQ(fake.count("showRewardedVideo"), 2);
}

} // namespace
} // namespace pb::test
