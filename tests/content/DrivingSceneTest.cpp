// The driving scene built from the shipped level and car data on real Bullet physics: a run of
// each mode starts where the level says, fail volumes and terrain fail the run, the pause
// button pauses, and a broken data file keeps the scene from being registered. Driving into the
// bays is tried in tests/parking.
#include "CarTestData.h"
#include "content/data/LevelDataLoader.h"
#include "content/scenes/DrivingSceneBuilder.h"
#include "effects/starFxController.h"
#include "engine/physics/BulletPhysicsWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScrollbar.h"
#include "engine/ui/UiText.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/Timer.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/GearLever.h"
#include "profile/GameConstants.h"
#include "services/AdsManager.h"
#include "services/AudioManager.h"
#include "support/EngineFixture.h"
#include "support/FakeAdService.h"
#include "support/ShippedLevelFixture.h"
#include "support/UiPath.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace pb::test {
namespace {

class DrivingScene : public ShippedLevelFixture {
  protected:
    LevelData levels;

    void SetUp() override {
        ShippedLevelFixture::SetUp();
        std::string error;
        levels = LevelDataLoader::load(carDataDir() + "/levels.json", error).value();
    }

    void start(int level, bool night, bool free, int dayLevel = 1) {
        prefs.setInt(GameConstants::selectedLevelNo, night ? dayLevel : level);
        prefs.setInt(GameConstants::selectedLevelNo2, night ? level : 0);
        prefs.setInt(GameConstants::nightMode, night ? 1 : 0);
        prefs.setInt(GameConstants::freeMode, free ? 1 : 0);
        engine.loadSceneNow(DrivingSceneBuilder::kSceneName);
        frames(1, 0.02f);
        gm = GamePlayManager::instance.get();
        ASSERT_NE(gm, nullptr);
    }

    GameObject* shownLevel(const LevelDef*& def) const {
        GameObject* shown = nullptr;
        int count = 0;
        for (GameObject* container : {gm->levelParent, gm->levelParentNight})
            for (std::size_t n = 0; n < container->childCount(); ++n)
                if (container->child(n)->activeSelf()) {
                    shown = container->child(n);
                    ++count;
                }
        EXPECT_EQ(count, 1);
        def = nullptr;
        return shown;
    }

    GameObject* childNamed(GameObject& level, const std::string& name) const {
        for (GameObject* c : level.children())
            if (c->name == name)
                return c;
        return nullptr;
    }

