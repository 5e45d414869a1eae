// UiImage: a coloured panel or picture, optionally filled only in part (a gauge). The fill
// fraction is always kept within 0..1. Added by scene builders; drawn by the renderer.
#pragma once

#include "engine/ui/UiGraphic.h"

#include <string>

namespace pb {

class UiImage : public UiGraphic {
  public:
    enum class Shape { Rect, Rounded, Circle };
    enum class Fill { None, Horizontal, Vertical, Radial };

    UiImage() = default;
    explicit UiImage(glm::vec4 c) { color = c; }

    Shape shape = Shape::Rect;
    Fill fill = Fill::None;
    float cornerRadius = 16.0f; // canvas units, for Shape::Rounded
    std::string sprite;         // name of a built-in icon, empty for a plain shape

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);

  private:
    float fillAmount_ = 1.0f;
};

} // namespace pb
