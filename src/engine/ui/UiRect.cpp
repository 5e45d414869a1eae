#include "engine/ui/UiRect.h"

namespace pb {

UiRect& UiRect::stretch(float inset) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    anchoredPosition = {0.0f, 0.0f};
    sizeDelta = {-2.0f * inset, -2.0f * inset};
    return *this;
}

} // namespace pb
