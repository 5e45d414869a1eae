// LevelButtonSlots: the parts of one level button of a level grid that the level selection
// changes, named: the button that takes the tap, its shine and the padlock over it while the
// level is not reached. LevelSelectionSceneBuilder fills one per level of each grid;
// LevelSelectionManager locks and unlocks them.
#pragma once

namespace pb {

class GameObject;
class ShineEffect;
class UiButton;

struct LevelButtonSlots {
    UiButton* button = nullptr;
    ShineEffect* shine = nullptr;
    GameObject* padlock = nullptr;
};

} // namespace pb
