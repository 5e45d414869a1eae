/*
 * Takes the outbound links from the build settings and restores the values scenes share to their
 * launch state.
 */
#include "profile/GameConstants.h"

#include "BuildSettings.h"

namespace pb {

const char* const GameConstants::rateUs = build::kRateUsUrl;
const char* const GameConstants::moreApps = build::kMoreAppsUrl;
const char* const GameConstants::privacyPolicy = build::kPrivacyPolicyUrl;

void GameConstants::resetRunValues() {
    CarNo = rimNo = paintNo = levelNo = 0;
    totalLevels = totalCars = 0;
    // The 9 and 4 repeat the header's initialisers, so change both places together.
    totalRims = 9;
    totalPaints = 4;
    homeCounter = playCounter = nextCounter = levelCounter = 0;
    colorCodeSelected = candyColorCodeSelected = glm::vec4(0.0f);
    doubleReward = revive = false;
}

} // namespace pb
