/*
 * Runs one drive from the spawned car to a win or a failure, and ties buttons, sound, ads, time
 * scale and stored progress to it. At the start it reads the stored selections, corrects them for
 * this scene and only then spawns and paints the car and shows the level, since those steps index
 * by the corrected numbers. While driving, onFrame keeps the boost gauge and the direction arrow
 * up to date. A win pays the coins and unlocks the next level in levelCompleted; a failure offers
 * a revive, which leads to revive() or to the level-failed panel. Pausing and both outcomes slow
 * time, and the ways back to driving or to another scene restore it.
 */
#include "gameplay/GamePlayManager.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/WiringCheck.h"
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
#include "gameplay/LevelLayout.h"
#include "gameplay/RepositionCar.h"
#include "gameplay/StoredLevel.h"
#include "gameplay/Timer.h"
#include "platform/Minimap.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/OnScreenInput.h"
#include "platform/vehicle/VehicleSceneManager.h"
#include "profile/Coins.h"
#include "profile/GameConstants.h"
#include "profile/ProfileKeys.h"
#include "profile/SceneNames.h"
#include "profile/UnlockedLevels.h"
#include "services/AdsManager.h"
#include "services/AudioManager.h"
#include "services/RewardReceivers.h"
#include "services/SettingsToggles.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace pb {
namespace {

// Close to zero but not zero, so scaled time still moves on: 10 real seconds become 0.001 seconds
// of the run.
constexpr float kSlowTime = 0.0001f;
constexpr const char* kVehicleLevelParam = "MyExposedParam";
constexpr float kArrowFullSize = 15.0f; // metres from its target

// A null root gives null, so callers can pass a button that was not set and test only the result.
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
// The number that indexes levels, times and rewards for the mode in play; selectedLevelNo alone
// would be the wrong one at night.
int GamePlayManager::runLevel() const {
    return nightMode() ? selectedLevelNo2 : selectedLevelNo;
}

// A child's index is its level number. Negative numbers are caught before the cast, which would
// turn -1 into a huge index.
GameObject* GamePlayManager::levelObject(bool night, int number) const {
    GameObject* container = night ? levelParentNight : levelParent;
    return container && number >= 0 ? container->child(static_cast<std::size_t>(number)) : nullptr;
}

GameObject* GamePlayManager::levelBeingPlayed() const {
    // Free driving uses child 0 of the day container, whatever level is selected and even when
    // night mode is stored as on.
    return freeMode() ? levelObject(false, 0) : levelObject(nightMode(), runLevel());
}

LevelLayout* GamePlayManager::layoutOf(GameObject* level) {
    return level ? level->getComponent<LevelLayout>() : nullptr;
}

LevelLayout* GamePlayManager::levelLayout() const {
    return layoutOf(levelBeingPlayed());
}

// starThresholds[0] is the share of time left for three stars, [1] the one for two. With 0.5 and
// 0.25 on a 120 second level, 70 seconds left (0.58) give three stars, 40 (0.33) give two and 20
// (0.17) give one. The three-star test comes last so that it overrides the two-star result. A
// level without a time gives three.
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
    // Child 0 is the free-driving area and not a level, so a container with 31 children holds 30
    // levels.
    return levelParent ? static_cast<int>(levelParent->childCount()) - 1 : 0;
}

// ---------------------------------------------------------------- start of a run

