// LinkToast: a short notice near the bottom of the screen for the buttons that open a link (the
// menu's rate, more-games and policy buttons, a house ad's "Learn more"). A link opens outside
// the game, often with nothing to see for a moment, and on a machine without a browser not at
// all; so the notice says "Opening the link..." while the host hands it on, or "Could not open
// the link" when the host reports it failed, and goes after about two real seconds. The app adds
// one to every scene with create(); open() opens a link through the host services and tells the
// scene's notice, and works without one (tests, tools).
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace pb {

class GameObject;
class UiImage;
class UiText;

class LinkToast : public Component {
  public:
    static constexpr const char* kOpening = "Opening the link...";
    static constexpr const char* kFailed = "Could not open the link";
    static constexpr float kShowSeconds = 2.0f; // real seconds on screen
    // Above the house ads, whose "Learn more" it answers, and under the save notice.
    static constexpr int kSortOrder = 9000;

    // Builds the notice's canvas in the current scene; it stays hidden until a link is opened.
    static LinkToast& create(Engine& engine);
    // Opens `url` through the host and shows how that went on the scene's notice, if it has one.
    // Returns whether the host took the link.
    static bool open(Engine& engine, const std::string& url);

    // Shows the notice for a link the host took (`opened`) or could not open.
    void report(bool opened);
    bool showing() const;
    // The text on the notice (empty while hidden).
    std::string message() const;

    void onLateFrame() override;

  private:
    GameObject* card_ = nullptr;
    UiImage* back_ = nullptr;
    UiText* text_ = nullptr;
    float left_ = 0.0f; // real seconds the notice stays
};

} // namespace pb
