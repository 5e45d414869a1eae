// MenuWidgets: the few widget changes every part of the main menu makes: show or hide an object,
// let a button take taps or not, set a text or a bar's fill, and pick an entry of a list of
// slots. The menu's scene fields they are given are checked when its scene starts, so they take
// them as they are. Used by MainMenuManager and the classes it hands its work to.
#pragma once

#include <string>
#include <vector>

namespace pb {

class GameObject;
class UiImage;
class UiText;

class MenuWidgets {
  public:
    static void show(GameObject* object, bool visible);
    // The UiButton on `object` accepts taps or not.
    static void setTaps(GameObject* object, bool accept);
    static void setText(UiText* text, const std::string& value);
    static void setFill(UiImage* bar, float fraction);
    // Entry `i` of a list of slots, or nullptr past its end.
    static GameObject* slotAt(const std::vector<GameObject*>& slots, int i);
};

} // namespace pb
