// NameEntry: the main menu's name dialogue: OK takes taps only while the typed name has something
// left once cleaned; OK puts the name in the header and the welcome line, stores it and offers
// LET'S GO; CANCEL (or Esc, unless the privacy notice is in front) closes it without a change.
// Owned by MainMenuManager, which forwards the dialogue's handlers and its frames to it.
#pragma once

#include <string>

namespace pb {

class MainMenuManager;

class NameEntry {
  public:
    explicit NameEntry(MainMenuManager& menu) : menu_(menu) {}

    void validateInput();
    void enter();
    // The field goes back to the name entered last (or empty) and nothing is stored.
    void cancel();
    // Esc closes the dialogue as CANCEL does.
    void onFrame();
    // Hides the button shown after the name entry and takes the player into the garage.
    void letsGo();

  private:
    MainMenuManager& menu_;
    std::string entered_; // the name entered last in this scene; empty until one is
};

} // namespace pb
