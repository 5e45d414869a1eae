// AutopilotRun: one headless run of a shipped level (day, night or the free-driving area) in its
// own engine on real Bullet physics, with the ad controller on a fake, played in fixed 0.02 s
// frames until the level-complete panel or a fail panel shows or a cap of game time passes.
// Also lists the shipped levels, read from data/levels.json when the tests are registered.
#pragma once

#include "content/data/LevelDataLoader.h"
#include "content/scenes/DrivingSceneBuilder.h"
#include "engine/core/Engine.h"
#include "engine/physics/BulletPhysicsWorld.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "gameplay/GamePlayManager.h"
#include "profile/GameConstants.h"
#include "services/AdsManager.h"
#include "services/AudioManager.h"
#include "support/FakeAdService.h"
#include "support/FreshRun.h"
#include "support/RecordingHostServices.h"

#include <cstdlib>
#include <glm/vec3.hpp>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace pb::test {

struct ShippedLevel {
    std::string id; // "Day3", "Night12", "FreeDriving"
    bool night = false;
    bool free = false;
    int number = 0; // 0 for the free-driving area
    float time = 0; // the level's countdown
    bool pickAndDrop = false;
    int levels = 0; // how many day levels the file has: the last one's number
};

inline void PrintTo(const ShippedLevel& level, std::ostream* os) {
    *os << level.id;
}

enum class Outcome { Completed, Failed, TimedOut };

class AutopilotRun {
  public:
    static constexpr float kFrame = 0.02f;

    static std::string dataDir() { return shippedDataDir(); }

    // Every level of the shipped file; one entry named "Unreadable" when it does not load.
    static std::vector<ShippedLevel> shippedLevels() {
        std::string error;
        auto data = LevelDataLoader::load(dataDir() + "/" + DrivingSceneBuilder::kLevelFile, error);
        if (!data)
            return {{"Unreadable"}};
        std::vector<ShippedLevel> out;
        out.push_back({"FreeDriving", false, true, 0, data->freeDriving.time, false});
        for (int night = 0; night <= 1; ++night) {
            const auto& list = night ? data->night : data->day;
            for (std::size_t k = 0; k < list.size(); ++k)
                out.push_back({std::string(night ? "Night" : "Day") + std::to_string(k + 1),
                               night != 0, false, static_cast<int>(k + 1), list[k].time,
                               list[k].pickAndDrop.has_value(),
                               static_cast<int>(data->day.size())});
        }
        return out;
    }

    AutopilotRun() {
        startFreshRun(engine);
        for (const char* scene : {"MainMenu", "LevelSelection"})
            engine.scenes().registerScene(scene, [](Engine&) {});
        registered = DrivingSceneBuilder::registerScene(engine, dataDir(), &ads, errors);
    }

    // Loads the level's run; false when the scene or its car is missing.
    bool start(const ShippedLevel& level, int car = 0) {
        if (!registered)
            return false;
        GameConstants::CarNo = car;
        prefs.setInt(GameConstants::nightMode, level.night ? 1 : 0);
        prefs.setInt(GameConstants::freeMode, level.free ? 1 : 0);
        prefs.setInt(level.night ? GameConstants::selectedLevelNo2 : GameConstants::selectedLevelNo,
                     level.number);
        engine.loadSceneNow(DrivingSceneBuilder::kSceneName);
        engine.run(1, kFrame);
        gm = GamePlayManager::instance.get();
        return gm && gm->playerController();
    }

    bool completed() const { return gm->levelCompleteCanvas->activeSelf(); }
    bool failed() const {
        return gm->watchVideoToRevivePanel->activeSelf() || gm->levelFailPanel->activeSelf();
    }

    // Frames until an outcome or `seconds` of game time; the frame count is kept in `frames`.
    Outcome play(float seconds) {
        const int cap = static_cast<int>(seconds / kFrame);
        for (frames = 0; frames < cap; ++frames) {
            if (completed())
                return Outcome::Completed;
            if (failed())
                return Outcome::Failed;
            engine.run(1, kFrame);
        }
        return completed() ? Outcome::Completed : failed() ? Outcome::Failed : Outcome::TimedOut;
    }

    glm::vec3 carPosition() const { return gm->playerCar->transform().position(); }

    // The services are declared before the engine, so they outlive its shutdown.
    RecordingHostServices services;
    MemoryPreferenceStore prefs;
    FakeAdService ads;
    Engine engine{services, prefs};
    std::ostringstream errors;
    bool registered = false;
    GamePlayManager* gm = nullptr;
    int frames = 0;
};

} // namespace pb::test
