#include "gameplay/GamePlayManager.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessEffect.h"
#include "engine/services/HostServices.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiScrollbar.h"
#include "engine/ui/UiText.h"
#include "gameplay/RepositionCar.h"
#include "gameplay/Timer.h"
#include "platform/Minimap.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/OnScreenInput.h"
#include "platform/vehicle/VehicleSceneManager.h"
#include "profile/Coins.h"
#include "profile/GameConstants.h"
#include "profile/ProfileKeys.h"
#include "services/AdsManager.h"
#include "services/AudioManager.h"
#include "services/RewardReceivers.h"

#include <cmath>

namespace pb {
namespace {

constexpr float kSlowTime = 0.0001f;
constexpr const char* kVehicleLevelParam = "MyExposedParam";

UiScrollbar* findScrollbar(GameObject* root) {
    return root ? root->getComponentInChildren<UiScrollbar>() : nullptr;
}

} // namespace

// ---------------------------------------------------------------- helpers

int GamePlayManager::pref(const char* key) const {
    return engine().prefs().getInt(key);
}
bool GamePlayManager::nightMode() const {
    return pref(GameConstants::nightMode) != 0;
}
bool GamePlayManager::freeMode() const {
    return pref(GameConstants::freeMode) != 0;
}
int GamePlayManager::runLevel() const {
    return nightMode() ? selectedLevelNo2 : selectedLevelNo;
}

GameObject* GamePlayManager::levelBeingPlayed() const {
    if (freeMode())
        return levelParent ? levelParent->child(0) : nullptr;
    GameObject* container = nightMode() ? levelParentNight : levelParent;
    const int n = runLevel();
    return container && n >= 0 ? container->child(static_cast<std::size_t>(n)) : nullptr;
}

int GamePlayManager::starsFor(float secondsLeft, float levelTime) const {
    if (levelTime <= 0.0f)
        return 3;
    const float share = secondsLeft / levelTime;
    int stars = 1;
    if (starThresholds.size() > 1 && share >= starThresholds[1])
        stars = 2;
    if (!starThresholds.empty() && share >= starThresholds[0])
        stars = 3;
    return stars;
}

void GamePlayManager::playClick() {
    if (audioManager)
        audioManager->play(GameConstants::buttonClickSound);
}

void GamePlayManager::setVehicleSoundLevel(float level) {
    if (audioManager && audioManager->vehicleMixer && audioManager->vehicleMixer->mixer())
        audioManager->vehicleMixer->mixer()->setFloat(kVehicleLevelParam, level);
}

void GamePlayManager::setTimeScale(float scale) {
    engine().time().timeScale = scale;
}

void GamePlayManager::showInterstitial() {
    if (AdsManager::instance)
        AdsManager::instance->showInterstitialAd();
}

void GamePlayManager::hideBanner() {
    if (AdsManager::instance)
        AdsManager::instance->hideBannerAd();
}

void GamePlayManager::vibrateIfEnabled() {
    if (pref(GameConstants::isVibrating) == 1)
        engine().services().vibrate();
}

int GamePlayManager::levelCount() const {
    // Level selection sets the count; a run started straight into this scene counts the levels.
    if (GameConstants::totalLevels > 0)
        return GameConstants::totalLevels;
    return levelParent ? static_cast<int>(levelParent->childCount()) - 1 : 0;
}

// ---------------------------------------------------------------- start of a run

void GamePlayManager::onCreated() {
    audioManager = engine().findComponent<AudioManager>();
    if (auto* effect = engine().findComponent<PostProcessEffect>())
        postProcessing = &effect->gameObject();
    if (nosFiller)
        nosFiller->setFillAmount(1.0f);
    if (parkingImage)
        parkingImage->setFillAmount(0.0f);
}

void GamePlayManager::onStart() {
    if (AdsManager::instance)
        AdsManager::instance->showBannerAd();
    if (!instance) {
        instance.reset(this);
        // The reward dispatch reaches this run through the same registration.
        RewardReceivers::set(RewardReceivers::Role::Driving, *this, *this);
    }

    switch (pref(GameConstants::quailityLow)) {
    case 1:
        lowQualityOffButtonClicked();
        break;
    case 2:
        lowQualityOnButtonClicked();
        break;
    default:
        break;
    }
    switch (pref(GameConstants::isSoundOn)) {
    case 1:
        setVehicleSoundLevel(1.0f);
        break;
    case 2:
        setVehicleSoundLevel(0.01f);
        break;
    default:
        break;
    }
    if (auto* vehiclesScene = engine().findComponent<VehicleSceneManager>()) {
        switch (pref(GameConstants::buttonControls)) {
        case 0:
            vehiclesScene->setControlScheme(ControlScheme::TouchButtons);
            break;
        case 1:
            vehiclesScene->setControlScheme(ControlScheme::SteeringWheel);
            break;
        default:
            break;
        }
    }

    isSpawned = false;
    carNo = GameConstants::CarNo;
    selectedLevelNo = pref(GameConstants::selectedLevelNo);
    unlockedLevelNo = pref(GameConstants::unlockedLevelNo);
    selectedLevelNo2 = pref(GameConstants::selectedLevelNo2);
    unlockedLevelNo2 = pref(GameConstants::unlockedLevelNo2);
    validateSelections();

    spawnCar();
    selectedRimAndColorsApplied();
    selectedLevelActive();
    startRoutine(gearControllerHandler());

    if (Timer* timer = timeText ? timeText->gameObject().getComponent<Timer>() : nullptr) {
        // A night run counts down the time of the night level being played.
        const std::size_t n = static_cast<std::size_t>(runLevel());
        timer->timeStart = freeMode() ? 180.0f : (n < levelTimes.size() ? levelTimes[n] : 0.0f);
    }
    timerIsRunning = true;
}

void GamePlayManager::validateSelections() {
    // A tampered or stale profile must not crash the run: out-of-range values fall back to level 1
    // and car 0 for this run (the profile itself is left alone).
    const int dayLevels = levelParent ? static_cast<int>(levelParent->childCount()) : 0;
    const int nightLevels = levelParentNight ? static_cast<int>(levelParentNight->childCount()) : 0;
    const int tableSize = static_cast<int>(std::min(allLevelReward.size(), levelTimes.size()));
    // Level 0 is the free-driving area: a timed run that finds it stored (a fresh profile that
    // never chose a level) plays level 1 instead of an area with no bay.
    const int lowest = freeMode() ? 0 : 1;
    auto fix = [&](int& level, int children, const char* key) {
        if (level >= lowest && level < children && level < tableSize)
            return;
        engine().log(std::string("stored ") + key + " " + std::to_string(level) +
                     " names no level of this scene; playing level 1");
        level = 1;
    };
    fix(selectedLevelNo, dayLevels, GameConstants::selectedLevelNo);
    if (nightMode())
        fix(selectedLevelNo2, nightLevels, GameConstants::selectedLevelNo2);
    if (carNo < 0 || carNo >= static_cast<int>(vehicles.size())) {
        engine().log("car " + std::to_string(carNo) + " is not in this scene; driving car 0");
        carNo = 0;
    }
}

void GamePlayManager::spawnCar() {
    auto* vehiclesScene = engine().findComponent<VehicleSceneManager>();
    if (!vehiclesScene || vehicles.empty())
        return;
    const bool night = pref(GameConstants::nightMode) != 0;
    GameObject* container = night ? levelParentNight : levelParent;
    GameObject* level =
        container
            ? container->child(static_cast<std::size_t>(night ? selectedLevelNo2 : selectedLevelNo))
            : nullptr;
    GameObject* spawn = level ? level->child(0) : nullptr;
    if (!spawn)
        return;
    spawnPointOfRun_ = &spawn->transform();
    vehiclesScene->spawn(vehicles[static_cast<std::size_t>(carNo)], spawn->transform().position(),
                         spawn->transform().rotation());

    wheels = engine().findWithTag("Wheels");
    lights = engine().findWithTag("Lights");
    busPivot = engine().findWithTag("BusLookAt");
    carArrow = engine().findWithTag("Arrow");
    controllerOfPlayerCar = vehiclesScene->activePlayerVehicle();
    playerCar = controllerOfPlayerCar ? &controllerOfPlayerCar->gameObject() : nullptr;

    if (pref(GameConstants::nightMode) == 1) {
        if (controllerOfPlayerCar)
            controllerOfPlayerCar->setHighBeams(true);
        if (lights)
            for (std::size_t c : {0u, 1u, 4u, 5u, 6u, 7u})
                if (GameObject* light = lights->child(c))
                    light->setActive(true);
    } else if (controllerOfPlayerCar) {
        controllerOfPlayerCar->setHighBeams(false);
    }
    if (miniMap && playerCar)
        if (auto* map = miniMap->getComponent<Minimap>())
            map->setPlayer(&playerCar->transform());
    RBofPlayerCar = playerCar ? playerCar->getComponentInParent<RigidBody>() : nullptr;
}

void GamePlayManager::selectedLevelActive() {
    GameObject* level = nullptr;
    if (freeMode())
        level = levelParent ? levelParent->child(0) : nullptr;
    else if (nightMode())
        level = levelParentNight
                    ? levelParentNight->child(static_cast<std::size_t>(selectedLevelNo2))
                    : nullptr;
    else
        level =
            levelParent ? levelParent->child(static_cast<std::size_t>(selectedLevelNo)) : nullptr;
    if (level)
        level->setActive(true);
}

void GamePlayManager::selectedRimAndColorsApplied() {
    if (!playerCar)
        return;
    GameObject* c0 = playerCar->child(0);
    GameObject* c2 = c0 ? c0->child(2) : nullptr;
    GameObject* bodyObject = c2 ? c2->child(1) : nullptr;
    if (auto* body = bodyObject ? bodyObject->getComponent<MeshRenderer>() : nullptr) {
        body->material().setColor("_Color", GameConstants::colorCodeSelected);
        body->material().setColor("_CandyColor", GameConstants::candyColorCodeSelected);
    }
    if (!wheels)
        return;
    // A car with no rim recorded as chosen wears rim 0: a car is never shown without wheels.
    const int chosen = ProfileKeys::chosenItem(engine().prefs(), GameConstants::selectedRimNo,
                                               carNo, GameConstants::totalRims);
    for (int r = 0; r < GameConstants::totalRims; ++r) {
        const bool fitted = r == chosen;
        for (std::size_t w = 0; w < 4; ++w) {
            GameObject* wheel = wheels->child(w);
            GameObject* rim = wheel ? wheel->child(static_cast<std::size_t>(r)) : nullptr;
            if (auto* renderer = rim ? rim->getComponent<MeshRenderer>() : nullptr)
                renderer->setEnabled(fitted);
        }
    }
}

// The full look (the stored setting 2): post-processing and the sun's or moon's shadows.
void GamePlayManager::lowQualityOnButtonClicked() {
    if (postProcessing)
        postProcessing->layer = 8;
    setSkyShadows(true);
}

// Low quality (the stored setting 1): no post-processing and no shadow map, which together take
// a frame to about half its cost on a software renderer.
void GamePlayManager::lowQualityOffButtonClicked() {
    if (postProcessing)
        postProcessing->layer = 0;
    setSkyShadows(false);
}

void GamePlayManager::setSkyShadows(bool on) {
    for (GameObject* sky : {dayLight, nightLight})
        if (Light* light = sky ? sky->getComponent<Light>() : nullptr)
            light->castShadows = on;
}

Routine GamePlayManager::gearControllerHandler() {
    if (UiScrollbar* lever = findScrollbar(gearButton))
        lever->setValue(1.0f);
    co_await WaitSeconds{0.1};
    if (UiScrollbar* lever = findScrollbar(gearButton))
        lever->setValue(0.5f);
}

// ---------------------------------------------------------------- driving aids

void GamePlayManager::onFrame() {
    if (nosFiller) {
        const float f = nosFiller->fillAmount();
        const float dt = engine().time().deltaTime();
        if (isNosPressed) {
            nosFiller->setFillAmount(f - 0.2f * dt);
            if (nosFiller->fillAmount() < 0.01f)
                isNosPressed = false;
        } else if (f < 1.0f) {
            nosFiller->setFillAmount(f + 0.01f * dt);
        }
        if (auto* button = nosButton ? nosButton->getComponent<UiButton>() : nullptr)
            button->interactable = nosFiller->fillAmount() > 0.25f;
    }
    pointArrow();
}

void GamePlayManager::pointArrow() {
    if (!playerCar || !carArrow)
        return;
    // The arrow points at the targets of the level being played; free driving has none.
    if (freeMode()) {
        carArrow->setActive(false);
        return;
    }
    GameObject* container = nightMode() ? levelParentNight : levelParent;
    GameObject* level =
        container ? container->child(static_cast<std::size_t>(runLevel())) : nullptr;
    GameObject* target = level && i >= 0 ? level->child(static_cast<std::size_t>(i)) : nullptr;
    if (target)
        carArrow->transform().lookAt(target->transform().position());
}

void GamePlayManager::nosButtonPressed() {
    if (!nosFiller || !(nosFiller->fillAmount() > 0.25f))
        return;
    isNosPressed = true;
    if (auto* input = raceButton ? raceButton->getComponent<OnScreenInput>() : nullptr)
        input->setPressed(true);
}

void GamePlayManager::nosButtonReleased() {
    isNosPressed = false;
    if (auto* input = raceButton ? raceButton->getComponent<OnScreenInput>() : nullptr)
        input->setPressed(false);
}

void GamePlayManager::brakeLightsOn() {
    if (!lights)
        return;
    for (std::size_t c : {2u, 3u})
        if (GameObject* light = lights->child(c))
            light->setActive(true);
}

void GamePlayManager::brakeLightsOff() {
    if (!lights)
        return;
    for (std::size_t c : {2u, 3u})
        if (GameObject* light = lights->child(c))
            light->setActive(false);
}

Transform* GamePlayManager::respawnPoint() const {
    if (playerCar)
        if (auto* reposition = playerCar->getComponent<RepositionCar>();
            reposition && reposition->spawnPoint)
            return reposition->spawnPoint;
    return spawnPointOfRun_;
}

void GamePlayManager::moveCarTo(const Transform& point) {
    if (!playerCar)
        return;
    playerCar->transform().setPosition(point.position());
    playerCar->transform().setRotation(point.rotation());
}

void GamePlayManager::resetTheCar() {
    if (RBofPlayerCar) {
        RBofPlayerCar->setVelocity(glm::vec3(0.0f));
        RBofPlayerCar->setAngularVelocity(glm::vec3(0.0f));
    }
    if (Transform* point = respawnPoint())
        moveCarTo(*point);
}

// ---------------------------------------------------------------- pause and navigation

void GamePlayManager::pauseButtonClicked() {
    showInterstitial();
    playClick();
    if (pref(GameConstants::isSoundOn) == 1)
        setVehicleSoundLevel(0.01f);
    if (pausePanel)
        pausePanel->setActive(true);
    setTimeScale(kSlowTime);
}

void GamePlayManager::resumeButtonClicked() {
    playClick();
    if (pref(GameConstants::isSoundOn) == 1)
        setVehicleSoundLevel(1.0f);
    if (pausePanel)
        pausePanel->setActive(false);
    setTimeScale(1.0f);
}

void GamePlayManager::homeButtonClicked() {
    if (GameConstants::homeCounter % 2 == 0)
        showInterstitial();
    ++GameConstants::homeCounter;
    hideBanner();
    playClick();
    setTimeScale(1.0f);
    engine().scenes().load("MainMenu");
}

void GamePlayManager::restartButtonClicked() {
    if (GameConstants::nextCounter % 2 == 0)
        showInterstitial();
    ++GameConstants::nextCounter;
    hideBanner();
    playClick();
    setTimeScale(1.0f);
    engine().scenes().load("GamePlay");
}

void GamePlayManager::levelsButtonClicked() {
    hideBanner();
    playClick();
    if (audioManager) {
        audioManager->stop(GameConstants::gamePlaySound);
        audioManager->play(GameConstants::overAllSound);
    }
    setTimeScale(1.0f);
    engine().scenes().load("LevelSelection");
}

void GamePlayManager::onDestroyed() {
    // A pending revive or double reward belongs to this run: once the scene is left, a later
    // payout must not revive or pay into another run.
    GameConstants::revive = false;
    GameConstants::doubleReward = false;
}

// ---------------------------------------------------------------- outcome and rewards

void GamePlayManager::levelCompleted() {
    if (completed_) {
        engine().log("levelCompleted called again in the same run; the reward was already paid");
        return;
    }
    completed_ = true;
    if (pref(GameConstants::isSoundOn) == 1)
        setVehicleSoundLevel(0.01f);
    Timer* timer = timeText ? timeText->gameObject().getComponent<Timer>() : nullptr;
    const int bonus = timer ? static_cast<int>(std::floor(timer->timeStart)) : 0;
    const std::size_t n = static_cast<std::size_t>(runLevel());
    const int reward = n < allLevelReward.size() ? allLevelReward[n] : 0;
    if (timeReward)
        timeReward->text = std::to_string(bonus);
    if (levelCompletionTime && timeText)
        levelCompletionTime->text = timeText->text;
    if (levelReward)
        levelReward->text = std::to_string(reward);
    if (doubleReward)
        doubleReward->text = std::to_string(2 * reward);
    const int total =
        Coins::add(pref(GameConstants::totalGold), static_cast<long long>(reward) + bonus);
    engine().prefs().setInt(GameConstants::totalGold, total);
    if (TotalRewardTextLevelComplete)
        TotalRewardTextLevelComplete->text = std::to_string(pref(GameConstants::totalGold));
    if (gameplayButtons)
        gameplayButtons->setActive(false);
    hideBanner();
    showInterstitial();
    const float levelTime = n < levelTimes.size() ? levelTimes[n] : 0.0f;
    starsEarned = starsFor(timer ? timer->timeStart : 0.0f, levelTime);
    if (onStarsEarned)
        onStarsEarned(starsEarned);
    if (levelCompleteCanvas)
        levelCompleteCanvas->setActive(true);
    if (auto* vehiclesScene = engine().findComponent<VehicleSceneManager>())
        if (ChaseCamera* camera = vehiclesScene->activePlayerCamera())
            camera->gameObject().setActive(false);
    if (levelCompleteCamera)
        levelCompleteCamera->setActive(true);
    timerIsRunning = false;
    // The next level unlocks as the level is won, with its coins, so a player who closes the
    // game on the summary keeps it; the summary's buttons then add nothing more.
    unlockStep();
    vibrateIfEnabled();
    setTimeScale(kSlowTime);
}

void GamePlayManager::levelFailed() {
    vibrateIfEnabled();
    if (watchVideoToRevivePanel)
        watchVideoToRevivePanel->setActive(true);
    setTimeScale(kSlowTime);
    if (pref(GameConstants::isSoundOn) == 1)
        setVehicleSoundLevel(0.01f);
}

void GamePlayManager::yesButtonOfWatchVideoToRevivePanelClicked() {
    GameConstants::revive = true;
    if (AdsManager::instance)
        AdsManager::instance->showRewardedAd();
}

void GamePlayManager::NoButtonOfWatchVideoToRevivePanelClicked() {
    showInterstitial();
    if (watchVideoToRevivePanel)
        watchVideoToRevivePanel->setActive(false);
    if (levelFailPanel)
        levelFailPanel->setActive(true);
    setTimeScale(kSlowTime);
}

void GamePlayManager::revive() {
    if (watchVideoToRevivePanel)
        watchVideoToRevivePanel->setActive(false);
    if (Transform* point = respawnPoint())
        moveCarTo(*point);
    isSpawned = true;
    if (auto* body = playerCar ? playerCar->getComponentInParent<RigidBody>() : nullptr)
        body->setKinematic(false);
    if (pref(GameConstants::isSoundOn) == 1)
        setVehicleSoundLevel(1.0f);
    setTimeScale(1.0f);
}

void GamePlayManager::watchVideoToDoubleReward() {
    GameConstants::doubleReward = true;
    if (AdsManager::instance)
        AdsManager::instance->showRewardedAd();
}

void GamePlayManager::addLevelReward() {
    const std::size_t n = static_cast<std::size_t>(runLevel());
    const int reward = n < allLevelReward.size() ? allLevelReward[n] : 0;
    engine().prefs().setInt(GameConstants::totalGold,
                            Coins::add(pref(GameConstants::totalGold), reward));
    if (TotalRewardTextLevelComplete)
        TotalRewardTextLevelComplete->text = std::to_string(pref(GameConstants::totalGold));
    if (doubleRewardButton)
        doubleRewardButton->setActive(false);
}

void GamePlayManager::unlockStep() {
    // Once per run: completion records it, and a later button press must not unlock another.
    if (unlockRecorded_)
        return;
    unlockRecorded_ = true;
    const int total = levelCount();
    if (nightMode()) {
        if (selectedLevelNo2 == unlockedLevelNo2 && selectedLevelNo2 < total)
            engine().prefs().setInt(GameConstants::unlockedLevelNo2,
                                    pref(GameConstants::unlockedLevelNo2) + 1);
    } else if (selectedLevelNo == unlockedLevelNo && selectedLevelNo < total) {
        engine().prefs().setInt(GameConstants::unlockedLevelNo,
                                pref(GameConstants::unlockedLevelNo) + 1);
    }
}

void GamePlayManager::nextButtonClicked() {
    playClick();
    unlockStep();
    const char* key =
        nightMode() ? GameConstants::selectedLevelNo2 : GameConstants::selectedLevelNo;
    int next = pref(key) + 1;
    // After the last level of a mode the selection wraps to its first level.
    if (next > levelCount() || next < 1)
        next = 1;
    engine().prefs().setInt(key, next);
    restartButtonClicked();
}

void GamePlayManager::homeButtonOfLevelCompleted() {
    playClick();
    unlockStep();
    homeButtonClicked();
}

void GamePlayManager::restartButtonOfLevelCompletedClicked() {
    playClick();
    unlockStep();
    restartButtonClicked();
}

} // namespace pb