void GamePlayManager::onCreated() {
    // Both lookups serve onStart: the stored quality writes to postProcessing, and the stored
    // sound setting goes through audioManager.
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
    // The first manager to start becomes the instance and the receiver of driving rewards; while
    // it is registered, another one leaves that alone.
    if (!instance) {
        instance.reset(this);
        // The reward dispatch reaches this run through the same registration.
        RewardReceivers::set(RewardReceivers::Role::Driving, *this, *this);
    }

    // The button handlers double as setters: lowQualityOffButtonClicked applies the low look and
    // lowQualityOnButtonClicked the full one. With no stored choice the scene stays as it was
    // built.
    switch (SettingsToggles::storedQuality(engine().prefs())) {
    case SettingsToggles::Quality::Low:
        lowQualityOffButtonClicked();
        break;
    case SettingsToggles::Quality::Full:
        lowQualityOnButtonClicked();
        break;
    case SettingsToggles::Quality::Unset:
        break;
    }
    // Setting 1 plays vehicles at full level and 2 turns them down to 0.01; other values leave the
    // mixer as it is.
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
    unlockedLevelNo = UnlockedLevels::read(engine().prefs(), GameConstants::unlockedLevelNo);
    selectedLevelNo2 = pref(GameConstants::selectedLevelNo2);
    unlockedLevelNo2 = UnlockedLevels::read(engine().prefs(), GameConstants::unlockedLevelNo2);
    validateSelections();
    // Runs after the fallback, so the layout it looks at is that of the level really played.
    checkWiring();

    spawnCar();
    // Needs the car from the call above, because it paints through the parts of car_; without a
    // car it does nothing.
    selectedRimAndColorsApplied();
    selectedLevelActive();
    startRoutine(gearControllerHandler());

    if (Timer* timer = timeText ? timeText->gameObject().getComponent<Timer>() : nullptr) {
        // A night run counts down the time of the night level being played.
        const std::size_t n = static_cast<std::size_t>(runLevel());
        // Free driving has a fixed 180 seconds. A level number past the end of levelTimes gives 0
        // instead of reading outside the table.
        timer->timeStart = freeMode() ? 180.0f : (n < levelTimes.size() ? levelTimes[n] : 0.0f);
    }
    // Set after timeStart, so the countdown runs on the time of this level.
    timerIsRunning = true;
}

const CarSlots* GamePlayManager::carParts() const {
    return car_ ? &car_->parts : nullptr;
}

// Names what the run expects the scene builder to have filled. Lookups through an unset object are
// guarded and hand the check a null under that name, so a missing button or text does not crash
// the check itself.
void GamePlayManager::checkWiring() {
    const LevelLayout* played = levelLayout();
    WiringCheck check(engine(), "GamePlayManager");
    check.requireThat("vehicles", !vehicles.empty())
        .requireThat("allLevelReward", !allLevelReward.empty())
        .requireThat("levelTimes", !levelTimes.empty())
        .require("levelParent", levelParent)
        .require("levelParentNight", levelParentNight)
        .require("levelLayout", played)
        .require("levelLayout.spawn", played ? played->spawn : nullptr)
        .require("timeText", timeText)
        .require("timeText.Timer",
                 timeText ? timeText->gameObject().getComponent<Timer>() : nullptr)
        .require("timeBar", timeBar)
        .require("levelCompletionTime", levelCompletionTime)
        .require("levelReward", levelReward)
        .require("TotalRewardTextLevelComplete", TotalRewardTextLevelComplete)
        .require("doubleReward", doubleReward)
        .require("timeReward", timeReward)
        .require("pausePanel", pausePanel)
        .require("levelCompleteCanvas", levelCompleteCanvas)
        .require("gameplayButtons", gameplayButtons)
        .require("levelFailPanel", levelFailPanel)
        .require("levelCompleteCamera", levelCompleteCamera)
        .require("watchVideoToRevivePanel", watchVideoToRevivePanel)
        .require("doubleRewardButton", doubleRewardButton)
        .require("nosFiller", nosFiller)
        .require("nosButton", nosButton)
        .require("raceButton.OnScreenInput",
                 raceButton ? raceButton->getComponent<OnScreenInput>() : nullptr)
        .require("gearButton.UiScrollbar", findScrollbar(gearButton))
        .require("parkingImage", parkingImage)
        .require("fadeInFadeOutPickImage", fadeInFadeOutPickImage)
        .require("fadeInFadeOutDropImage", fadeInFadeOutDropImage)
        .require("miniMap.Minimap", miniMap ? miniMap->getComponent<Minimap>() : nullptr)
        .require("dayLight.Light", dayLight ? dayLight->getComponent<Light>() : nullptr)
        .require("nightLight.Light", nightLight ? nightLight->getComponent<Light>() : nullptr)
        .require("terrain", terrain)
        .require("postProcessing", postProcessing)
        .require("audioManager", audioManager)
        .require("onStarsEarned", onStarsEarned);
}

