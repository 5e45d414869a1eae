// FreshRun: what every test that builds a real scene does first: forget the long-lived
// services and the controllers of earlier tests, put the run values back as a new run of the
// application has them, and give the engine real Bullet physics. Also where the shipped data
// is ($PARKBAY_DATA when set, else the source tree's data folder the build passes in).
#pragma once

#include "engine/core/Engine.h"
#include "engine/physics/BulletPhysicsWorld.h"
#include "gameplay/GamePlayManager.h"
#include "profile/GameConstants.h"
#include "services/AdsManager.h"
#include "services/AudioManager.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace pb::test {

inline void startFreshRun(Engine& engine) {
    AudioManager::instance.reset();
    AdsManager::instance.reset();
    GamePlayManager::instance.reset();
    GameConstants::resetRunValues();
    engine.setPhysics(std::make_unique<BulletPhysicsWorld>(engine));
}

inline std::string shippedDataDir() {
    if (const char* dir = std::getenv("PARKBAY_DATA"); dir && *dir)
        return dir;
    return PARKBAY_TEST_DATA;
}

} // namespace pb::test
