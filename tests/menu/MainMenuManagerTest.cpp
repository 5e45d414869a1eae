// The menu controller's coin display and pack counters, as the reward dispatch and a fresh menu
// see them.
#include "menu/MainMenuManager.h"
#include "engine/ui/UiText.h"
#include "support/EngineFixture.h"
#include "support/WiredMainMenu.h"

namespace pb::test {
namespace {

// A single menu with six texts of its own, the coins first and then packs 1 to 5. SetUp runs no
// frame, so a test can still fill the profile before the menu starts.
class MainMenuManagerTest : public EngineFixture {
  protected:
    MainMenuManager* menu = nullptr;
    UiText* texts[6] = {};
    void SetUp() override {
        MainMenuManager::instance.reset();
        build([&] {
            auto& o = engine.createObject("menu");
            menu = &o.addComponent<MainMenuManager>();
            // The loop variable is a reference to the pointer, so the array itself is filled. The
            // "?" is no expected value, which makes an untouched text fail.
            for (auto*& t : texts)
                t = &engine.createObject("text", &o).addComponent<UiText>("?");
            menu->totalGold = texts[0];
            menu->pack1Remaining = texts[1];
            menu->pack2Remaining = texts[2];
            menu->pack3Remaining = texts[3];
            menu->pack4Remaining = texts[4];
            menu->pack5Remaining = texts[5];
            wireMainMenu(engine, *menu, o);
        });
    }
};

// The profile is written before frames(1), because the menu reads it when it starts.
TEST_F(MainMenuManagerTest, StartShowsTheStoredCoinsAndPackCounters) {
    prefs.setInt("TotalGold", 1250);
    prefs.setInt("Pack2", 1);
    prefs.setInt("Pack5", 17);
    frames(1);
    EXPECT_EQ(texts[0]->text, "1250");
    const char* expected[] = {"0", "1", "0", "0", "17"};
    // texts[0] holds the coins, so pack p + 1 is found at texts[p + 1].
    for (int p = 0; p < 5; ++p)
        EXPECT_EQ(texts[p + 1]->text, expected[p]) << "pack " << p + 1;
    EXPECT_EQ(MainMenuManager::instance.get(), menu);
}

// No frame runs here, so addGold() itself has to bring the text up to date: 100 + 2500 = 2600.
TEST_F(MainMenuManagerTest, AddGoldAddsToTheProfileAndRefreshesTheText) {
    prefs.setInt("TotalGold", 100);
    menu->addGold(2500);
    EXPECT_EQ(prefs.getInt("TotalGold"), 2600);
    EXPECT_EQ(texts[0]->text, "2600");
}

} // namespace
} // namespace pb::test
