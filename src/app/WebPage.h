// WebPage: what the browser build tells the page that hosts it, once per frame and cheaply: the
// number of frames rendered so far and of the game's frames run, the screen on show (the
// scene's name, or "ad" while a full-screen ad covers it) when that changes, and, after the
// first frame is presented, that the page may take its loading card down; and, when the page
// asks, the tap targets on screen. Off the browser it does nothing. Used by main().
#pragma once

#include <string>

namespace pb {

class App;

class WebPage {
  public:
    // After each frame the App ran and presented.
    void framePresented(const App& app);

  private:
    int frames_ = 0;
    std::string screen_;
};

} // namespace pb
