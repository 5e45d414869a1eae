// TapTargets: the UI objects a player taps or drags (buttons, text fields, scrollbars, the
// on-screen pedals and steering wheel) and the areas that take those taps, in CSS pixels. The
// browser build hands them to its page so a test can check their size on a phone; the layout
// tests use the same rule.
#pragma once

#include "engine/ui/UiRect.h"

#include <string>
#include <vector>

namespace pb {

class Engine;
class GameObject;

class TapTargets {
  public:
    struct Target {
        std::string name; // "Parent/Name"
        Rect css;         // the area that takes taps, in CSS pixels from the window's top left
    };

    // Whether `object` itself reacts to a tap or a drag and takes pointer hits.
    static bool tappable(const GameObject& object);
    // The shown targets a tap can reach now (not under an open panel's backdrop), front last.
    static std::vector<Target> reachable(Engine& engine);
    // reachable() as JSON: [{"name":"...","x":0,"y":0,"w":0,"h":0}, ...]
    static std::string json(Engine& engine);
};

} // namespace pb
