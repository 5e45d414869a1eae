// UiText: a line or block of text drawn with the bundled font. Added by scene builders.
#pragma once

#include "engine/ui/UiGraphic.h"

#include <string>

namespace pb {

class UiText : public UiGraphic {
  public:
    enum class Align { Left, Center, Right };

    UiText() { raycastTarget = false; }
    explicit UiText(std::string t, float size = 48.0f) : text(std::move(t)), fontSize(size) {
        raycastTarget = false;
    }

    std::string text;
    float fontSize = 48.0f; // canvas units
    Align align = Align::Center;
};

} // namespace pb
