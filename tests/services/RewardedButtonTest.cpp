// RewardedButton: the listed buttons follow the availability of rewarded videos.
#include "services/RewardedButton.h"
#include "engine/ui/UiButton.h"
#include "services/AdsManager.h"
#include "support/EngineFixture.h"
#include "support/FakeAdService.h"

namespace pb::test {
namespace {

// Puts a RewardedButton over three plain buttons, with an AdsManager that talks to the scripted
// `ads`. A test sets the availability and the buttons' flags, runs frames and reads the flags
// back.
class RewardedButtonTest : public EngineFixture {
  protected:
    FakeAdService ads;
    RewardedButton* rewarded = nullptr;
    UiButton* b[3] = {};

    void SetUp() override {
        // The instance is static and outlasts a test, so an earlier test's manager is dropped
        // before a new one is built.
        AdsManager::instance.reset();
        build([&] {
            auto& manager = engine.createObject("ads").addComponent<AdsManager>();
            // Set inside the build, so the service is in place before the onCreated hooks run.
            manager.service = &ads;
            for (auto*& button : b)
                button = &engine.createObject("button").addComponent<UiButton>();
            rewarded = &engine.createObject("rewarded").addComponent<RewardedButton>();
            rewarded->buttons = {b[0], b[1], b[2]};
        });
    }
    void set(bool b0, bool b1, bool b2) {
        b[0]->interactable = b0;
        b[1]->interactable = b1;
        b[2]->interactable = b2;
    }
    std::vector<bool> states() const {
        return {b[0]->interactable, b[1]->interactable, b[2]->interactable};
    }
};

TEST_F(RewardedButtonTest, ButtonsFollowAvailabilityLookingAtTheFirstOnly) {
    struct Case {
        bool available;
        std::vector<bool> before, after;
    };
    const Case cases[] = {
        {false, {true, false, true}, {false, false, false}},
        {false, {false, true, true}, {false, true, true}}, // first already off: nothing changes
        {true, {false, false, true}, {true, true, true}},
        {true, {true, true, true}, {true, true, true}},
    };
    for (const Case& c : cases) {
        // All cases share one scene, so both the availability and the three flags are overwritten
        // before the frame runs.
        ads.rewardedAvailable = c.available;
        set(c.before[0], c.before[1], c.before[2]);
        frames(1);
        EXPECT_EQ(states(), c.after) << "available " << c.available;
    }
}

TEST_F(RewardedButtonTest, EmptyListIsFine) {
    rewarded->buttons.clear();
    ads.rewardedAvailable = true;
    // With no first button to look at, the test passes if both frames simply run through.
    frames(2);
    SUCCEED();
}

} // namespace
} // namespace pb::test
