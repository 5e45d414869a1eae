// ShippedLevelFixture: the real driving scene, built from the shipped level and car data on
// real Bullet physics, with the ad controller on a scriptable fake: start a day or night level
// and drive it with a ScriptedDriver.
#pragma once

#include "content/scenes/DrivingSceneBuilder.h"
#include "engine/physics/BulletPhysicsWorld.h"
#include "gameplay/GamePlayManager.h"
#include "profile/GameConstants.h"
#include "services/AdsManager.h"
#include "services/AudioManager.h"
#include "support/EngineFixture.h"
#include "support/FakeAdService.h"
#include "support/FreshRun.h"
#include "support/ScriptedDriver.h"

#include <cstdlib>
#include <sstream>

namespace pb::test {

class ShippedLevelFixture : public EngineFixture {
  protected:
    FakeAdService ads;
    GamePlayManager* gm = nullptr;

    static std::string dataDir() { return shippedDataDir(); }

    void SetUp() override {
        startFreshRun(engine);
        for (const char* scene : {"MainMenu", "LevelSelection"})
            engine.scenes().registerScene(scene, [](Engine&) {});
        std::ostringstream err;
        ASSERT_TRUE(DrivingSceneBuilder::registerScene(engine, dataDir(), &ads, err)) << err.str();
    }

    void start(int level, bool night = false, int car = 0) {
        GameConstants::CarNo = car;
        prefs.setInt(GameConstants::nightMode, night ? 1 : 0);
        prefs.setInt(GameConstants::freeMode, 0);
        prefs.setInt(night ? GameConstants::selectedLevelNo2 : GameConstants::selectedLevelNo,
                     level);
        engine.loadSceneNow(DrivingSceneBuilder::kSceneName);
        step();
        gm = GamePlayManager::instance.get();
        ASSERT_NE(gm, nullptr);
        ASSERT_NE(gm->playerController(), nullptr);
    }

    // One frame of one physics step.
    void step(int n = 1) { frames(n, 0.02f); }

    // Drives the path; false if the car has not stopped on its end within `seconds`.
    bool drive(std::vector<glm::vec2> path, float seconds = 60.0f) {
        ScriptedDriver driver(*gm->playerController(), std::move(path));
        for (int s = 0; s < static_cast<int>(seconds * 50); ++s) {
            const bool done = driver.step();
            step();
            if (done) {
                driver.release();
                return true;
            }
        }
        driver.release();
        return false;
    }

    // Waits up to `seconds` of game time for `done`.
    template <typename F> bool waitFor(F done, float seconds) {
        for (int s = 0; s < static_cast<int>(seconds * 50); ++s) {
            if (done())
                return true;
            step();
        }
        return done();
    }

    GameObject* level() const { return gm->levelBeingPlayed(); }
    glm::vec2 carAt() const {
        const glm::vec3 p = gm->playerCar->transform().position();
        return {p.x, p.z};
    }
};

} // namespace pb::test
