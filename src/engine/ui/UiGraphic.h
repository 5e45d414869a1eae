// UiGraphic: base of the UI objects that draw something (images, texts). A graphic that is a
// raycast target takes pointer hits. Derived classes only; never added on its own.
#pragma once

#include "engine/core/Component.h"

#include <glm/vec4.hpp>

namespace pb {

class UiGraphic : public Component {
  public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;

  protected:
    UiGraphic() = default;
};

} // namespace pb
