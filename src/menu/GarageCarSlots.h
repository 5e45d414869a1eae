// GarageCarSlots: the parts of one garage car that the main menu changes, named: the body
// renderer that wears the paints and the rim sets (set r holds rim r of all four wheels).
// MainMenuSceneBuilder fills one per car from the model it puts on the turntable; MainMenuManager
// keeps them beside the models and checks them when its scene starts.
#pragma once

#include <vector>

namespace pb {

class GameObject;
class MeshRenderer;

struct GarageCarSlots {
    MeshRenderer* body = nullptr;     // its material has "_Color" and "_CandyColor"
    std::vector<GameObject*> rimSets; // index = rim
};

} // namespace pb
