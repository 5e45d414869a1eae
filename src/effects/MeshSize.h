// MeshSize: holds a reference to its object's mesh renderer for tools that measure props; it has
// no behaviour of its own. Added by the scene builders, which set `meshFilter`.
#pragma once

#include "engine/core/Component.h"

namespace pb {

class MeshRenderer;

class MeshSize : public Component {
  public:
    MeshRenderer* meshFilter = nullptr;
};

} // namespace pb
