// The menu's main view: entering and leaving the garage with its interstitial pacing, the panels
// and the ads they ask for, the settings buttons, the links, Play's hand-over to level selection,
// and the name entry with its cleaning of the typed name.
#include "MenuFixture.h"
#include "platform/LinkToast.h"

#include <functional>

namespace pb::test {
namespace {

// Each test starts in the menu's main view. A test that needs another car count or profile sets it
// and calls open() again, which replaces `m`.
class MenuPanels : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        open();
    }
    // Both views are checked at once: the main view's buttons must be gone and the garage's
    // present. Play is left out, because it also depends on whether the shown car is owned.
    bool inGarageView() const {
        return !shows(m->garageButton) && !shows(m->bottomButtons) &&
               shows(m->backButtonOfVehicleSelection) && shows(m->nextPreviousButtons);
    }
    // Walks the entries instead of asking for the key, so a name that was not stored is told apart
    // from an empty one.
    std::string storedName() const {
        for (const auto& [key, value] : prefs.entries())
            if (key == "UserName")
                return value;
        return "<absent>";
    }
};

// The count must outlive the menu object but not a reset of the run values. The entries ask 1, 0,
// 1; after a second open() the fourth still gives 0, where a count kept in the menu would start
// over and give 1. After resetRunValues() the next entry asks again.
TEST_F(MenuPanels, GarageEntriesAskForAnInterstitialEveryOtherTimeAcrossVisits) {
    std::vector<int> asks;
    // The lambda reaches `m` through the fixture at each call, so it follows the new menu after
    // every open(). It records the difference in asks, which keeps the entries apart from one
    // another.
    const auto enterAndLeave = [&] {
        const int before = interstitialAsks();
        m->onClickGarageButton();
        asks.push_back(interstitialAsks() - before);
        EXPECT_TRUE(inGarageView());
        // Play shows at once because the car on show, car 0, is owned.
        EXPECT_TRUE(shows(m->playButton));
        m->backButtonOfVehicleSelectionClicked();
        EXPECT_TRUE(shows(m->garageButton));
        EXPECT_TRUE(shows(m->bottomButtons));
        EXPECT_FALSE(shows(m->playButton));
        EXPECT_FALSE(shows(m->backButtonOfVehicleSelection));
        EXPECT_FALSE(shows(m->nextPreviousButtons));
    };
    enterAndLeave();
    enterAndLeave();
    enterAndLeave();
    open(); // back from the driving scene: the count goes on
    enterAndLeave();
    GameConstants::resetRunValues(); // a new run of the application starts over
    open();
    enterAndLeave();
    EXPECT_EQ(asks, (std::vector<int>{1, 0, 1, 0, 1}));
}

// This way into the garage counts as an entry too: it is the first of the run, so it asks for an
// interstitial.
TEST_F(MenuPanels, LetsGoLeavesTheNameEntryForTheGarage) {
    m->letsGoButtonClicked();
    EXPECT_FALSE(shows(m->letsGoButton));
    EXPECT_TRUE(inGarageView());
    EXPECT_EQ(interstitialAsks(), 1);
}

// The panel is named by a pointer to member, because the cases are made before any scene exists
// and each test builds its own objects.
struct PanelCase {
    const char* name;
    void (*handler)(M&);
    GameObject* M::*panel;
    bool shown;
    int interstitials;
    const char* bannerCall; // nullptr: the banner is left alone
};
void PrintTo(const PanelCase& c, std::ostream* os) {
    *os << c.name;
}

class Panels : public MenuPanels, public ::testing::WithParamInterface<PanelCase> {};

