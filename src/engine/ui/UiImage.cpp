/*
 * Sanitises the fill fraction before it is stored.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>

namespace pb {

void UiImage::setFillAmount(float amount) {
    // std::clamp would let NaN through, as comparisons with it are false.
    if (std::isnan(amount))
        amount = 0.0f;
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

} // namespace pb