void GamePlayManager::validateSelections() {
    // A tampered or stale profile must not crash the run: out-of-range values fall back to level 1
    // and car 0 for this run (the profile itself is left alone).
    const int dayLevels = levelParent ? static_cast<int>(levelParent->childCount()) : 0;
    const int nightLevels = levelParentNight ? static_cast<int>(levelParentNight->childCount()) : 0;
    // A level needs both a reward and a time, so the shorter table sets the limit.
    const int tableSize = static_cast<int>(std::min(allLevelReward.size(), levelTimes.size()));
    // A container's child 0 and a table's entry 0 stand for level 0, the free-driving area.
    auto fix = [&](int& level, int children, const char* key) {
        // The highest level number that both the scene and the tables cover: 31 children and
        // tables of 26 entries give min(31, 26) - 1 = 25.
        const int count = std::min(children, tableSize) - 1;
        if (StoredLevel::names(level, count, freeMode()))
            return;
        engine().log(std::string("stored ") + key + " " + std::to_string(level) +
                     " names no level of this scene; playing level " +
                     std::to_string(StoredLevel::kFallback));
        level = StoredLevel::resolve(level, count, freeMode());
    };
    fix(selectedLevelNo, dayLevels, GameConstants::selectedLevelNo);
    // Checked only at night, because a day run does not index by the night selection and needs no
    // message about it.
    if (nightMode())
        fix(selectedLevelNo2, nightLevels, GameConstants::selectedLevelNo2);
    if (carNo < 0 || carNo >= static_cast<int>(vehicles.size())) {
        engine().log("car " + std::to_string(carNo) + " is not in this scene; driving car 0");
        carNo = 0;
    }
}

// Spawns the chosen car and collects the parts the rest of the run works on. Without a vehicle
// manager, cars or a spawn point it returns early and sets no playerCar or car_; pointArrow,
// moveCarTo and carParts check for that.
void GamePlayManager::spawnCar() {
    auto* vehiclesScene = engine().findComponent<VehicleSceneManager>();
    if (!vehiclesScene || vehicles.empty())
        return;
    // The car starts at the stored selection's spawn point, in free driving too (the area shown
    // is then the free-driving one).
    LevelLayout* start = layoutOf(levelObject(nightMode(), runLevel()));
    GameObject* spawn = start ? start->spawn : nullptr;
    if (!spawn)
        return;
    // Kept as the fallback of respawnPoint, for a car whose RepositionCar holds no point of its
    // own.
    spawnPointOfRun_ = &spawn->transform();
    vehiclesScene->spawn(vehicles[static_cast<std::size_t>(carNo)], spawn->transform().position(),
                         spawn->transform().rotation());

    controllerOfPlayerCar = vehiclesScene->activePlayerVehicle();
    if (!controllerOfPlayerCar)
        return;
    controllerOfPlayerCar->checkWiring();
    playerCar = &controllerOfPlayerCar->gameObject();
    car_.reset(controllerOfPlayerCar);
    const CarSlots& parts = controllerOfPlayerCar->parts;
    wheels = parts.wheels;
    lights = parts.lamps.container;
    busPivot = parts.busLookAt;
    carArrow = parts.arrow;

    if (pref(GameConstants::nightMode) == 1) {
        controllerOfPlayerCar->setHighBeams(true);
        for (GameObject* lamp : parts.lamps.night())
            lamp->setActive(true);
    } else {
        controllerOfPlayerCar->setHighBeams(false);
    }
    miniMap->getComponent<Minimap>()->setPlayer(&playerCar->transform());
    // Searched upwards, since the body may sit on an ancestor of the car object. resetTheCar stops
    // the car through it.
    RBofPlayerCar = playerCar->getComponentInParent<RigidBody>();
}

// Switches one level on and none off, so the scene has to start with its other levels hidden.
void GamePlayManager::selectedLevelActive() {
    if (GameObject* level = levelBeingPlayed())
        level->setActive(true);
}

void GamePlayManager::selectedRimAndColorsApplied() {
    const CarSlots* parts = carParts();
    if (!playerCar || !parts)
        return;
    Material& paint = parts->body->material();
    // Both colours are read straight from GameConstants and not through the preferences, so they
    // have to be set before this scene starts.
    paint.setColor("_Color", GameConstants::colorCodeSelected);
    paint.setColor("_CandyColor", GameConstants::candyColorCodeSelected);
    // A car with no rim recorded as chosen wears rim 0: a car is never shown without wheels.
    const int chosen = ProfileKeys::chosenItem(engine().prefs(), GameConstants::selectedRimNo,
                                               carNo, GameConstants::totalRims);
    // Visits every rim number, so the unchosen rims are switched off as well: with 2 chosen, entry
    // 2 of each list is enabled and the others are disabled. The size check allows lists shorter
    // than totalRims.
    for (int r = 0; r < GameConstants::totalRims; ++r) {
        const bool fitted = r == chosen;
        for (const std::vector<MeshRenderer*>& rims : parts->rims)
            if (static_cast<std::size_t>(r) < rims.size())
                rims[static_cast<std::size_t>(r)]->setEnabled(fitted);
    }
}

