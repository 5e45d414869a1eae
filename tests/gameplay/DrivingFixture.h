// DrivingFixture: a small driving scene built in code for the driving-scene tests: flat ground,
// six day and six night levels (spawn point and two arrow targets each, plus the free-driving
// area), the panels and widgets the controller uses, the two long-lived services (the ad
// controller on a scriptable fake), the vehicle package and two real cars from the game's car
// data, all on real Bullet physics.
#pragma once

#include "BuildSettings.h"
#include "content/data/CarDataLoader.h"
#include "content/models/CarTemplateBuilder.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletPhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessEffect.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScrollbar.h"
#include "engine/ui/UiText.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/LevelLayout.h"
#include "gameplay/Timer.h"
#include "platform/Minimap.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/OnScreenInput.h"
#include "platform/vehicle/VehicleSceneManager.h"
#include "profile/GameConstants.h"
#include "services/AdsManager.h"
#include "services/AudioManager.h"
#include "support/EngineFixture.h"
#include "support/FakeAdService.h"

#include <cmath>
#include <functional>

namespace pb::test {

// Builds a complete driving scene in code and gives tests short ways to drive it and read it.
// SetUp clears the static instances and installs physics; a test then sets preferences and content
// hooks, and startRun() builds the scene and runs the first frame, which starts the run.
// resetScene() leaves that scene so another can be started in the same test. The audio and ad
// services outlast it, and buildServices() picks them up again instead of making a second pair.
// The object pointers are filled during the build, so they are for use after startRun().
class DrivingFixture : public EngineFixture {
  protected:
    static constexpr int kLevels = 6;

    FakeAdService ads;
    // One entry for each level from 0 to 6, matching the kLevels + 1 levels that buildLevels()
    // makes. Both lists are handed to the controller during the build, so a test that wants other
    // values changes them before startRun().
    std::vector<float> levelTimes{0, 60, 90, 120, 150, 200, 250};
    std::vector<int> rewards{0, 50, 100, 150, 200, 250, 300};
    // Extra objects a test puts into the levels; runs inside the scene build.
    std::function<void()> extraLevelContent;
    // Builds the children after "Spawn" of level `n` (day or night) instead of the two arrow
    // targets when it returns true; runs inside the scene build.
    std::function<bool(GameObject& level, int n, bool night)> levelContent;

    // Null until startRun() and again after resetScene(). The other scene pointers are not cleared
    // there and get new values at the next build.
    GamePlayManager* gm = nullptr;
    VehicleSceneManager* vehicleScene = nullptr;
    AudioManager* audio = nullptr;
    std::shared_ptr<AudioMixer> mixer;
    GameObject *levelParent = nullptr, *levelParentNight = nullptr;
    GameObject *pausePanel = nullptr, *levelFailPanel = nullptr, *revivePanel = nullptr;
    GameObject *completePanel = nullptr, *gameplayButtons = nullptr, *completeCamera = nullptr;
    GameObject *doubleRewardButton = nullptr, *nosButton = nullptr, *raceButton = nullptr;
    GameObject *gearButton = nullptr, *postProcessing = nullptr, *respawnVolume = nullptr;
    GameObject* groundObject = nullptr;
    // Stays at -1 until the controller reports a result, which tells "not reported" from zero
    // stars. resetScene() does not set it back.
    int starsShown = -1; // what the controller told the level-complete panel

    void SetUp() override {
        // The instances are static and could still refer to an earlier test's objects.
        // buildServices() takes an existing audio manager as its sign to build nothing, so a
        // leftover one would leave this test without services of its own.
        AudioManager::instance.reset();
        AdsManager::instance.reset();
        GamePlayManager::instance.reset();
        GameConstants::resetRunValues();
        GameConstants::totalLevels = kLevels;
        // Has to be in place before startRun() creates colliders and cars.
        engine.setPhysics(std::make_unique<BulletPhysicsWorld>(engine));
        // Empty scenes under the names the tests and the controller load: a load then succeeds and
        // shows up in loadedScene() without building anything.
        for (const char* scene : {"MainMenu", "LevelSelection", "GamePlay", "Reset"})
            engine.scenes().registerScene(scene, [](Engine&) {});
    }

