// UiInputField: a one-line text entry. A tap focuses it; typed text goes into `text` up to
// `characterLimit` characters (0 for none); Return or a tap elsewhere ends the edit and calls
// onEndEdit. Added by scene builders; UiSystem feeds it the typed text.
#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <string>

namespace pb {

class UiInputField : public Component {
  public:
    std::string text;
    std::string placeholder;
    std::size_t characterLimit = 0;
    std::function<void(const std::string&)> onValueChanged;
    std::function<void(const std::string&)> onEndEdit;

    bool focused() const { return focused_; }
    void focus();
    void endEdit();
    // Appends typed UTF-8 text, respecting the character limit (counted in code points).
    void type(const std::string& utf8);
    void backspace();

    bool onPointerDown(const PointerEvent& e) override;
    void onDisabled() override;

  private:
    bool focused_ = false;
};

} // namespace pb