    void teleportCar(glm::vec3 to) {
        gm->playerCar->transform().setPosition(to);
        gm->RBofPlayerCar->setVelocity(glm::vec3(0.0f));
    }
};

struct StartCase {
    const char* name;
    int level;
    bool night;
    bool free;
    int dayLevel; // the stored day selection, which must not time a night run
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class DrivingSceneStart : public DrivingScene, public ::testing::WithParamInterface<StartCase> {};

TEST_P(DrivingSceneStart, SpawnsAtTheLevelsSpawnShowsOneLevelAndArmsTheCountdown) {
    const StartCase& c = GetParam();
    start(c.level, c.night, c.free, c.dayLevel);
    const LevelDef* unused = nullptr;
    GameObject* shown = shownLevel(unused);
    GameObject* container = c.night && !c.free ? gm->levelParentNight : gm->levelParent;
    ASSERT_EQ(shown, container->child(c.free ? 0u : static_cast<std::size_t>(c.level)));

    const LevelDef& def = c.night ? levels.night[c.level - 1] : levels.day[c.level - 1];
    const glm::vec3 car = gm->playerCar->transform().position();
    EXPECT_NEAR(car.x, def.spawn.position.x, 0.3f);
    EXPECT_NEAR(car.z, def.spawn.position.y, 0.3f);
    // A night run counts down the table entry of its own number.
    const float expected = c.free ? 180.0f : levels.day[c.level - 1].time;
    const float left = gm->timeText->gameObject().getComponent<Timer>()->timeStart;
    EXPECT_TRUE(gm->timerIsRunning);
    EXPECT_LE(left, expected);
    EXPECT_GT(left, expected - 0.1f);
    EXPECT_EQ(gm->pausePanel->activeSelf() || gm->levelCompleteCanvas->activeSelf() ||
                  gm->levelFailPanel->activeSelf() || gm->watchVideoToRevivePanel->activeSelf() ||
                  gm->levelCompleteCamera->activeSelf(),
              false);
}

INSTANTIATE_TEST_SUITE_P(Modes, DrivingSceneStart,
                         ::testing::Values(StartCase{"DayLevel2", 2, false, false, 2},
                                           StartCase{"NightLevel4", 4, true, false, 3},
                                           StartCase{"FreeDrivingByDay", 1, false, true, 1}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(DrivingScene, BuildsOnlyTheLevelsThisRunCanPlayAndKeepsEveryLevelsPlace) {
    start(7, false, false);
    auto names = [](const LevelDef& free, const std::vector<LevelDef>& list) {
        std::vector<std::string> out{free.name};
        for (const LevelDef& l : list)
            out.push_back(l.name);
        return out;
    };
    auto childNames = [](GameObject& container) {
        std::vector<std::string> out;
        for (GameObject* c : container.children())
            out.push_back(c->name);
        return out;
    };
    EXPECT_EQ(childNames(*gm->levelParent), names(levels.freeDriving, levels.day));
    EXPECT_EQ(childNames(*gm->levelParentNight), names(levels.freeDriving, levels.night));
    // Day level 7 is played; level 1 stands by for a stored number that names no level.
    for (std::size_t n = 0; n < gm->levelParent->childCount(); ++n)
        EXPECT_EQ(gm->levelParent->child(n)->childCount() > 0, n == 1 || n == 7) << "level " << n;
    EXPECT_EQ(gm->levelBeingPlayed(), gm->levelParent->child(7));
}

struct FailCase {
    const char* name;   // the fail volume or terrain object of day level 1
    float approachX;    // where the car starts, east (+) or west (-) of the object's centre
    float heading;      // facing the object
    const char* title;  // what the revive offer calls it
    const char* reason; // the level-failed panel's line once the offer is declined
};
void PrintTo(const FailCase& c, std::ostream* os) {
    *os << c.name;
}

class DrivingSceneFailure : public DrivingScene, public ::testing::WithParamInterface<FailCase> {};

TEST_P(DrivingSceneFailure, DrivingIntoItOffersARevival) {
    start(1, false, false);
    frames(5, 0.02f);
    GameObject* hazard = childNamed(*gm->levelParent->child(1), GetParam().name);
    ASSERT_NE(hazard, nullptr);
    const glm::vec3 at = hazard->transform().position();
    teleportCar({at.x + GetParam().approachX, 0.3f, at.z});
    gm->playerCar->transform().setRotation(
        glm::angleAxis(glm::radians(GetParam().heading), glm::vec3(0, 1, 0)));
    frames(5, 0.02f);
    ASSERT_FALSE(gm->watchVideoToRevivePanel->activeSelf());
    engine.input().pressKey(Key::Up);
    for (int step = 0; step < 8 * 50 && !gm->watchVideoToRevivePanel->activeSelf(); ++step)
        frames(1, 0.02f);
    EXPECT_TRUE(gm->watchVideoToRevivePanel->activeSelf());
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.0001f);
    engine.input().releaseKey(Key::Up);
    frames(1, 0.02f);
    const auto textOf = [&](const char* path) {
        GameObject* o = objectAt(engine, path);
        return o && o->getComponent<UiText>() ? o->getComponent<UiText>()->text : "(none)";
    };
    EXPECT_EQ(textOf("RevivePanel/Card/Title"), GetParam().title);
    EXPECT_TRUE(clickAt(engine, "RevivePanel/Card/NoButton", true));
    frames(1, 0.02f);
    EXPECT_EQ(textOf("LevelFailedPanel/Card/Reason"), GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(Volumes, DrivingSceneFailure,
                         ::testing::Values(FailCase{"Water", 13.0f, 270.0f, "SPLASH!",
                                                    "You drove into the water."},
                                           FailCase{"Verge", -9.0f, 90.0f, "OFF THE ROAD!",
                                                    "You drove onto the grass."}),
                         [](const auto& test) { return std::string(test.param.name); });

// What a headless run builds of the cars: every part, renderer and collider a drawn run has, but
// no meshes, for the player's car (body, wheels and rims, lamps, arrow) and the parked cars.
TEST_F(DrivingScene, CarsGetMeshesOnlyWhenSomethingDraws) {
    struct Parts {
        int objects = 0, renderers = 0, meshes = 0, colliders = 0;
    };
    const auto partsOf = [](GameObject& root) {
        Parts p;
        std::vector<GameObject*> open{&root};
        while (!open.empty()) {
            GameObject* o = open.back();
            open.pop_back();
            ++p.objects;
            // A parked car's bay marking is the ground's shared quad, not a car mesh.
            const auto* r = o->getComponent<MeshRenderer>();
            if (r && o->name != "BayMarking") {
                ++p.renderers;
                p.meshes += r->mesh ? 1 : 0;
            }
            p.colliders += o->getComponent<Collider>() ? 1 : 0;
            for (GameObject* c : o->children())
                open.push_back(c);
        }
        return p;
    };
    std::array<std::pair<Parts, Parts>, 2> seen{}; // the player's car, then the parked cars
    for (const bool draws : {true, false}) {
        engine.setDrawsFrames(draws);
        start(1, false, false);
        Parts car = partsOf(*gm->playerCar), parked;
        for (GameObject* o : gm->levelParent->child(1)->children())
            if (o->name == "ParkedCar") {
                const Parts one = partsOf(*o);
                parked.objects += one.objects;
                parked.renderers += one.renderers;
                parked.meshes += one.meshes;
                parked.colliders += one.colliders;
            }
        ASSERT_GT(parked.objects, 0);
        EXPECT_EQ(car.meshes, draws ? car.renderers : 0);
        EXPECT_EQ(parked.meshes, draws ? parked.renderers : 0);
        (draws ? seen[0].first : seen[0].second) = car;
        (draws ? seen[1].first : seen[1].second) = parked;
    }
    for (const auto& [drawn, headless] : seen) {
        EXPECT_EQ(drawn.objects, headless.objects);
        EXPECT_EQ(drawn.renderers, headless.renderers);
        EXPECT_EQ(drawn.colliders, headless.colliders);
        EXPECT_GT(drawn.colliders, 0);
    }
}

TEST_F(DrivingScene, PauseButtonShowsThePausePanelAndSlowsTime) {
    start(3, false, false, 3);
    GameObject* pause = engine.findByName("PauseButton");
    ASSERT_NE(pause, nullptr);
    pause->getComponent<UiButton>()->click();
    EXPECT_TRUE(gm->pausePanel->activeSelf());
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.0001f);
    EXPECT_TRUE(ads.called("showInterstitial") || ads.called("isInterstitialReady"));
}

// The interstitial a win asks for waits until the level-complete panel's stars have all come,
// then is asked for once.
TEST_F(DrivingScene, TheWinsInterstitialWaitsUntilTheStarsHaveCome) {
    start(1, false, false);
    ads.interstitialReady = true;
    ads.calls.clear();
    gm->levelCompleted();
    auto* reveal = gm->levelCompleteCanvas->getComponentInChildren<starFxController>();
    ASSERT_NE(reveal, nullptr);
    for (int n = 0; n < 2000 && !reveal->isEnd; ++n) {
        ASSERT_FALSE(ads.called("showInterstitial")) << "shown over the stars at frame " << n;
        frames(1, 0.02f);
    }
    ASSERT_TRUE(reveal->isEnd);
    int shown = 0;
    for (GameObject* star : reveal->starFX)
        shown += star->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, gm->starsEarned);
    EXPECT_EQ(ads.count("showInterstitial"), 1);
    frames(5, 0.02f);
    EXPECT_EQ(ads.count("showInterstitial"), 1);
}

// The gear knob stands in the detent of the car's gear (D at the bottom, also while the lever's
// value rests at the half the start routine leaves), follows the finger while the lever is
// dragged, and settles in R's detent when let go in R's half.
TEST_F(DrivingScene, TheGearKnobShowsTheGearAndFollowsADrag) {
    start(1, false, false);
    frames(10, 0.02f); // past the start routine
    auto* gear = gm->gearButton->getComponent<GearLever>();
    ASSERT_NE(gear, nullptr);
    ASSERT_NE(gear->knob, nullptr);
    const Rect lever = engine.ui().worldRect(gear->lever->gameObject());
    const auto knobY = [&] { return engine.ui().worldRect(*gear->knob).center().y; };
    EXPECT_FLOAT_EQ(gear->lever->value(), 0.5f);
    EXPECT_FLOAT_EQ(gear->knobPosition(), 1.0f);
    EXPECT_GT(knobY(), lever.center().y + lever.size().y * 0.25f) << "D is at the bottom";

    // The brake held at rest backs the car up: the knob shows R with R's mark lit, and D again
    // once the car has stopped.
    ASSERT_NE(gear->reverseMark, nullptr);
    ASSERT_NE(gear->driveMark, nullptr);
    Input& in = engine.input();
    in.pressKey(Key::Down);
    frames(60, 0.02f);
    ASSERT_TRUE(gm->playerCar->getComponent<CarController>()->gear() < 0);
    EXPECT_FLOAT_EQ(gear->knobPosition(), 0.0f);
    EXPECT_EQ(gear->reverseMark->color, gear->reverseColour);
    EXPECT_EQ(gear->driveMark->color, gear->idleMarkColour);
    in.releaseKey(Key::Down);
    frames(150, 0.02f);
    EXPECT_FLOAT_EQ(gear->knobPosition(), 1.0f);
    EXPECT_EQ(gear->driveMark->color, gear->driveColour);
    EXPECT_EQ(gear->reverseMark->color, gear->idleMarkColour);

    in.pointer(PointerPhase::Down, {lever.center().x, lever.max.y - 5.0f}, 4);
    frames(1, 0.02f);
    in.pointer(PointerPhase::Move, lever.center() - glm::vec2(0.0f, lever.size().y * 0.15f), 4);
    frames(1, 0.02f);
    EXPECT_LT(gear->lever->value(), 0.5f);
    EXPECT_FLOAT_EQ(gear->knobPosition(), gear->lever->value()) << "under the finger";
    EXPECT_NEAR(knobY(), lever.center().y - lever.size().y * 0.15f, 12.0f);
    EXPECT_STREQ(gear->selected(), "R");
    in.pointer(PointerPhase::Up, lever.center() - glm::vec2(0.0f, lever.size().y * 0.15f), 4);
    frames(1, 0.02f);
    EXPECT_FLOAT_EQ(gear->knobPosition(), 0.0f) << "let go, it sits in R";
    EXPECT_LT(knobY(), lever.center().y - lever.size().y * 0.25f);
    EXPECT_TRUE(gm->playerCar && gm->gearButton->getComponent<GearLever>()->reverse());
}

TEST(DrivingSceneData, ABrokenLevelFileKeepsTheSceneUnregisteredWithAMessage) {
    const auto dir = std::filesystem::temp_directory_path() / "parkbay-broken-levels";
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(carDataDir() + "/cars.json", dir / "cars.json",
                               std::filesystem::copy_options::overwrite_existing);
    std::ofstream(dir / "levels.json") << R"({"freeDriving": {"name": "x", "spawn": {}}})";
    RecordingHostServices services;
    MemoryPreferenceStore prefs;
    Engine engine(services, prefs);
    FakeAdService ads;
    std::ostringstream err;
    EXPECT_FALSE(DrivingSceneBuilder::registerScene(engine, dir.string(), &ads, err));
    EXPECT_FALSE(engine.scenes().hasScene(DrivingSceneBuilder::kSceneName));
    EXPECT_NE(err.str().find("levels.json: freeDriving.spawn.position: is missing"),
              std::string::npos)
        << err.str();
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace pb::test