    static const std::vector<CarData>& cars() {
        // Loaded once and shared by the tests in this process. If loading throws, the static stays
        // uninitialised, the test fails with the loader's message, and the next call tries again.
        static const std::vector<CarData> loaded = [] {
            std::string error;
            auto data = CarDataLoader::load(std::string(build::kDataDir) + "/cars.json", error);
            if (!data)
                throw std::runtime_error(error);
            return *data;
        }();
        return loaded;
    }

    // Builds the scene and runs `framesToRun` frames (the first one starts the run).
    void startRun(int framesToRun = 1) {
        // Passing 0 builds without running a frame, for tests that want to choose the length of
        // the first one themselves.
        build([&] { buildScene(); });
        if (framesToRun > 0)
            frames(framesToRun);
    }

    // Leaves the driving scene (the long-lived services stay) so that a case can start afresh.
    void resetScene() {
        // Loading the empty scene removes the driving scene's objects before the next build makes
        // new ones.
        engine.loadSceneNow("Reset");
        // A case may have left time stopped, and the next run would then stand still.
        engine.time().timeScale = 1.0f;
        ads.calls.clear();
        // The hooks belong to one case, so a test sets them after this call and before the next
        // startRun().
        extraLevelContent = nullptr;
        levelContent = nullptr;
        gm = nullptr;
    }

    // Level 0 is created first in its container, so the child index is the level number.
    GameObject* dayLevel(int n) const { return levelParent->child(static_cast<std::size_t>(n)); }
    GameObject* nightLevel(int n) const {
        return levelParentNight->child(static_cast<std::size_t>(n));
    }
    // The timer is found through the label because buildScene() puts both components on the "Time"
    // object.
    Timer* timer() const { return gm->timeText->gameObject().getComponent<Timer>(); }
    OnScreenInput* boostInput() const { return raceButton->getComponent<OnScreenInput>(); }
    float vehicleLevel() const { return mixer->getFloat(AudioManager::kVehicleLevelParam); }
    const std::string& loadedScene() { return engine.scenes().activeScene(); }

    // Searches by name and returns null for an unknown one. clicks() and isPlaying() use the
    // result unchecked, so their names must be among the sounds that buildServices() adds.
    AudioSource* source(const std::string& name) const {
        for (auto& s : audio->sounds)
            if (s.name == name)
                return s.source.get();
        return nullptr;
    }
    unsigned clicks() const { return source(GameConstants::buttonClickSound)->playSerial(); }
    void playSound(const std::string& name) { audio->play(name); }
    bool isPlaying(const std::string& name) const { return source(name)->isPlaying(); }

    void payout() {
        // The fake holds the event until the frame below runs, so the reward has been handled by
        // the time this returns.
        ads.queue(AdEvent::RewardedVideoAdRewarded);
        frames(1);
    }
    // Full throttle for `seconds` of 0.02 s frames.
    void driveForward(float seconds) {
        engine.input().pressKey(Key::Up);
        // Rounded to whole frames: 1.5 s are 75.
        frames(static_cast<int>(std::lround(seconds * 50)), 0.02f);
        engine.input().releaseKey(Key::Up);
        // One more frame lets the car's controls see the released key before the test goes on.
        frames(1, 0.02f);
    }

  private:
    // Stretches the object over its parent, so panels and widgets need no positions here. These
    // tests call the controller directly and do not depend on where a button lies.
    GameObject& uiObject(const std::string& name, GameObject* parent, bool active = true) {
        GameObject& o = engine.createObject(name, parent);
        o.addComponent<UiRect>().stretch();
        o.setActive(active);
        return o;
    }
    UiText* text(const std::string& name, GameObject* parent) {
        // The dash shows that a label has not been written yet, which an empty or zero text would
        // not.
        return &uiObject(name, parent).addComponent<UiText>("-");
    }