// The panel is first put into the opposite state, so a handler that does nothing fails.
TEST_P(Panels, HandlerClicksSwitchesThePanelAndAsksForItsAds) {
    const PanelCase& c = GetParam();
    (m->*c.panel)->setActive(!c.shown);
    const int clicksBefore = clicks();
    const int asksBefore = interstitialAsks();
    // Opening the menu may already have made ad calls; remembering the size lets the test look
    // only at those the handler adds.
    const std::size_t callsBefore = ads.calls.size();
    c.handler(*m);
    EXPECT_EQ(shows(m->*c.panel), c.shown);
    EXPECT_EQ(clicks(), clicksBefore + 1);
    EXPECT_EQ(interstitialAsks(), asksBefore + c.interstitials);
    const std::vector<std::string> calls(ads.calls.begin() + callsBefore, ads.calls.end());
    // All three banner calls are counted for every case, so an unwanted one fails as well. The
    // null check comes first, because a std::string can't be made from nullptr.
    for (const char* banner : {"loadBanner", "displayBanner", "hideBanner"}) {
        const bool expected = c.bannerCall && std::string(c.bannerCall) == banner;
        EXPECT_EQ(std::count(calls.begin(), calls.end(), banner), expected ? 1 : 0) << banner;
    }
}

// Each opening asks for one interstitial and no closing does; only the settings panel touches the
// banner, loading it on opening and hiding it on closing. The names become part of the test names,
// so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Main, Panels,
    ::testing::Values(
        PanelCase{"SettingsOpen", [](M& x) { x.SettingsPanelActive(); }, &M::settingsPanel, true, 1,
                  "loadBanner"},
        PanelCase{"SettingsClose", [](M& x) { x.SettingsPanelDeactive(); }, &M::settingsPanel,
                  false, 0, "hideBanner"},
        PanelCase{"ExitOpen", [](M& x) { x.ExitPanelActive(); }, &M::exitPanel, true, 1, nullptr},
        PanelCase{"ExitClose", [](M& x) { x.ExitPanelDeactive(); }, &M::exitPanel, false, 0,
                  nullptr},
        PanelCase{"FreeShopOpen", [](M& x) { x.freeShopActive(); }, &M::freeShopPanel, true, 1,
                  nullptr},
        PanelCase{"FreeShopClose", [](M& x) { x.freeShopDeactive(); }, &M::freeShopPanel, false, 0,
                  nullptr},
        PanelCase{"NotEnoughCoinsClose",
                  [](M& x) { x.crossButtonOfNotEnoughCoinsDialougeClicked(); }, &M::notEnoughCoins,
                  false, 0, nullptr},
        PanelCase{"BuyMessageClose", [](M& x) { x.crossButtonOfMessageDialougeOfBuyItemClicked(); },
                  &M::messageDialouge, false, 0, nullptr}),
    [](const auto& test) { return std::string(test.param.name); });

// A settings button stores the state it switches to and shows the button that switches back.
struct ToggleCase {
    const char* name;
    void (*handler)(M&);
    const char* key;
    int stored;
    // Lists, because the two control schemes move four buttons at once while the other settings
    // swap a single pair.
    std::vector<GameObject * SettingsToggles::*> shown;
    std::vector<GameObject * SettingsToggles::*> hidden;
};
void PrintTo(const ToggleCase& c, std::ostream* os) {
    *os << c.name;
}

class Toggles : public MenuPanels, public ::testing::WithParamInterface<ToggleCase> {};

// Unlike the panel handlers, these make no click sound. The interstitial count is compared with 0
// and not with an earlier value, so opening the menu must not ask for one either.
TEST_P(Toggles, StoresTheNewStateSilently) {
    const ToggleCase& c = GetParam();
    const int clicksBefore = clicks();
    c.handler(*m);
    EXPECT_EQ(prefs.getInt(c.key), c.stored);
    for (GameObject* SettingsToggles::*b : c.shown)
        EXPECT_TRUE(shows(m->toggles.*b));
    for (GameObject* SettingsToggles::*b : c.hidden)
        EXPECT_FALSE(shows(m->toggles.*b));
    EXPECT_EQ(clicks(), clicksBefore);
    EXPECT_EQ(interstitialAsks(), 0);
}

