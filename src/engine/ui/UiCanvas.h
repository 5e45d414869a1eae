// UiCanvas: the root of a tree of UI objects covering the whole screen. Canvases draw in
// ascending sortOrder (ties in creation order); within one, later children draw on top. Added by
// scene builders to the root UI object.
#pragma once

#include "engine/core/Component.h"

namespace pb {

class UiCanvas : public Component {
  public:
    int sortOrder = 0;
};

} // namespace pb
