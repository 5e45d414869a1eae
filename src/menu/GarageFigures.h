// GarageFigures: the garage's tables of stats and prices as the menu reads and shows them. An
// entry a table lacks reads as NaN, which shows as an empty text and never sells; a figure shows
// whole values without decimals and others in their shortest exact form. Used by the garage's
// showroom, shop and upgrade panel.
#pragma once

#include <string>
#include <vector>

namespace pb {

class GarageFigures {
  public:
    // Entry `i` of `table`, or NaN when the table has none.
    static float entry(const std::vector<float>& table, int i);
    // `value` as a stat or price shows it: "1500", "99.5"; empty for NaN.
    static std::string text(float value);
};

} // namespace pb
