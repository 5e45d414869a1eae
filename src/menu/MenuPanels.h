// MenuPanels: the main menu's views and panels: entering and leaving the garage view (the
// garage entry paces its interstitial), Play to level selection with the colours on show, the
// settings and quit panels with their ads, quitting, the three links and accepting the privacy
// notice. Owned by MainMenuManager, which forwards those buttons to it.
#pragma once

namespace pb {

class MainMenuManager;

class MenuPanels {
  public:
    explicit MenuPanels(MainMenuManager& menu) : menu_(menu) {}

    void enterGarage();
    void leaveGarage();
    void play();
    void openSettings();
    void closeSettings();
    void openExit();
    void closeExit();
    void quit();
    // The link buttons open the game's store page, the maker's page or the privacy policy.
    void openLink(const char* url);
    void acceptPrivacyPolicy();

  private:
    // The click of the link buttons and the privacy accept, through the surviving sound service.
    void playServiceClick();

    MainMenuManager& menu_;
};

} // namespace pb
