// The bay's sensor bookkeeping, marker colours, gauge and completion, fed first by trigger
// callbacks in exact sequences, then by a real car on real Bullet physics.
#include "parking/ParkingHandler.h"
#include "content/scenes/BayBuilder.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletPhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiImage.h"
#include "gameplay/DrivingFixture.h"
#include "parking/BayProbes.h"

namespace pb::test {
namespace {

struct Step {
    Ev kind;
    const char* tag;
    int times = 1;
};

struct SequenceCase {
    const char* name;
    std::vector<Step> steps;
    const char* flags; // the flags set afterwards: "FBLR" all four, "-B--" back only
    glm::vec4 colour;
    bool gaugeShown;
    float fill;
};

void PrintTo(const SequenceCase& c, std::ostream* os) {
    *os << c.name;
}

const LevelBay kBay{{0.0f, 20.0f}, 0.0f, 3.4f, 6.0f};

class ParkingBay : public DrivingFixture {
  protected:
    GameObject* bay = nullptr;
    GameObject* otherBay = nullptr;
    BayProbes probes;

    void startWithBays(bool parking = true, bool pickAndDrop = false) {
        extraLevelContent = [this, parking, pickAndDrop] {
            bay = &BayBuilder::parkingBay(engine, *dayLevel(1), kBay, false);
            otherBay = &BayBuilder::parkingBay(engine, *dayLevel(1),
                                               LevelBay{{12.0f, 20.0f}, 0.0f, 3.4f, 6.0f}, false);
            for (GameObject* b : {bay, otherBay}) {
                b->getComponent<ParkingHandler>()->isParkingLevel = parking;
                b->getComponent<ParkingHandler>()->isPickAndDropLevel = pickAndDrop;
            }
            probes.create(engine);
        };
        prefs.setInt(GameConstants::selectedLevelNo, 1);
        startRun();
        // The car stays far from the bays, so only the calls below reach them; the gauge is
        // hidden until a car stands in a bay, as the driving HUD builds it.
        gm->playerCar->transform().setPosition({-200, 0.3f, -200});
        gm->parkingImage->gameObject().setActive(false);
        frames(2, 0.02f);
    }