    void buildServices() {
        // True from the second startRun() in a test onwards. The mixer and the ad manager from the
        // first build are still in use, so the audio pointer is all that needs setting.
        if (AudioManager::instance) {
            audio = AudioManager::instance.get();
            return;
        }
        GameObject& host = engine.createObject("Services");
        audio = &host.addComponent<AudioManager>();
        // source() looks sounds up by these names, so the click sound that GameConstants names has
        // to stay in the list.
        for (const char* name :
             {"OverallGameSound", "GamePlay", "ButtonClick", "UpgradeSound", "StarsSound"})
            audio->sounds.push_back(Sound{name, nullptr, 0.8f, 1.0f, false, false, {}});
        mixer = std::make_shared<AudioMixer>("Vehicles");
        // The parameter is exposed at full level and the group below is tied to the same name;
        // vehicleLevel() reads it back from this mixer.
        mixer->expose(AudioManager::kVehicleLevelParam, 1.0f);
        audio->vehicleMixer =
            std::make_shared<AudioMixerGroup>("Vehicles", mixer, AudioManager::kVehicleLevelParam);
        auto& adsManager = engine.createObject("Ads").addComponent<AdsManager>();
        adsManager.AdsKey = "test-key-000000";
        // Points at the fixture's own fake, so tests can queue events on it and read the calls it
        // received.
        adsManager.service = &ads;
    }

    void buildLevels() {
        GameObject& ground = engine.createObject("Ground");
        groundObject = &ground;
        // The box is 1 thick and centred half a unit down, which puts its top at y = 0. It reaches
        // 400 to each side, enough for the farthest target at x = 188, z = 330.
        ground.transform().setLocalPosition({0, -0.5f, 0});
        ground.addComponent<BoxCollider>(glm::vec3(800, 1, 800));

        levelParent = &engine.createObject("Levels");
        levelParentNight = &engine.createObject("NightLevels");
        // Runs from 0 to kLevels inclusive, giving seven levels in each container. Skipping one
        // would shift the indexes that dayLevel() and nightLevel() use.
        for (int n = 0; n <= kLevels; ++n)
            for (GameObject* container : {levelParent, levelParentNight}) {
                // Night levels lie 250 further along z, so their objects do not overlap the day
                // ones on the shared ground.
                const float z = container == levelParent ? 0.0f : 250.0f;
                GameObject& level = engine.createObject("Level " + std::to_string(n), container);
                level.setActive(false);
                // Added before the hook below is called, because the hook fetches it from the
                // level to register its own targets.
                auto& layout = level.addComponent<LevelLayout>();
                // Created first, which makes it child 0; tests count on the targets starting at
                // child 1.
                layout.spawn = &engine.createObject("Spawn", &level);
                layout.spawn->transform().setLocalPosition(
                    {static_cast<float>(n) * 30.0f, 0.2f, z});
                // An unset hook is skipped, and one that returns false leaves the level to the two
                // default targets.
                if (levelContent && levelContent(level, n, container == levelParentNight))
                    continue;
                for (float side : {1.0f, -1.0f}) {
                    const std::string name = side > 0 ? "Target 1" : "Target 2";
                    layout.targets.push_back(&engine.createObject(name, &level));
                    // Day level 1 spawns at (30, 0.2, 0), so its targets are at (38, 0, 40) and
                    // (22, 0, 80): one to each side, the second twice as far ahead.
                    layout.targets.back()->transform().setLocalPosition(
                        {static_cast<float>(n) * 30.0f + side * 8, 0, z + (side > 0 ? 40 : 80)});
                }
            }
        // Added after the loop, so in day level 2 it comes behind the targets and does not move
        // their indexes. It starts inactive and a test switches it on.
        respawnVolume = &engine.createObject("Respawn", dayLevel(2));
        respawnVolume->tag = "SpawnPoint";
        respawnVolume->addComponent<BoxCollider>(glm::vec3(12, 3, 1)).setTrigger(true);
        respawnVolume->setActive(false);
        // Runs last, when every level exists, so the hook can reach them through dayLevel() and
        // nightLevel().
        if (extraLevelContent)
            extraLevelContent();
    }