// The vibration, music, sound and quality cases store 2 from the On handler and 1 from the Off
// handler. ButtonControls differs: 1 for the steering wheel and 0 for the touch buttons.
INSTANTIATE_TEST_SUITE_P(
    Settings, Toggles,
    ::testing::Values(
        ToggleCase{"VibrateOn",
                   [](M& x) { x.VibrateOn(); },
                   "isVibrating",
                   2,
                   {&SettingsToggles::vibrateOffButton},
                   {&SettingsToggles::vibrateOnButton}},
        ToggleCase{"VibrateOff",
                   [](M& x) { x.VibrateOff(); },
                   "isVibrating",
                   1,
                   {&SettingsToggles::vibrateOnButton},
                   {&SettingsToggles::vibrateOffButton}},
        ToggleCase{"MusicOn",
                   [](M& x) { x.musicOn(); },
                   "isMusicOn",
                   2,
                   {&SettingsToggles::musicOffButton},
                   {&SettingsToggles::musicOnButton}},
        ToggleCase{"MusicOff",
                   [](M& x) { x.musicOff(); },
                   "isMusicOn",
                   1,
                   {&SettingsToggles::musicOnButton},
                   {&SettingsToggles::musicOffButton}},
        ToggleCase{"SoundOn",
                   [](M& x) { x.soundOn(); },
                   "isSoundOn",
                   2,
                   {&SettingsToggles::soundOffButton},
                   {&SettingsToggles::soundOnButton}},
        ToggleCase{"SoundOff",
                   [](M& x) { x.soundOff(); },
                   "isSoundOn",
                   1,
                   {&SettingsToggles::soundOnButton},
                   {&SettingsToggles::soundOffButton}},
        ToggleCase{"LowQualityOn",
                   [](M& x) { x.lowQualityOnButtonClicked(); },
                   "QualityLow",
                   2,
                   {&SettingsToggles::lowQualityOffButton},
                   {&SettingsToggles::lowQualityOnButton}},
        ToggleCase{"LowQualityOff",
                   [](M& x) { x.lowQualityOffButtonClicked(); },
                   "QualityLow",
                   1,
                   {&SettingsToggles::lowQualityOnButton},
                   {&SettingsToggles::lowQualityOffButton}},
        ToggleCase{
            "SteeringWheel",
            [](M& x) { x.steeringControllerButtonClicked(); },
            "ButtonControls",
            1,
            {&SettingsToggles::steerControlsButton, &SettingsToggles::buttonsControlsButtonOff},
            {&SettingsToggles::buttonsControlsButton, &SettingsToggles::steerControlsButtonOff}},
        ToggleCase{
            "TouchButtons",
            [](M& x) { x.buttonsControllerButtonClicked(); },
            "ButtonControls",
            0,
            {&SettingsToggles::buttonsControlsButton, &SettingsToggles::steerControlsButtonOff},
            {&SettingsToggles::steerControlsButton, &SettingsToggles::buttonsControlsButtonOff}}),
    [](const auto& test) { return std::string(test.param.name); });

// musicOn() and soundOn() silence the sounds, and musicOff() and soundOff() bring them back,
// matching the buttons they leave on show. The indices follow the order in which the fixture adds
// its sounds: 0 OverallGameSound, 1 GamePlay, 3 UpgradeSound, 4 StarsSound.
TEST_F(MenuPanels, SoundButtonsSwitchTheGroupsAndQualityMovesTheEffect) {
    const auto volume = [&](std::size_t i) { return audio->sounds[i].source->volume; };
    m->musicOn();
    m->soundOn();
    EXPECT_FLOAT_EQ(volume(0), 0.0f);
    EXPECT_FLOAT_EQ(volume(3), 0.0f);
    m->musicOff();
    m->soundOff();
    EXPECT_FLOAT_EQ(volume(1), 0.5f);
    EXPECT_FLOAT_EQ(volume(4), 1.0f);

    // The scene is built with the camera on layer 5, so neither 8 nor 0 is the value it was given
    // there.
    m->lowQualityOnButtonClicked();
    EXPECT_EQ(camera->layer, 8);
    m->lowQualityOffButtonClicked();
    EXPECT_EQ(camera->layer, 0);
}

