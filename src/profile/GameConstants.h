// GameConstants: the profile's key names, the sound names, the outbound links and the values
// that pass between scenes for one run of the application. Every scene reads and assigns these
// members directly; the profile itself is reached only through the preference store, with a key
// taken from here (composite keys through ProfileKeys).
#pragma once

#include <glm/vec4.hpp>

namespace pb {

struct GameConstants {
    // --- profile keys (integers unless noted) ---
    static constexpr const char* isVibrating = "isVibrating";       // toggle: 1 on, 2 off
    static constexpr const char* isMusicOn = "isMusicOn";           // toggle
    static constexpr const char* isSoundOn = "isSoundOn";           // toggle
    static constexpr const char* quailityLow = "QualityLow";        // toggle: 1 low, 2 full quality
    static constexpr const char* buttonControls = "ButtonControls"; // 0 buttons, 1 steering wheel
    static constexpr const char* totalGold = "TotalGold";
    static constexpr const char* unlockedLevelNo = "UnlockedLevelNo";
    static constexpr const char* selectedLevelNo = "SelectedLevelNo";
    static constexpr const char* unlockedLevelNo2 = "UnlockedLevelNo2";
    static constexpr const char* selectedLevelNo2 = "SelectedLevelNo2";
    static constexpr const char* freeMode = "FreeMode";
    static constexpr const char* nightMode = "NightMode";
    static constexpr const char* freeModeUnlock = "FreeModeUnlock";
    static constexpr const char* nightModeUnlock = "NightModeUnlock";
    static constexpr const char* privacyPolicyAccept = "PrivacyPolicyAccept";
    static constexpr const char* userName = "UserName"; // text
    static constexpr const char* oneTimeRewarded = "OneTimeRewarded";
    static constexpr const char* pack1AdsRemaining = "Pack1";
    static constexpr const char* pack2AdsRemaining = "Pack2";
    static constexpr const char* pack3AdsRemaining = "Pack3";
    static constexpr const char* pack4AdsRemaining = "Pack4";
    static constexpr const char* pack5AdsRemaining = "Pack5";
    static constexpr const char* selectedCarNo = "SelectedCarNo";
    // 1 once the player has completed a level; interstitials wait for it.
    static constexpr const char* levelCompletedOnce = "LevelCompletedOnce";
    // 1 once the player has put away the controls card of the first drive.
    static constexpr const char* hintShown = "HintShown";
    // The driving camera's view: 0 chase, 1 high overhead, 2 close rear; others read as chase.
    static constexpr const char* cameraView = "CameraView";

    // --- composite-key prefixes: prefix + car (+ item), see ProfileKeys ---
    static constexpr const char* unlockedCarNo = "UnlockedCarNo";
    static constexpr const char* unlockedRimNo = "UnlockedRimNo";
    static constexpr const char* selectedRimNo = "SelectedRimNo";
    static constexpr const char* unlockedPaintNo = "UnlockedPaintNo";
    static constexpr const char* selectedPaintNo = "SelectedPaintNo";

    // --- sound names ---
    static constexpr const char* buttonClickSound = "ButtonClick";
    static constexpr const char* gamePlaySound = "GamePlay";
    static constexpr const char* overAllSound = "OverallGameSound";
    static constexpr const char* upgradeSound = "UpgradeSound";
    static constexpr const char* starsSound = "StarsSound";

    // --- links, settings of the build ---
    static const char* const rateUs;
    static const char* const moreApps;
    static const char* const privacyPolicy;

    // --- values passed between scenes; they last one run of the application ---
    static inline int CarNo = 0;
    static inline int rimNo = 0;
    static inline int paintNo = 0;
    static inline int levelNo = 0;
    static inline int totalLevels = 0;
    static inline int totalCars = 0;
    static inline int totalRims = 9;
    static inline int totalPaints = 4;
    static inline int homeCounter = 0;
    static inline int playCounter = 0;
    static inline int nextCounter = 0;
    static inline int levelCounter = 0;
    static inline glm::vec4 colorCodeSelected{0.0f};
    static inline glm::vec4 candyColorCodeSelected{0.0f};
    static inline bool doubleReward = false;
    static inline bool revive = false;

    // Puts every run value back to its launch value, as a new run of the application starts.
    static void resetRunValues();
};

} // namespace pb