    void send(GameObject& target, Ev kind, const std::string& tag, int times = 1) {
        probes.send(target, kind, tag, times);
    }
    void enterAll(GameObject& target) { probes.enterAll(target); }
    glm::vec4 colour(GameObject& target, std::size_t marker = 0) const {
        return target.child(marker)->getComponent<MeshRenderer>()->material().color("_Color");
    }
    bool gaugeShown() const { return gm->parkingImage->gameObject().activeSelf(); }
    float fill() const { return gm->parkingImage->fillAmount(); }
};

class ParkingSequence : public ParkingBay, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(ParkingSequence, FlagsColoursAndGaugeFollowTheSensors) {
    const SequenceCase& c = GetParam();
    startWithBays();
    EXPECT_FALSE(gaugeShown());
    EXPECT_EQ(colour(*bay), ParkingHandler::kWhite);
    for (const Step& s : c.steps)
        send(*bay, s.kind, s.tag, s.times);
    const std::string set{gm->front ? 'F' : '-', gm->back ? 'B' : '-', gm->left ? 'L' : '-',
                          gm->right ? 'R' : '-'};
    EXPECT_EQ(set, c.flags);
    EXPECT_EQ(colour(*bay, 0), c.colour);
    EXPECT_EQ(colour(*bay, 1), c.colour);
    EXPECT_EQ(colour(*otherBay), ParkingHandler::kWhite); // its own material instances
    EXPECT_EQ(gaugeShown(), c.gaugeShown);
    EXPECT_NEAR(fill(), c.fill, 1e-5f);
}

const Step kAll[] = {
    {Ev::Enter, "Front"}, {Ev::Enter, "Back"}, {Ev::Enter, "Left"}, {Ev::Enter, "Right"}};
std::vector<Step> allThen(std::initializer_list<Step> more) {
    std::vector<Step> steps(std::begin(kAll), std::end(kAll));
    steps.insert(steps.end(), more);
    return steps;
}

const glm::vec4 kRed = ParkingHandler::kRed, kGreen = ParkingHandler::kGreen,
                kWhite = ParkingHandler::kWhite;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Sequences, ParkingSequence,
    ::testing::Values(
        SequenceCase{"OneSensorInPaintsRed", {{Ev::Enter, "Back"}}, "-B--", kRed, false, 0.0f},
        SequenceCase{"AllFourInShowAnEmptyGaugeStillRed", allThen({}), "FBLR", kRed, true, 0.0f},
        SequenceCase{"ASensorStayPaintsGreenWithoutFilling", allThen({{Ev::Stay, "Front", 3}}),
                     "FBLR", kGreen, true, 0.0f},
        SequenceCase{"BodyStaysFillTheGauge", allThen({{Ev::Stay, "PlayerCar", 10}}), "FBLR",
                     kGreen, true, 0.03f},
        SequenceCase{"BodyStayWithASensorOutDoesNothing",
                     {{Ev::Enter, "Front"}, {Ev::Enter, "Back"}, {Ev::Stay, "PlayerCar", 5}},
                     "FB--", kRed, false, 0.0f},
        SequenceCase{"ASensorLeavingHidesAndEmptiesTheGauge",
                     allThen({{Ev::Stay, "PlayerCar", 10}, {Ev::Exit, "Left"}}), "FB-R", kRed,
                     false, 0.0f},
        SequenceCase{"TheLastSensorLeavingPaintsWhite", {{Ev::Enter, "Right"}, {Ev::Exit, "Right"}},
                     "----", kWhite, false, 0.0f},
        SequenceCase{"AnyColliderEnteringWhileAllAreInResetsTheGauge",
                     allThen({{Ev::Stay, "PlayerCar", 10}, {Ev::Enter, "Untagged"}}), "FBLR", kRed,
                     true, 0.0f},
        SequenceCase{"ANonSensorLeavingRecoloursButKeepsTheGauge",
                     allThen({{Ev::Stay, "PlayerCar", 10}, {Ev::Exit, "Untagged"}}), "FBLR", kRed,
                     true, 0.03f},
        SequenceCase{"ANonSensorLeavingAnEmptyBayPaintsWhite", {{Ev::Exit, "PlayerCar"}}, "----",
                     kWhite, false, 0.0f}),
    [](const auto& test) { return std::string(test.param.name); });
// clang-format on

// The markings' three states differ in pattern as well as colour, so a player who cannot tell
// red from green still sees which state a bay is in.
TEST_F(ParkingBay, EachStateHasItsOwnPatternWhateverTheColour) {
    startWithBays();
    auto textures = [&] {
        return std::pair<std::string, std::string>{
            bay->child(0)->getComponent<MeshRenderer>()->material().texture,
            bay->child(1)->getComponent<MeshRenderer>()->material().texture};
    };
    const auto empty = textures();
    send(*bay, Ev::Enter, "Front");
    const auto part = textures();
    enterAll(*bay);
    send(*bay, Ev::Stay, "PlayerCar");
    const auto full = textures();
    EXPECT_EQ(colour(*bay), ParkingHandler::kGreen);
    for (const char* tag : {"Front", "Back", "Left", "Right"})
        send(*bay, Ev::Exit, tag);
    EXPECT_EQ(textures(), empty);

    EXPECT_EQ(empty, (std::pair<std::string, std::string>{"bay", "chevrons"}));
    // Part of the car out against all of it in: both markings change pattern.
    EXPECT_NE(part.first, full.first);
    EXPECT_NE(part.second, full.second);
    EXPECT_NE(part.second, empty.second);
    EXPECT_NE(full.second, empty.second);
    for (const auto& look : {empty, part, full}) {
        EXPECT_TRUE(AssetCatalogue::texture(look.first)) << look.first;
        EXPECT_TRUE(AssetCatalogue::texture(look.second)) << look.second;
    }
}

TEST_F(ParkingBay, TheGaugeIsFullAfter334BodyStaysAndCompletesOnThe335thOnce) {
    prefs.setInt(GameConstants::totalGold, 10);
    startWithBays();
    enterAll(*bay);
    send(*bay, Ev::Stay, "PlayerCar", 333);
    EXPECT_LT(fill(), 1.0f);
    send(*bay, Ev::Stay, "PlayerCar");
    EXPECT_EQ(fill(), 1.0f);
    EXPECT_FALSE(completePanel->activeSelf());
    send(*bay, Ev::Stay, "PlayerCar");
    EXPECT_TRUE(completePanel->activeSelf());
    EXPECT_FALSE(gaugeShown());
    const int paid = prefs.getInt(GameConstants::totalGold);
    EXPECT_GT(paid, 10 + rewards[1] - 1);
    // A completed bay ignores the car: later stays neither repaint nor pay again.
    send(*bay, Ev::Stay, "PlayerCar", 5);
    EXPECT_EQ(prefs.getInt(GameConstants::totalGold), paid);
    EXPECT_TRUE(bay->getComponent<ParkingHandler>()->hasCompleted());
}

TEST_F(ParkingBay, TwoBaysShareTheFlagsAndEachFillsTheOneGauge) {
    startWithBays();
    enterAll(*bay);
    send(*otherBay, Ev::Stay, "PlayerCar", 2);
    EXPECT_EQ(colour(*otherBay), ParkingHandler::kGreen);
    EXPECT_NEAR(fill(), 0.006f, 1e-6f);
}

TEST_F(ParkingBay, ABayWithBothFlagsCompletesLikeAParkingBay) {
    startWithBays(true, true);
    enterAll(*bay);
    send(*bay, Ev::Stay, "PlayerCar", 335);
    EXPECT_TRUE(completePanel->activeSelf());
    EXPECT_FALSE(gm->isDropPoint);
}

TEST_F(ParkingBay, ABayWithNeitherFlagLeavesTheFullGaugeShown) {
    startWithBays(false, false);
    enterAll(*bay);
    send(*bay, Ev::Stay, "PlayerCar", 400);
    EXPECT_EQ(fill(), 1.0f);
    EXPECT_TRUE(gaugeShown());
    EXPECT_FALSE(completePanel->activeSelf());
}

// On real Bullet, a car standing in the bay: its sensors and body enter in the first step, and
// every later step brings one stay per "PlayerCar" collider. One body collider completes the
// level in step 336 (334 stays to fill, the 335th completes); a car with two completes in step
// 169, the gauge filling twice a step.
TEST_F(ParkingBay, OnRealPhysicsEachBodyColliderFillsTheGaugeOnceAStep) {
    for (int bodies = 1; bodies <= 2; ++bodies) {
        SCOPED_TRACE(testing::Message() << bodies << " body colliders");
        if (bodies == 2)
            resetScene();
        startWithBays();
        if (bodies == 2)
            build([&] {
                GameObject& extra = engine.createObject("SecondBody", gm->playerCar);
                extra.tag = "PlayerCar";
                extra.addComponent<BoxCollider>(glm::vec3(1.0f, 0.5f, 1.0f), glm::vec3(0, 0.8f, 0));
            });
        gm->RBofPlayerCar->setKinematic(true);
        gm->playerCar->transform().setPosition(bay->transform().position());
        gm->playerCar->transform().setRotation(bay->transform().rotation());
        int steps = 0;
        while (!completePanel->activeSelf() && steps < 1000) {
            frames(1, 0.02f);
            ++steps;
        }
        EXPECT_EQ(steps, bodies == 1 ? 336 : 169);
    }
}

// A real car standing still in a real bay on real Bullet: every shipped car fits, and its
// sensors all count only when the whole car stands inside the markings.
struct PlacementCase {
    const char* name;
    // The car's centre from the bay's: 0, or metres beyond (+) or short of (-) the room the car
    // has on that side.
    float across, along;
    bool parked;
};

void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.name;
}

