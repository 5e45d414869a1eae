// LevelLayout: the named parts of one built level, kept on the level's root object. LevelBuilder
// adds it and fills it as it makes the level; the driving controller reads it for the spawn
// point and the direction arrow's targets, the bays' handlers and the passengers for the bays of
// a pick-and-drop level. A placeholder level (one this load does not play) has none.
#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace pb {

class LevelLayout : public Component {
  public:
    GameObject* spawn = nullptr; // where the car starts
    // The direction arrow's targets in visiting order: the checkpoint gates then the bay, or
    // the pick-up point then the drop point.
    std::vector<GameObject*> targets;
    GameObject* bay = nullptr;    // a parking level's bay
    GameObject* pickUp = nullptr; // a pick-and-drop level's bays
    GameObject* drop = nullptr;

    // Target `number` of the arrow, counted from 1 as GamePlayManager::i is; null past the end.
    GameObject* target(int number) const {
        return number >= 1 && number <= static_cast<int>(targets.size())
                   ? targets[static_cast<std::size_t>(number - 1)]
                   : nullptr;
    }
    bool pickAndDrop() const { return pickUp || drop; }
};

} // namespace pb