    void buildScene() {
        // Services come first because the vehicle setup below takes its mixer group from them, and
        // levels before the controller because it is given both containers.
        buildServices();
        buildLevels();

        GameObject& cameraObject = engine.createObject("Main Camera");
        cameraObject.addComponent<Camera>();
        cameraObject.addComponent<PostProcessEffect>();
        // The main camera's own object carries the effect, so this pointer and the camera object
        // are the same.
        postProcessing = &cameraObject;

        GameObject& canvas = engine.createObject("Canvas");
        canvas.addComponent<UiCanvas>();
        gameplayButtons = &uiObject("Gameplay Buttons", &canvas);
        pausePanel = &uiObject("Pause", &canvas, false);
        levelFailPanel = &uiObject("Failed", &canvas, false);
        revivePanel = &uiObject("Revive", &canvas, false);
        completePanel = &uiObject("Complete", &canvas, false);
        doubleRewardButton = &uiObject("Double", completePanel);
        doubleRewardButton->addComponent<UiButton>();
        nosButton = &uiObject("Nos", gameplayButtons);
        nosButton->addComponent<UiButton>();
        raceButton = &uiObject("Race", gameplayButtons);
        // The boost input sits on the race button, not on the boost button, and boostInput() looks
        // for it there.
        raceButton->addComponent<OnScreenInput>();
        gearButton = &uiObject("Gear", gameplayButtons);
        // The lever is a child of the gear button, to be found by a search through the children.
        uiObject("Lever", gearButton).addComponent<UiScrollbar>();
        completeCamera = &engine.createObject("Complete Camera");
        completeCamera->addComponent<Camera>();
        completeCamera->setActive(false);
        GameObject& map = uiObject("Minimap", &canvas);
        map.addComponent<Minimap>();

        auto& vehicles = engine.createObject("Vehicles").addComponent<VehicleSceneManager>();
        // The same component the controller reaches through its race button, so a press made by
        // the controller is what the vehicles read.
        vehicles.boostInput = raceButton->getComponent<OnScreenInput>();
        vehicles.vehicleMixerGroup = audio->vehicleMixer;
        vehicleScene = &vehicles;

        GameObject& manager = engine.createObject("GamePlayManager");
        // The component exists from here on, but the run starts with the first frame. The fields
        // below must be filled within this build so that they are set by then.
        gm = &manager.addComponent<GamePlayManager>();
        // Two real cars from the loaded data; at() throws if there are fewer, so the build fails
        // at once.
        gm->vehicles = {CarTemplateBuilder::make(cars().at(0)),
                        CarTemplateBuilder::make(cars().at(1))};
        gm->allLevelReward = rewards;
        gm->levelTimes = levelTimes;
        gm->levelParent = levelParent;
        gm->levelParentNight = levelParentNight;
        GameObject& time = uiObject("Time", gameplayButtons);
        gm->timeText = &time.addComponent<UiText>("--");
        time.addComponent<Timer>();
        // These labels hang under the completion panel, which starts inactive, so they do not show
        // until it does.
        gm->levelCompletionTime = text("Completion Time", completePanel);
        gm->levelReward = text("Level Reward", completePanel);
        gm->TotalRewardTextLevelComplete = text("Total", completePanel);
        gm->doubleReward = text("Double Reward", completePanel);
        gm->timeReward = text("Time Reward", completePanel);
        gm->pausePanel = pausePanel;
        gm->levelCompleteCanvas = completePanel;
        gm->gameplayButtons = gameplayButtons;
        gm->levelFailPanel = levelFailPanel;
        gm->levelCompleteCamera = completeCamera;
        // Loops over the addresses of the controller's two fields, so one body both creates the
        // object and stores it. Comparing the address picks the name.
        for (GameObject** sky : {&gm->dayLight, &gm->nightLight}) {
            *sky = &engine.createObject(sky == &gm->dayLight ? "DayLight" : "NightLight");
            (*sky)->addComponent<Light>().castShadows = true;
        }
        gm->nosButton = nosButton;
        gm->watchVideoToRevivePanel = revivePanel;
        gm->raceButton = raceButton;
        gm->gearButton = gearButton;
        gm->doubleRewardButton = doubleRewardButton;
        gm->miniMap = &map;
        // The fill of this image is the boost gauge itself: tests read and set it directly.
        gm->nosFiller = &uiObject("Nos Gauge", gameplayButtons).addComponent<UiImage>();
        gm->parkingImage = &uiObject("Parking Gauge", gameplayButtons).addComponent<UiImage>();
        gm->timeBar = &time;
        gm->terrain = groundObject;
        gm->fadeInFadeOutPickImage = &uiObject("Pick Fade", &canvas, false);
        gm->fadeInFadeOutDropImage = &uiObject("Drop Fade", &canvas, false);
        // Captures the fixture, which outlives the scene, and keeps the last number reported.
        gm->onStarsEarned = [this](int stars) { starsShown = stars; };
    }
};

} // namespace pb::test
