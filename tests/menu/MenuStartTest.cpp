// The menu's creation and start: the first-run defaults of a fresh profile (every key and
// nothing more), the quality chosen by the device's memory, the stored settings re-applied on a
// later start, the car chosen last and the profiles the start has to cope with.
#include "MenuFixture.h"

#include <gmock/gmock.h>

#include <map>

namespace pb::test {
namespace {

using ::testing::ElementsAre;

class MenuStart : public MenuFixture {
  protected:
    std::map<std::string, std::string> profile() const {
        const auto entries = prefs.entries();
        return {entries.begin(), entries.end()};
    }
};

TEST_F(MenuStart, FreshProfileGetsExactlyTheFirstRunDefaults) {
    memoryMB = 2048;
    open();

    std::map<std::string, std::string> expected = {
        {"QualityLow", "1"}, {"SelectedCarNo", "0"}, {"UnlockedCarNo0", "1"}, {"isVibrating", "1"},
        {"isMusicOn", "1"},  {"isSoundOn", "1"},     {"TotalGold", "0"},
    };
    for (int c = 0; c < carCount; ++c)
        for (const char* prefix :
             {"UnlockedRimNo", "SelectedRimNo", "UnlockedPaintNo", "SelectedPaintNo"})
            expected[ProfileKeys::itemKey(prefix, c, 0)] = "1";
    // "ButtonControls", the level keys, "PrivacyPolicyAccept" and "UserName" stay absent.
    EXPECT_EQ(profile(), expected);

    EXPECT_EQ(GameConstants::totalCars, carCount);
    EXPECT_EQ(GameConstants::CarNo, 0);
    EXPECT_TRUE(shows(m->privacyPolicyPanel));
    EXPECT_FALSE(shows(m->buyRimStats));
    EXPECT_FALSE(shows(m->buyPaintStats));
    // The keys were absent when tested, so the toggle buttons keep the scene's look.
    for (GameObject* b :
         {m->toggles.vibrateOnButton, m->toggles.vibrateOffButton, m->toggles.musicOnButton,
          m->toggles.musicOffButton, m->toggles.soundOnButton, m->toggles.soundOffButton})
        EXPECT_TRUE(shows(b));
    // Touch buttons are the control scheme of a fresh profile.
    EXPECT_TRUE(shows(m->toggles.buttonsControlsButton));
    EXPECT_TRUE(shows(m->toggles.steerControlsButtonOff));
    EXPECT_FALSE(shows(m->toggles.steerControlsButton));
    EXPECT_FALSE(shows(m->toggles.buttonsControlsButtonOff));
    // The menu music takes over from the driving scene's.
    EXPECT_TRUE(audio->sounds[0].source->isPlaying()); // "OverallGameSound"
    EXPECT_FALSE(audio->sounds[1].source->isPlaying());
    EXPECT_EQ(clicks(), 0);
}

struct MemoryCase {
    int memoryMB;
    int quality;
};

class QualityByMemory : public MenuFixture, public ::testing::WithParamInterface<MemoryCase> {};

TEST_P(QualityByMemory, FirstCreationChoosesTheQualityAndStartAppliesIt) {
    memoryMB = GetParam().memoryMB;
    open();
    const bool low = GetParam().quality == 1;
    EXPECT_EQ(prefs.getInt("QualityLow"), GetParam().quality);
    EXPECT_EQ(camera->layer, low ? 0 : 8);
    EXPECT_EQ(shows(m->toggles.lowQualityOnButton), low);
    EXPECT_EQ(shows(m->toggles.lowQualityOffButton), !low);
    EXPECT_EQ(camera->getComponent<PostProcessEffect>()->applies(), !low);
}

INSTANTIATE_TEST_SUITE_P(Devices, QualityByMemory,
                         ::testing::Values(MemoryCase{2048, 1}, MemoryCase{3071, 1},
                                           MemoryCase{3072, 2}, MemoryCase{8192, 2}));

TEST_F(MenuStart, StoredQualityIsKeptWhateverTheMemory) {
    prefs.setInt("QualityLow", 1);
    memoryMB = 8192;
    open();
    EXPECT_EQ(prefs.getInt("QualityLow"), 1);
    EXPECT_EQ(camera->layer, 0);
}

// A stored setting and the buttons the start shows for it: "on" / "off" name which button of the
// pair is visible afterwards; neither means both keep the scene's look.
struct StoredSetting {
    const char* name;
    const char* key;
    int value;
    GameObject* SettingsToggles::*onButton;
    GameObject* SettingsToggles::*offButton;
    bool onShown;
    bool offShown;
};
void PrintTo(const StoredSetting& s, std::ostream* os) {
    *os << s.name;
}

class StoredSettings : public MenuFixture, public ::testing::WithParamInterface<StoredSetting> {};

TEST_P(StoredSettings, StartShowsTheStoredStateAndLeavesOtherValuesAlone) {
    const StoredSetting& s = GetParam();
    prefs.setInt(s.key, s.value);
    open();
    EXPECT_EQ(shows(m->toggles.*s.onButton), s.onShown);
    EXPECT_EQ(shows(m->toggles.*s.offButton), s.offShown);
    EXPECT_EQ(prefs.getInt(s.key), s.value);
}

INSTANTIATE_TEST_SUITE_P(
    Toggles, StoredSettings,
    ::testing::Values(
        StoredSetting{"VibrationOn", "isVibrating", 1, &SettingsToggles::vibrateOnButton,
                      &SettingsToggles::vibrateOffButton, true, false},
        StoredSetting{"VibrationOff", "isVibrating", 2, &SettingsToggles::vibrateOnButton,
                      &SettingsToggles::vibrateOffButton, false, true},
        StoredSetting{"VibrationOdd", "isVibrating", 3, &SettingsToggles::vibrateOnButton,
                      &SettingsToggles::vibrateOffButton, true, true},
        StoredSetting{"MusicOn", "isMusicOn", 1, &SettingsToggles::musicOnButton,
                      &SettingsToggles::musicOffButton, true, false},
        StoredSetting{"MusicOff", "isMusicOn", 2, &SettingsToggles::musicOnButton,
                      &SettingsToggles::musicOffButton, false, true},
        StoredSetting{"MusicOdd", "isMusicOn", 0, &SettingsToggles::musicOnButton,
                      &SettingsToggles::musicOffButton, true, true},
        StoredSetting{"SoundOn", "isSoundOn", 1, &SettingsToggles::soundOnButton,
                      &SettingsToggles::soundOffButton, true, false},
        StoredSetting{"SoundOff", "isSoundOn", 2, &SettingsToggles::soundOnButton,
                      &SettingsToggles::soundOffButton, false, true},
        StoredSetting{"SoundOdd", "isSoundOn", -1, &SettingsToggles::soundOnButton,
                      &SettingsToggles::soundOffButton, true, true},
        StoredSetting{"QualityOdd", "QualityLow", 7, &SettingsToggles::lowQualityOnButton,
                      &SettingsToggles::lowQualityOffButton, true, true},
        StoredSetting{"TouchButtons", "ButtonControls", 0, &SettingsToggles::buttonsControlsButton,
                      &SettingsToggles::buttonsControlsButtonOff, true, false},
        StoredSetting{"SteeringWheel", "ButtonControls", 1, &SettingsToggles::buttonsControlsButton,
                      &SettingsToggles::buttonsControlsButtonOff, false, true},
        StoredSetting{"ControlsOdd", "ButtonControls", 2, &SettingsToggles::buttonsControlsButton,
                      &SettingsToggles::buttonsControlsButtonOff, true, true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(MenuStart, StoredSoundSettingsSwitchTheSoundGroups) {
    prefs.setInt("isMusicOn", 2);
    prefs.setInt("isSoundOn", 1);
    open();
    const auto volume = [&](std::size_t i) { return audio->sounds[i].source->volume; };
    EXPECT_FLOAT_EQ(volume(0), 0.0f);
    EXPECT_FLOAT_EQ(volume(1), 0.0f);
    EXPECT_FLOAT_EQ(volume(2), 1.0f);

    // A setting of an odd value leaves the sound service as it was.
    prefs.setInt("isMusicOn", 5);
    open();
    EXPECT_FLOAT_EQ(volume(0), 0.0f);
}

TEST_F(MenuStart, SecondVisitShowsTheCarChosenLastAndWritesNoDefaultsAgain) {
    open();
    ownCar(2);
    setItem("UnlockedRimNo", 2, 4, 1);
    showCar(2);
    m->specificRimButtonClicked(4);
    EXPECT_EQ(prefs.getInt("SelectedCarNo"), 2);

    open();
    EXPECT_EQ(m->carNo, 2);
    EXPECT_EQ(GameConstants::CarNo, 2);
    EXPECT_TRUE(shows(model(2)));
    EXPECT_FALSE(shows(model(0)));
    EXPECT_EQ(shownRim(2), 4);
    EXPECT_THAT(choices("SelectedRimNo", 2, kRims), ElementsAre(2, 2, 2, 2, 1, 2, 2, 2, 2));
    // The settings stored by the first visit are applied on the second.
    EXPECT_TRUE(shows(m->toggles.vibrateOnButton));
    EXPECT_FALSE(shows(m->toggles.vibrateOffButton));
}

TEST_F(MenuStart, StoredCarThatIsNotInTheGarageFallsBackToCarZero) {
    open();
    prefs.setInt("SelectedCarNo", 7);
    open();
    EXPECT_EQ(m->carNo, 0);
    EXPECT_EQ(GameConstants::CarNo, 0);
    EXPECT_TRUE(shows(model(0)));
    EXPECT_EQ(prefs.getInt("SelectedCarNo"), 0);
    EXPECT_TRUE(services.loggedContaining("SelectedCarNo 7"));
}

// A car that joined the garage after the first run gets its rim 0 and paint 0 at the next start;
// the cars that had theirs keep their choices.
TEST_F(MenuStart, CarAddedAfterTheFirstRunGetsItsRimAndPaintDefaults) {
    carCount = 2;
    open();
    choose("SelectedRimNo", 0, kRims, 3);
    carCount = 3;
    open();
    for (const char* prefix :
         {"UnlockedRimNo", "SelectedRimNo", "UnlockedPaintNo", "SelectedPaintNo"})
        EXPECT_EQ(item(prefix, 2, 0), 1) << prefix;
    EXPECT_EQ(item("SelectedRimNo", 0, 0), 2);
    EXPECT_EQ(item("SelectedRimNo", 0, 3), 1);
}

TEST_F(MenuStart, StartRefreshesTheCoinsAndEveryPackCounter) {
    prefs.setInt("TotalGold", 321);
    prefs.setInt("Pack3", 2);
    open();
    EXPECT_EQ(m->totalGold->text, "321");
    EXPECT_EQ(m->pack1Remaining->text, "0");
    EXPECT_EQ(m->pack3Remaining->text, "2");
    EXPECT_FALSE(shows(m->lockObject));
}

TEST_F(MenuStart, AcceptedPrivacyNoticeIsNotShownAgain) {
    open();
    ASSERT_TRUE(shows(m->privacyPolicyPanel));
    m->acceptButtonOfPrivacyPolicyClicked();
    EXPECT_FALSE(shows(m->privacyPolicyPanel));
    EXPECT_EQ(prefs.getInt("PrivacyPolicyAccept"), 1);
    open();
    EXPECT_FALSE(shows(m->privacyPolicyPanel));
}

} // namespace
} // namespace pb::test
