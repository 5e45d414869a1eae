// Who outlives whom between the ad service, the engine that owns it and the ad controller that
// listens to it: a controller that goes is taken off the service, and the engine destroys its
// service first at shutdown without the controller calling into it as it goes.
#include "engine/prefs/MemoryPreferenceStore.h"
#include "platform/ads/HouseAdService.h"
#include "services/AdsManager.h"
#include "support/EngineFixture.h"
#include "support/FakeAdService.h"
#include "support/RecordingHostServices.h"

namespace pb::test {
namespace {

class AdsLifetimeTest : public EngineFixture {
  protected:
    void SetUp() override { AdsManager::instance.reset(); }
    void TearDown() override { AdsManager::instance.reset(); }
};

TEST_F(AdsLifetimeTest, AListenerWhoseComponentWasDestroyedIsNotCalled) {
    FakeAdService ads;
    AdsManager* manager = nullptr;
    build([&] {
        manager = &engine.createObject("ads").addComponent<AdsManager>();
        manager->service = &ads;
    });
    frames(1);
    ASSERT_EQ(ads.listener, manager);
    engine.destroy(manager->gameObject());
    frames(1);
    EXPECT_EQ(ads.listener, nullptr);
    // Before, the service still held the freed manager here; the sanitizer build sees a call.
    ads.queue(AdEvent::BannerAdLoaded);
    ads.pump(0.1f);
    EXPECT_FALSE(services.logged("ads --> Callback: BannerAdLoadedEvent()"));
}

// An ad service that, like the house ads, resumes the game when it goes, and records what it
// sees then.
struct Shutdown {
    bool managerAliveWhenServiceWent = false;
    int callsWhileGoing = 0;
};

class ProbeAdService : public FakeAdService {
  public:
    ProbeAdService(Engine& engine, Shutdown& seen) : engine_(engine), seen_(seen) {}
    ~ProbeAdService() override {
        going_ = true;
        seen_.managerAliveWhenServiceWent = engine_.findByName("ads") != nullptr;
        engine_.setSuspended(false); // the controller hears the pause hook and must not call
    }
    void onApplicationPause(bool pausing) override {
        if (going_)
            ++seen_.callsWhileGoing;
        FakeAdService::onApplicationPause(pausing);
    }

  private:
    Engine& engine_;
    Shutdown& seen_;
    bool going_ = false;
};

TEST_F(AdsLifetimeTest, TheEngineDestroysItsServiceFirstAndNothingCallsItAsItGoes) {
    RecordingHostServices hostServices;
    MemoryPreferenceStore store;
    Shutdown seen;
    {
        Engine owner(hostServices, store);
        auto& ads = owner.setAds(std::make_unique<ProbeAdService>(owner, seen));
        owner.build([&] { owner.createObject("ads").addComponent<AdsManager>().service = &ads; });
        owner.run(1);
        ASSERT_NE(ads.listener, nullptr);
        owner.setSuspended(true); // as under a full-screen ad
    }
    EXPECT_TRUE(seen.managerAliveWhenServiceWent) << "the service goes before the objects";
    EXPECT_EQ(seen.callsWhileGoing, 0);
}

TEST_F(AdsLifetimeTest, AnEngineShutDownUnderAnOpenHouseInterstitialEndsCleanly) {
    RecordingHostServices hostServices;
    MemoryPreferenceStore store;
    auto owner = std::make_unique<Engine>(hostServices, store);
    HouseAdSettings settings;
    settings.loadDelaySeconds = 0.1f;
    auto& ads = owner->setAds(std::make_unique<HouseAdService>(*owner, settings));
    AdsManager* manager = nullptr;
    owner->build([&] {
        manager = &owner->createObject("ads").addComponent<AdsManager>();
        manager->service = &ads;
    });
    owner->run(30);
    manager->showInterstitialAd();
    ASSERT_TRUE(ads.interstitialShowing());
    ASSERT_TRUE(owner->suspended());
    owner.reset(); // the overlay's objects, the controller and the service all go here
    EXPECT_FALSE(AdsManager::instance);
}

} // namespace
} // namespace pb::test
