// GamePlayManager: the controller of the driving scene ("GamePlay"). At the start of a run it
// applies the stored settings, spawns the chosen car at the chosen level's spawn point, shows that
// level and arms the countdown; during the run it keeps the boost gauge, the direction arrow and
// the brake lights; it ends the run (completion with rewards, failure with a revive offer) and
// leaves the scene through pause, home, restart and levels. One per load of the driving scene,
// created by its scene builder, which fills the scene fields; it checks them when the scene
// starts (a "wiring:" log line for each one left empty). Every component of the scene reaches
// it through `instance`.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/LiveRef.h"
#include "engine/render/Material.h"
#include "gameplay/BayApproachAim.h"
#include "gameplay/FailCause.h"
#include "platform/vehicle/VehicleTemplate.h"
#include "services/RewardReceiver.h"

#include <functional>
#include <string>
#include <vector>

namespace pb {

class AudioManager;
class CarController;
class LevelLayout;
struct CarSlots;
class RigidBody;
class Timer;
class Transform;
class UiImage;
class UiText;

class GamePlayManager : public Component, public RewardReceiver {
  public:
    // --- scene data ---
    std::vector<VehicleTemplate> vehicles;
    std::vector<int> allLevelReward;
    std::vector<float> levelTimes;
    UiText* levelCompletionTime = nullptr;
    UiText* timeText = nullptr;
    UiText* levelReward = nullptr;
    UiText* TotalRewardTextLevelComplete = nullptr;
    UiText* doubleReward = nullptr;
    UiText* timeReward = nullptr;
    GameObject* levelParent = nullptr;
    GameObject* levelParentNight = nullptr;
    GameObject* playerCar = nullptr;
    RigidBody* RBofPlayerCar = nullptr;
    float forceValueInX = 0.0f, forceValueInY = 0.0f, ForceValueInZ = 0.0f;
    GameObject* wheels = nullptr;
    GameObject* lights = nullptr;
    GameObject* pausePanel = nullptr;
    GameObject* levelCompleteCanvas = nullptr;
    GameObject* gameplayButtons = nullptr;
    GameObject* levelFailPanel = nullptr;
    GameObject* levelCompleteCamera = nullptr;
    GameObject* nosButton = nullptr;
    GameObject* watchVideoToRevivePanel = nullptr;
    GameObject* raceButton = nullptr;
    GameObject* gearButton = nullptr;
    GameObject* doubleRewardButton = nullptr;
    GameObject* postProcessing = nullptr;
    GameObject* fadeInFadeOutPickImage = nullptr;
    GameObject* fadeInFadeOutDropImage = nullptr;
    GameObject* miniMap = nullptr;
    GameObject* busPivot = nullptr;
    GameObject* dayLight = nullptr;
    GameObject* nightLight = nullptr;
    GameObject* terrain = nullptr;
    GameObject* timeBar = nullptr;
    GameObject* carArrow = nullptr;
    Material terrainDayMaterial, terrainNightMaterial, skyboxDay, skyboxNight;
    // Shares of the level's time that must be left for three and for two stars.
    std::vector<float> starThresholds{0.5f, 0.25f};
    // Told the stars earned just before the level-complete panel shows (the panel's reveal),
    // before the interstitial of the win is asked for.
    std::function<void(int)> onStarsEarned;

    // --- run state ---
    bool timerIsRunning = false;
    bool isSpawned = false;
    bool isDropPoint = false;
    bool front = false, back = false, right = false, left = false;
    int selectedLevelNo = 0, unlockedLevelNo = 0, selectedLevelNo2 = 0, unlockedLevelNo2 = 0;
    int carNo = 0;
    int i = 1;
    int starsEarned = 0;
    FailCause failCause = FailCause::None; // why the run failed last; set by what fails it
    float minutes = 0.0f, seconds = 0.0f;
    UiImage* nosFiller = nullptr;
    UiImage* parkingImage = nullptr;

    static inline LiveRef<GamePlayManager> instance;
    AudioManager* audioManager = nullptr;

    // --- start of a run ---
    Routine gearControllerHandler();
    void spawnCar();
    void selectedLevelActive();
    void selectedRimAndColorsApplied();
    void lowQualityOnButtonClicked();
    void lowQualityOffButtonClicked();
    // Lets the sun and the moon cast shadows, or not (the quality setting).
    void setSkyShadows(bool on);

    // --- driving aids ---
    void nosButtonPressed();
    void nosButtonReleased();
    void brakeLightsOn();
    void brakeLightsOff();
    void resetTheCar();

    // --- pause and navigation ---
    void pauseButtonClicked();
    void resumeButtonClicked();
    void homeButtonClicked();
    void restartButtonClicked();
    void levelsButtonClicked();

    // --- outcome and rewards ---
    void levelFailed();
    void levelCompleted();
    void addLevelReward() override;
    void watchVideoToDoubleReward();
    void nextButtonClicked();
    void homeButtonOfLevelCompleted();
    void restartButtonOfLevelCompletedClicked();
    void yesButtonOfWatchVideoToRevivePanelClicked();
    void revive() override;
    void NoButtonOfWatchVideoToRevivePanelClicked();

    // The level number of this run: the night selection at night, else the day selection.
    int runLevel() const;
    // The level object being played: child runLevel() of the night container at night, of the
    // day container by day, the free-driving area (day child 0) in free driving. Bays and
    // passengers address their level through it.
    GameObject* levelBeingPlayed() const;
    // The named parts of the level being played; null for none (a placeholder level).
    LevelLayout* levelLayout() const;
    // Stars a completion with `secondsLeft` of `levelTime` earns: 1 to 3 by `starThresholds`.
    int starsFor(float secondsLeft, float levelTime) const;
    bool isNosPressedNow() const { return isNosPressed; }
    CarController* playerController() const { return controllerOfPlayerCar; }
    // The named parts of the player's car; null before a car is spawned or once it is gone.
    const CarSlots* carParts() const;

    void onCreated() override;
    void onStart() override;
    void onFrame() override;
    void onDestroyed() override;

  private:
    // The one lookup of a level object: child `number` of the night or the day container.
    GameObject* levelObject(bool night, int number) const;
    static LevelLayout* layoutOf(GameObject* level);
    // Logs a "wiring:" line for every scene field the builder left empty.
    void checkWiring();
    void setBrakeLamps(bool on);
    int pref(const char* key) const;
    bool nightMode() const;
    bool freeMode() const;
    void playClick();
    void setVehicleSoundLevel(float level);
    void setTimeScale(float scale);
    void unlockStep();
    void showInterstitial();
    void hideBanner();
    void vibrateIfEnabled();
    // Where revival and reset put the car: the last respawn volume passed, else the run's start.
    Transform* respawnPoint() const;
    void moveCarTo(const Transform& point);
    void pointArrow();
    void validateSelections();
    int levelCount() const;

    CarController* controllerOfPlayerCar = nullptr;
    LiveRef<CarController> car_;
    bool isNosPressed = false;
    Transform* spawnPointOfRun_ = nullptr;
    bool completed_ = false;
    bool unlockRecorded_ = false;
    BayApproachAim bayAim_;
};

} // namespace pb
