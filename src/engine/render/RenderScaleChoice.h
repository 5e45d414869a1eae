// RenderScaleChoice: the player's render scale setting as the profile keeps it under
// "RenderScale": 0 automatic (also when absent or not one of the choices), else the scale in
// percent, 100, 75 or 50. Also parses the --render-scale flag and names the choice for the
// settings button. Used by the app's command line, the menu's settings and the frame host.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pb {

class RenderScaleChoice {
  public:
    static constexpr const char* kKey = "RenderScale";
    static constexpr int kAuto = 0;

    // The choice a stored value stands for: 100, 75, 50 as stored, anything else automatic.
    static int fromStored(int stored);
    // "auto", "1", "0.75", "0.5" (and the same numbers written otherwise, "1.0", "0.50") as a
    // choice; nothing for any other text.
    static std::optional<int> parseFlag(std::string_view text);
    // The next choice of the settings button: automatic, 100, 75, 50, automatic again.
    static int next(int choice);
    // The button's text: "AUTO", "100%", "75%", "50%".
    static std::string label(int choice);
    // The scale of a fixed choice (1, 0.75, 0.5); 1 for automatic.
    static float scaleOf(int choice);
};

} // namespace pb
