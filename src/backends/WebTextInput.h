// WebTextInput: typing in the browser build. A phone's on-screen keyboard only opens for a text
// field of the page, so while a UI input field has focus the page focuses a hidden one of its
// own (web/index.html) and hands what is typed there to the game as SDL text and key events
// through the two functions it calls. Does nothing on the desktop. Used by SdlInput.
#pragma once

namespace pb {

class WebTextInput {
  public:
    // Asks the page to show (or put away) its keyboard field.
    static void setActive(bool on);
};

} // namespace pb

extern "C" {
// Called by the page: text typed into its keyboard field (UTF-8).
void parkbay_type_text(const char* text);
// Called by the page: 0 for Backspace, 1 for Return, pressed and released.
void parkbay_press_key(int which);
}