// The full look (the stored setting 2): post-processing and the sun's or moon's shadows.
void GamePlayManager::lowQualityOnButtonClicked() {
    postProcessing->layer = 8;
    setSkyShadows(true);
}

// Low quality (the stored setting 1): no post-processing and no shadow map, which together take
// a frame to about half its cost on a software renderer.
void GamePlayManager::lowQualityOffButtonClicked() {
    postProcessing->layer = 0;
    setSkyShadows(false);
}

// Both lights are set, so the choice holds whichever of the two lights the scene.
void GamePlayManager::setSkyShadows(bool on) {
    for (GameObject* sky : {dayLight, nightLight})
        sky->getComponent<Light>()->castShadows = on;
}

// Moves the gear lever to 1 and a tenth of a second later to 0.5. The scrollbar reports only
// changes, so the detour through 1 makes the final 0.5 a change even when the lever already stood
// there.
Routine GamePlayManager::gearControllerHandler() {
    if (UiScrollbar* lever = findScrollbar(gearButton))
        lever->setValue(1.0f);
    co_await WaitSeconds{0.1};
    // Looked up again because the scene may have changed during the wait.
    if (UiScrollbar* lever = findScrollbar(gearButton))
        lever->setValue(0.5f);
}

// ---------------------------------------------------------------- driving aids

