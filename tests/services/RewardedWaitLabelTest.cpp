// A greyed-out watch button says why: a countdown to the next video when the ad service can tell
// it, "Come back later" when it cannot; its caption is back once it takes taps again.
#include "services/RewardedWaitLabel.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "services/AdsManager.h"
#include "services/RewardedButton.h"
#include "support/EngineFixture.h"
#include "support/FakeAdService.h"

namespace pb::test {
namespace {

TEST(RewardedWaitLabelReason, CountsDownInMinutesAndSecondsRoundedUpElseComeBackLater) {
    const std::pair<float, const char*> cases[] = {
        {42.0f, "Next video in 0:42"},
        {41.2f, "Next video in 0:42"}, // never shows less than is
                                       // left
        {0.3f, "Next video in 0:01"},  // not 0:00 while the button is still grey
        {75.0f, "Next video in 1:15"},
        {600.0f, "Next video in 10:00"},
        {0.0f, "Come back later"},
        {-1.0f, "Come back later"}, // the service cannot tell
        {1e9f, "Come back later"},  // no sensible countdown
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(RewardedWaitLabel::reason(seconds), text) << seconds;
}

class RewardedWaitLabelTest : public EngineFixture {
  protected:
    FakeAdService ads;
    UiButton* button = nullptr;
    GameObject* caption = nullptr;
    UiText* reason = nullptr;

    void SetUp() override {
        AdsManager::instance.reset();
        build([&] {
            auto& manager = engine.createObject("ads").addComponent<AdsManager>();
            manager.service = &ads;
            GameObject& b = engine.createObject("WatchButton");
            button = &b.addComponent<UiButton>();
            caption = &engine.createObject("Caption", &b);
            reason = &engine.createObject("Reason", &b).addComponent<UiText>("");
            auto& wait = b.addComponent<RewardedWaitLabel>();
            wait.button = button;
            wait.ready = caption;
            wait.reasonText = reason;
            engine.createObject("rewarded").addComponent<RewardedButton>().buttons = {button};
        });
    }
};

TEST_F(RewardedWaitLabelTest, GreyedButtonShowsTheReasonAndItsCaptionComesBack) {
    struct Step {
        const char* what;
        bool available;
        float secondsToReady;
        const char* reason; // nullptr: the caption shows
    };
    const Step steps[] = {
        {"a video is ready", true, -1.0f, nullptr},
        {"the video was watched, the next one loading", false, 9.5f, "Next video in 0:10"},
        {"the load counts down", false, 3.0f, "Next video in 0:03"},
        {"the load failed and no retry is timed", false, -1.0f, "Come back later"},
        {"the next video is ready", true, -1.0f, nullptr},
    };
    for (const Step& s : steps) {
        ads.rewardedAvailable = s.available;
        ads.secondsToReady = s.secondsToReady;
        frames(2); // the buttons follow availability, then the label follows the button
        EXPECT_EQ(button->interactable, s.available) << s.what;
        EXPECT_EQ(caption->activeSelf(), s.reason == nullptr) << s.what;
        EXPECT_EQ(reason->gameObject().activeSelf(), s.reason != nullptr) << s.what;
        if (s.reason) {
            EXPECT_EQ(reason->text, s.reason) << s.what;
        }
    }
}

} // namespace
} // namespace pb::test