// The fake services record addresses and quits instead of acting on them, so the test can go on
// after QuitApplication(). The list is compared in order, one address for each press.
TEST_F(MenuPanels, LinksOpenTheirAddressesWithAClickAndQuitQuits) {
    m->rateUs();
    m->moreAppsButtonClicked();
    m->privacyPolicyButtonClicked();
    EXPECT_EQ(services.urls,
              (std::vector<std::string>{GameConstants::rateUs, GameConstants::moreApps,
                                        GameConstants::privacyPolicy}));
    EXPECT_EQ(clicks(), 3);
    m->QuitApplication();
    EXPECT_EQ(services.quits, 1);
    EXPECT_EQ(clicks(), 4);
}

// The failure comes first and the success second, so the later message also has to replace the
// earlier one. A frame runs after each press before the toast is read.
TEST_F(MenuPanels, ALinkThatCannotOpenSaysSoOnScreen) {
    LinkToast* toast = nullptr;
    build([&] { toast = &LinkToast::create(engine); });
    services.urlsOpen = false;
    m->privacyPolicyButtonClicked();
    frames(1);
    EXPECT_EQ(toast->message(), LinkToast::kFailed);
    services.urlsOpen = true;
    m->rateUs();
    frames(1);
    EXPECT_EQ(toast->message(), LinkToast::kOpening);
}

TEST_F(MenuPanels, PlayHandsTheShownPaintToLevelSelection) {
    // Car 0 wears its recorded paint 0, so that is what Play hands over.
    m->OnClickPlayButton();
    // The two codes differ, "#000010" for the body and "#100000" for the candy colour, so handing
    // them over the wrong way round would fail.
    EXPECT_EQ(GameConstants::colorCodeSelected, colour(bodyCode(0, 0)));
    EXPECT_EQ(GameConstants::candyColorCodeSelected, colour(candyCode(0, 0)));
    EXPECT_EQ(clicks(), 1);
    // The colours are checked before this frame, and the scene change after it.
    frames(1);
    EXPECT_EQ(engine.scenes().activeScene(), "LevelSelection");
}

// The fixture fills colour lists only for cars below kColourCars, so car 10 has none and the
// menu's own color1 and color2 are handed over.
TEST_F(MenuPanels, PlayOnACarWithoutColourListsHandsTheEditorColours) {
    // SetUp has already opened a menu with three cars. The count and the profile are changed
    // before the second open(), which builds eleven cars and starts on the stored one.
    carCount = 11;
    prefs.setInt("SelectedCarNo", 10);
    ownCar(10);
    open();
    m->OnClickPlayButton();
    EXPECT_EQ(GameConstants::colorCodeSelected, kEditorColor1);
    EXPECT_EQ(GameConstants::candyColorCodeSelected, kEditorColor2);
}

struct NameCase {
    const char* name;
    // A std::string and not a C string, because one case holds a zero byte in the middle.
    std::string typed;
    std::string cleaned;
};
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.name;
}

// cleanName() is called on the class, without a menu object, so these cases need no engine or
// scene.
class NameCleaning : public ::testing::TestWithParam<NameCase> {};

// The limit is 24 characters, counted as Unicode code points after the unwanted ones are dropped.
// Neither bytes nor UTF-16 units would fit the cases: 24 two-byte letters take 48 bytes, and 22
// letters with 2 emoji are 24 code points but 26 UTF-16 units.
TEST_P(NameCleaning, KeepsPrintableTextUpToTheLimitInWholeCharacters) {
    EXPECT_EQ(MainMenuManager::cleanName(GetParam().typed), GetParam().cleaned);
}