void GamePlayManager::onFrame() {
    if (nosFiller) {
        const float f = nosFiller->fillAmount();
        const float dt = engine().time().deltaTime();
        if (isNosPressed) {
            // The gauge drains by 0.2 a second while boosting, so a full one lasts about 5
            // seconds; otherwise it refills by 0.01 a second, about 100 seconds from empty to
            // full.
            nosFiller->setFillAmount(f - 0.2f * dt);
            if (nosFiller->fillAmount() < 0.01f)
                isNosPressed = false;
        } else if (f < 1.0f) {
            nosFiller->setFillAmount(f + 0.01f * dt);
        }
        // Uses the same limit as nosButtonPressed, so the button looks usable exactly when a press
        // would start the boost. From empty that takes about 25 seconds of refilling.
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
    const LevelLayout* layout = levelLayout();
    // CheckPoint raises `i` each time one is entered, which moves the arrow on to the layout's
    // next target.
    GameObject* target = layout ? layout->target(i) : nullptr;
    // With no target left the arrow keeps its last direction and size.
    if (!target)
        return;
    const glm::vec3 from = playerCar->transform().position();
    // A parking bay is reached through its entrance: from afar the arrow leads to a point out
    // in front of it. Checkpoints and a pick-and-drop level's points are aimed at plainly.
    const bool bay = target == layout->bay && !layout->pickAndDrop();
    carArrow->transform().lookAt(bay ? bayAim_.aimFor(*target, from)
                                     : target->transform().position());
    // Close to its target the arrow shrinks, so it no longer hides the bay ahead from the chase
    // camera: full size from kArrowFullSize metres away, a third of it at the target.
    const glm::vec3 at = target->transform().position();
    // Height is left out, so a slope does not change the size. At 7.5 metres the scale is 7.5 / 15
    // = 0.5; below 5.25 metres the clamp holds it at 0.35.
    const float away = glm::length(glm::vec2(at.x - from.x, at.z - from.z));
    carArrow->transform().setLocalScale(glm::vec3(std::clamp(away / kArrowFullSize, 0.35f, 1.0f)));
}

void GamePlayManager::nosButtonPressed() {
    if (!nosFiller || !(nosFiller->fillAmount() > 0.25f))
        return;
    isNosPressed = true;
    // Boosting also holds the race input down, so the player needs no second finger for it.
    raceButton->getComponent<OnScreenInput>()->setPressed(true);
}

// Does not look at the gauge, so the race input held by nosButtonPressed is let go even after the
// gauge has run out.
void GamePlayManager::nosButtonReleased() {
    isNosPressed = false;
    raceButton->getComponent<OnScreenInput>()->setPressed(false);
}

void GamePlayManager::brakeLightsOn() {
    setBrakeLamps(true);
}

void GamePlayManager::brakeLightsOff() {
    setBrakeLamps(false);
}

void GamePlayManager::setBrakeLamps(bool on) {
    // No car is spawned in a scene with no cars or no spawn point.
    if (const CarSlots* parts = carParts())
        for (GameObject* lamp : parts->lamps.brake)
            lamp->setActive(on);
}

// The point held by the car's own RepositionCar wins over the spawn point of the run. The result
// is null when neither is set, so callers test it.
Transform* GamePlayManager::respawnPoint() const {
    if (playerCar)
        if (auto* reposition = playerCar->getComponent<RepositionCar>();
            reposition && reposition->spawnPoint)
            return reposition->spawnPoint;
    return spawnPointOfRun_;
}

// Sets position and rotation only; the body's speed is not touched here, which is why resetTheCar
// clears it first.
void GamePlayManager::moveCarTo(const Transform& point) {
    if (!playerCar)
        return;
    playerCar->transform().setPosition(point.position());
    playerCar->transform().setRotation(point.rotation());
}

void GamePlayManager::resetTheCar() {
    // Without this the car would carry its old speed and spin away from the respawn point.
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
    // Only setting 1 is turned down here and back up on resume; under setting 2 onStart has
    // already put the level at 0.01, and resuming must not raise it.
    if (pref(GameConstants::isSoundOn) == 1)
        setVehicleSoundLevel(0.01f);
    pausePanel->setActive(true);
    setTimeScale(kSlowTime);
}

void GamePlayManager::resumeButtonClicked() {
    playClick();
    if (pref(GameConstants::isSoundOn) == 1)
        setVehicleSoundLevel(1.0f);
    pausePanel->setActive(false);
    setTimeScale(1.0f);
}

void GamePlayManager::homeButtonClicked() {
    // Asks for an ad on every second press, at counts 0, 2, 4 and so on. The counter lives in
    // GameConstants and not in this run, so it goes on counting in the next one.
    if (GameConstants::homeCounter % 2 == 0)
        showInterstitial();
    ++GameConstants::homeCounter;
    hideBanner();
    playClick();
    // The time scale belongs to the engine and not to the scene, so it is restored before loading;
    // otherwise the next scene would start almost at a standstill.
    setTimeScale(1.0f);
    if (!engine().scenes().load(SceneNames::mainMenu))
        engine().log("GamePlayManager: Home stays in the driving scene");
}

void GamePlayManager::restartButtonClicked() {
    // Next and the summary's Restart end in this method too, so all of them share this counter,
    // apart from the one for Home.
    if (GameConstants::nextCounter % 2 == 0)
        showInterstitial();
    ++GameConstants::nextCounter;
    hideBanner();
    playClick();
    setTimeScale(1.0f);
    if (!engine().scenes().load(SceneNames::gamePlay))
        engine().log("GamePlayManager: Restart stays in this run");
}

void GamePlayManager::levelsButtonClicked() {
    hideBanner();
    playClick();
    if (audioManager) {
        audioManager->stop(GameConstants::gamePlaySound);
        audioManager->play(GameConstants::overAllSound);
    }
    setTimeScale(1.0f);
    if (!engine().scenes().load(SceneNames::levelSelection))
        engine().log("GamePlayManager: Levels stays in the driving scene");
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
    // Set before anything is paid, so a second call, even one made from within this one, stops at
    // the check above.
    completed_ = true;
    // The coins and the unlock of a level won are one step on disk: a kill keeps both or
    // neither.
    const PreferenceStore::Batch win(engine().prefs());
    if (pref(GameConstants::isSoundOn) == 1)
        setVehicleSoundLevel(0.01f);
    Timer* timer = timeText ? timeText->gameObject().getComponent<Timer>() : nullptr;
    // Time left pays one coin for each whole second: 42.8 seconds left add 42.
    const int bonus = timer ? static_cast<int>(std::floor(timer->timeStart)) : 0;
    const std::size_t n = static_cast<std::size_t>(runLevel());
    const int reward = n < allLevelReward.size() ? allLevelReward[n] : 0;
    timeReward->text = std::to_string(bonus);
    levelCompletionTime->text = timeText->text;
    levelReward->text = std::to_string(reward);
    doubleReward->text = std::to_string(2 * reward);
    // The sum is made in long long, so reward plus bonus cannot overflow an int before Coins::add
    // sees it.
    const int total =
        Coins::add(pref(GameConstants::totalGold), static_cast<long long>(reward) + bonus);
    // Falls under the batch `win`, which lives until the function returns and therefore also
    // covers the unlock further down.
    engine().prefs().setInt(GameConstants::totalGold, total);
    // Read back from the store instead of using `total`, so the panel shows what the profile now
    // holds.
    TotalRewardTextLevelComplete->text = std::to_string(pref(GameConstants::totalGold));
    gameplayButtons->setActive(false);
    hideBanner();
    // Before the ad is asked for: the first win is where interstitials may begin.
    engine().prefs().setInt(GameConstants::levelCompletedOnce, 1);
    // The star row learns its count first: it keeps the interstitial asked for next from
    // covering the stars while they come.
    const float levelTime = n < levelTimes.size() ? levelTimes[n] : 0.0f;
    starsEarned = starsFor(timer ? timer->timeStart : 0.0f, levelTime);
    onStarsEarned(starsEarned);
    showInterstitial();
    levelCompleteCanvas->setActive(true);
    // The chase camera is switched off before the summary's camera comes on, so the two are not
    // active together.
    if (auto* vehiclesScene = engine().findComponent<VehicleSceneManager>())
        if (ChaseCamera* camera = vehiclesScene->activePlayerCamera())
            camera->gameObject().setActive(false);
    levelCompleteCamera->setActive(true);
    timerIsRunning = false;
    // The next level unlocks as the level is won, with its coins, so a player who closes the
    // game on the summary keeps it; the summary's buttons then add nothing more.
    unlockStep();
    vibrateIfEnabled();
    setTimeScale(kSlowTime);
}

// Only opens the revive offer and slows the run; the level-failed panel follows when the player
// turns the offer down.
void GamePlayManager::levelFailed() {
    vibrateIfEnabled();
    watchVideoToRevivePanel->setActive(true);
    setTimeScale(kSlowTime);
    if (pref(GameConstants::isSoundOn) == 1)
        setVehicleSoundLevel(0.01f);
}

void GamePlayManager::yesButtonOfWatchVideoToRevivePanelClicked() {
    // Marks what the reward is for before the ad is asked for, because the payout may come later
    // or not at all; onDestroyed clears the mark.
    GameConstants::revive = true;
    if (AdsManager::instance)
        AdsManager::instance->showRewardedAd();
}

void GamePlayManager::NoButtonOfWatchVideoToRevivePanelClicked() {
    showInterstitial();
    watchVideoToRevivePanel->setActive(false);
    levelFailPanel->setActive(true);
    setTimeScale(kSlowTime);
}

// Puts the car back on its respawn point and undoes what levelFailed did to the panel, the vehicle
// sound and the time scale.
void GamePlayManager::revive() {
    if (watchVideoToRevivePanel)
        watchVideoToRevivePanel->setActive(false);
    if (Transform* point = respawnPoint())
        moveCarTo(*point);
    isSpawned = true;
    // Makes the body dynamic again in case the failure had frozen it, and only after the car has
    // been moved.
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

// Pays the level's reward a second time, which together with the first payment makes the 2 *
// reward shown on the summary; the time bonus is not doubled. Hiding the button at the end keeps
// the player from asking again.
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
        // Only the newest unlocked level opens another: with 5 unlocked, winning 5 stores 6 and
        // winning 3 changes nothing. The last level of the mode opens none. The comparison uses
        // the numbers read at the start of the run, the write goes on from the stored one.
        if (selectedLevelNo2 == unlockedLevelNo2 && selectedLevelNo2 < total)
            engine().prefs().setInt(
                GameConstants::unlockedLevelNo2,
                UnlockedLevels::read(engine().prefs(), GameConstants::unlockedLevelNo2) + 1);
    } else if (selectedLevelNo == unlockedLevelNo && selectedLevelNo < total) {
        engine().prefs().setInt(
            GameConstants::unlockedLevelNo,
            UnlockedLevels::read(engine().prefs(), GameConstants::unlockedLevelNo) + 1);
    }
}

void GamePlayManager::nextButtonClicked() {
    playClick();
    unlockStep();
    const char* key =
        nightMode() ? GameConstants::selectedLevelNo2 : GameConstants::selectedLevelNo;
    // Goes on from the stored number, not from the fallback the run may have used. With 30 levels,
    // 30 becomes 31 and wraps to 1, and a stored -1 also ends at 1.
    int next = pref(key) + 1;
    // After the last level of a mode the selection wraps to its first level.
    if (next > levelCount() || next < 1)
        next = 1;
    engine().prefs().setInt(key, next);
    // Loads the driving scene again, whose onStart then reads the number stored just above, so the
    // write has to come first.
    restartButtonClicked();
}

// After a win unlockStep has already run and returns at once, so leaving through this button does
// not unlock a second level.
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
