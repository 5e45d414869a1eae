/*
 * Puts the free-driving entry first and the day levels after it, so a level number indexes the
 * table directly; night levels add nothing.
 */
#include "content/data/LevelData.h"

namespace pb {

std::vector<int> LevelData::rewardTable() const {
    std::vector<int> table{freeDriving.reward};
    for (const LevelDef& level : day)
        table.push_back(level.reward);
    return table;
}

std::vector<float> LevelData::timeTable() const {
    std::vector<float> table{freeDriving.time};
    for (const LevelDef& level : day)
        table.push_back(level.time);
    return table;
}

} // namespace pb
