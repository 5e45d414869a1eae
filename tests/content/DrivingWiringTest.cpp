// The driving scene's wiring: built from the shipped data for every level by day and by night
// and for free driving, with every car, the scene's controllers (the driving controller, the
// car, the bays) find every field their builders fill, so a few frames log no "wiring:" line;
// and a builder that forgets one field is named by scene, controller and field.
#include "content/data/CarDataLoader.h"
#include "content/data/LevelDataLoader.h"
#include "gameplay/LevelLayout.h"
#include "parking/ParkingHandler.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/DrivingControls.h"
#include "support/ShippedLevelFixture.h"

#include <algorithm>
#include <functional>

namespace pb::test {
namespace {

// One run of the driving scene: level 0 stands for free driving.
struct DriveRun {
    int level = 0;
    bool night = false;
    int car = 0;
};

std::string runName(const ::testing::TestParamInfo<DriveRun>& info) {
    const DriveRun& r = info.param;
    const std::string mode = r.level == 0 ? "Free" : (r.night ? "Night" : "Day");
    return mode + (r.level == 0 ? "" : std::to_string(r.level)) + "Car" + std::to_string(r.car);
}

// Every shipped level by day and by night and free driving, each with every shipped car.
std::vector<DriveRun> everyRun() {
    std::string error;
    const auto levels = LevelDataLoader::load(shippedDataDir() + "/levels.json", error);
    const auto cars = CarDataLoader::load(shippedDataDir() + "/cars.json", error);
    std::vector<DriveRun> runs;
    if (!levels || !cars)
        return runs;
    for (int car = 0; car < static_cast<int>(cars->size()); ++car) {
        runs.push_back({0, false, car});
        for (bool night : {false, true}) {
            const auto& list = night ? levels->night : levels->day;
            for (int n = 1; n <= static_cast<int>(list.size()); ++n)
                runs.push_back({n, night, car});
        }
    }
    return runs;
}

// The layout of day level `n` as built, before the controller has started.
LevelLayout& dayLayout(GamePlayManager& gm, int n) {
    return *gm.levelParent->child(static_cast<std::size_t>(n))->getComponent<LevelLayout>();
}

// Makes car `k` build as before and then lose one part.
void forgetCarPart(GamePlayManager& gm, int k, std::function<void(CarSlots&)> forget) {
    VehicleTemplate& car = gm.vehicles.at(static_cast<std::size_t>(k));
    car.build = [inner = car.build, forget](Engine& e) -> GameObject& {
        GameObject& root = inner(e);
        forget(root.getComponent<CarController>()->parts);
        return root;
    };
}

class DrivingWiring : public ShippedLevelFixture {
  protected:
    // Builds the scene for `run` without starting it (its controllers start on the next frame).
    void build(const DriveRun& run) {
        GameConstants::CarNo = run.car;
        prefs.setInt(GameConstants::freeMode, run.level == 0 ? 1 : 0);
        prefs.setInt(GameConstants::nightMode, run.night ? 1 : 0);
        if (run.level > 0)
            prefs.setInt(run.night ? GameConstants::selectedLevelNo2
                                   : GameConstants::selectedLevelNo,
                         run.level);
        engine.loadSceneNow(DrivingSceneBuilder::kSceneName);
        built = engine.findComponent<GamePlayManager>();
        ASSERT_NE(built, nullptr);
    }

    std::vector<std::string> wiringLines() const {
        std::vector<std::string> lines;
        std::copy_if(services.logs.begin(), services.logs.end(), std::back_inserter(lines),
                     [](const std::string& l) { return l.rfind("wiring:", 0) == 0; });
        return lines;
    }

    GamePlayManager* built = nullptr;
};

class EveryShippedRun : public DrivingWiring, public ::testing::WithParamInterface<DriveRun> {};

TEST_P(EveryShippedRun, StartsWithEveryFieldWired) {
    build(GetParam());
    step(5);
    ASSERT_NE(GamePlayManager::instance.get(), nullptr);
    ASSERT_NE(GamePlayManager::instance->playerCar, nullptr);
    EXPECT_EQ(wiringLines(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(ShippedData, EveryShippedRun, ::testing::ValuesIn(everyRun()), runName);

// A builder that forgets one field: `forget` runs after the scene is built and before it
// starts; the run logs exactly `line`.
struct ForgottenField {
    const char* name;
    DriveRun run;
    std::function<void(GamePlayManager&)> forget;
    const char* line;
};

class ForgottenDrivingFields : public DrivingWiring,
                               public ::testing::WithParamInterface<ForgottenField> {};

// Day level 1 is a parking level; day level 7 a pick-and-drop one.
const ForgottenField kForgotten[] = {
    {"ThePausePanel",
     {1, false, 0},
     [](GamePlayManager& gm) { gm.pausePanel = nullptr; },
     "wiring: GamePlay: GamePlayManager.pausePanel is not wired"},
    {"TheStarReveal",
     {1, false, 0},
     [](GamePlayManager& gm) { gm.onStarsEarned = nullptr; },
     "wiring: GamePlay: GamePlayManager.onStarsEarned is not wired"},
    {"TheLevelsSpawnPoint",
     {1, false, 0},
     [](GamePlayManager& gm) { dayLayout(gm, 1).spawn = nullptr; },
     "wiring: GamePlay: GamePlayManager.levelLayout.spawn is not wired"},
    {"TheCarsArrow",
     {1, false, 2},
     [](GamePlayManager& gm) { forgetCarPart(gm, 2, [](CarSlots& p) { p.arrow = nullptr; }); },
     "wiring: GamePlay: CarController.parts.arrow is not wired"},
    {"ABrakeLamp",
     {1, false, 0},
     [](GamePlayManager& gm) {
         forgetCarPart(gm, 0, [](CarSlots& p) { p.lamps.brake[1] = nullptr; });
     },
     "wiring: GamePlay: CarController.parts.lamps is not wired"},
    {"TheHandbrakeButton",
     {1, false, 0},
     [](GamePlayManager& gm) { gm.engine().findComponent<DrivingControls>()->handbrake = nullptr; },
     "wiring: GamePlay: DrivingControls.handbrake is not wired"},
    {"ABaysMarking",
     {1, false, 0},
     [](GamePlayManager& gm) {
         dayLayout(gm, 1).bay->getComponent<ParkingHandler>()->parts.markers[1] = nullptr;
     },
     "wiring: GamePlay: ParkingHandler.parts.markers[1] is not wired"},
    {"TheDropPointsSpot",
     {7, false, 0},
     [](GamePlayManager& gm) {
         dayLayout(gm, 7).drop->getComponent<ParkingHandler>()->parts.spot = nullptr;
     },
     "wiring: GamePlay: ParkingHandler.dropPoint.parts.spot is not wired"},
};

TEST_P(ForgottenDrivingFields, AreNamedBySceneControllerAndField) {
    const ForgottenField& c = GetParam();
    build(c.run);
    c.forget(*built);
    step(5);
    EXPECT_EQ(wiringLines(), std::vector<std::string>{c.line});
}

INSTANTIATE_TEST_SUITE_P(OneEach, ForgottenDrivingFields, ::testing::ValuesIn(kForgotten),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace pb::test