class RealCarInBay : public DrivingFixture, public ::testing::WithParamInterface<PlacementCase> {
  protected:
    void SetUp() override {
        DrivingFixture::SetUp();
        GamePlayManager::instance.reset();
    }
};

TEST_P(RealCarInBay, AllFourSensorsAreInOnlyWhenTheWholeCarIs) {
    const PlacementCase& c = GetParam();
    for (const CarData& car : cars()) {
        SCOPED_TRACE(car.name);
        const LevelBay bay = BayBuilder::fitted(kBay, {car.look.width, car.look.length});
        const float slackAcross = (bay.width - car.look.width) * 0.5f;
        const float slackAlong = (bay.length - car.look.length) * 0.5f;
        GameObject* carRoot = nullptr;
        GamePlayManager* manager = nullptr;
        build([&] {
            GameObject& level = engine.createObject("Level");
            BayBuilder::parkingBay(engine, level, bay, false);
            GameObject& m = engine.createObject("GamePlayManager");
            manager = &m.addComponent<GamePlayManager>();
            GameObject& gauge = engine.createObject("Gauge");
            manager->parkingImage = &gauge.addComponent<UiImage>();
            GamePlayManager::instance.reset(manager);
        });
        carRoot = &CarTemplateBuilder::build(engine, car);
        carRoot->getComponent<RigidBody>()->setKinematic(true);
        // A non-zero offset is measured from the edge of the car's room in the bay.
        const float across = c.across == 0.0f ? 0.0f : slackAcross + c.across;
        const float along = c.along == 0.0f ? 0.0f : slackAlong + c.along;
        const glm::vec3 at =
            glm::vec3(bay.position.x, 0.0f, bay.position.y) + glm::vec3(across, 0.0f, along);
        carRoot->transform().setPosition(at);
        frames(3, 0.02f);
        EXPECT_EQ(manager->front && manager->back && manager->left && manager->right, c.parked);
        engine.destroy(*carRoot);
        engine.destroy(manager->gameObject());
        frames(1, 0.02f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Placements, RealCarInBay,
    ::testing::Values(PlacementCase{"Centred", 0.0f, 0.0f, true},
                      PlacementCase{"JustInsideTheRightLine", -0.06f, 0.0f, true},
                      PlacementCase{"OverTheRightLine", 0.1f, 0.0f, false},
                      PlacementCase{"JustInsideTheClosedEnd", 0.0f, -0.06f, true},
                      PlacementCase{"NoseOverTheClosedEnd", 0.0f, 0.1f, false}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace pb::test