// Written as bytes, so the test text doesn't depend on the encoding the source is read in.
const std::string kE = "\xC3\xA9";           // é, two bytes
const std::string kCar = "\xF0\x9F\x9A\x97"; // an emoji car, four bytes
// Thirty letters, a to z and then a to d; the first 24 end at x, so a cut in the wrong place shows
// in the text.
const std::string kRepeat = [] {
    std::string s;
    for (int i = 0; i < 30; ++i)
        s += static_cast<char>('a' + i % 26);
    return s;
}();
std::string times(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// The tab before the 30 letters is removed before counting, so 24 letters remain and not 23. A
// broken sequence goes as a whole: three of the emoji's four bytes leave nothing behind. C0 AF is
// an overlong form and ED A0 80 a surrogate, both invalid in UTF-8. Some literals are split
// because a hex escape would otherwise take in the following letter, and the zero byte is added
// separately because it would end a literal.
INSTANTIATE_TEST_SUITE_P(
    Names, NameCleaning,
    ::testing::Values(NameCase{"Plain", "Ann", "Ann"}, NameCase{"SingleSpace", " ", " "},
                      NameCase{"Empty", "", ""},
                      NameCase{"ControlCharacters", std::string("A\tB\nC\rD\x7F") + '\0' + "E",
                               "ABCDE"},
                      NameCase{"C1Control",
                               "Jo\xC2\x85"
                               "e",
                               "Joe"},
                      NameCase{"CutAtTheLimit", kRepeat, kRepeat.substr(0, 24)},
                      NameCase{"ControlsDoNotCount", "\t" + kRepeat, kRepeat.substr(0, 24)},
                      NameCase{"TwoByteCharacters", times(kE, 30), times(kE, 24)},
                      NameCase{"FourByteCharactersKeptWhole", times("ab", 11) + times(kCar, 3),
                               times("ab", 11) + times(kCar, 2)},
                      NameCase{"StrayBytesDropped",
                               "A\xFF"
                               "B\x80"
                               "C",
                               "ABC"},
                      NameCase{"CutOffSequenceDropped", "Zo" + kCar.substr(0, 3), "Zo"},
                      NameCase{"OverlongAndSurrogateDropped",
                               "a\xC0\xAF"
                               "b\xED\xA0\x80"
                               "c",
                               "abc"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(MenuPanels, EnterShowsStoresAndWelcomesTheCleanedName) {
    // The line break must be gone from the header, the greeting and the stored name alike.
    m->inputName->text = "Ann\n";
    m->enterButtonClicked();
    EXPECT_EQ(m->playerNameTextInHeader->text, "Ann");
    EXPECT_EQ(m->welcomeText->text, "Welcome Ann To The Game.");
    EXPECT_EQ(storedName(), "Ann");
    EXPECT_FALSE(shows(m->nameData));
    EXPECT_TRUE(shows(m->letsGoButton));
    EXPECT_EQ(clicks(), 1);

    // The name is written each time and never read back: the next visit shows the scene's text.
    m->inputName->text = "Bo";
    m->enterButtonClicked();
    EXPECT_EQ(storedName(), "Bo");
    open();
    EXPECT_EQ(m->playerNameTextInHeader->text, "scene text");
}

// The cleaned name decides, not the typed length: a tab and a line break are two characters but
// leave nothing, while a single space is kept. The cases run refused, accepted, accepted, refused,
// so the same button has to switch both ways.
TEST_F(MenuPanels, EnterAcceptsTapsOnlyWhileTheNameHasSomethingToKeep) {
    const std::pair<std::string, bool> cases[] = {
        {"", false}, {" ", true}, {"Ann", true}, {"\t\n", false}};
    for (const auto& [typed, accepted] : cases) {
        m->inputName->text = typed;
        m->validateInput();
        EXPECT_EQ(acceptsTaps(m->enterButton), accepted) << '"' << typed << '"';
    }
}

} // namespace
} // namespace pb::test
