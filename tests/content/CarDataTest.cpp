// The car data file: the shipped cars, the loader's refusals, and the template's object tree.
#include "CarTestData.h"
#include "content/CarDataLoader.h"
#include "content/CarTemplateBuilder.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletPhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "platform/vehicle/CarController.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

namespace pb::test {
namespace {

using nlohmann::json;

std::string shippedPath() {
    return carDataDir() + "/cars.json";
}

std::vector<CarData> shipped() {
    std::string error;
    auto cars = CarDataLoader::load(shippedPath(), error);
    EXPECT_TRUE(cars) << error;
    return cars.value_or(std::vector<CarData>{});
}

TEST(CarData, ShippedFileHoldsAtLeastSixCarsThatDifferInSizeLookAndHandling) {
    const auto cars = shipped();
    ASSERT_GE(cars.size(), 6u);
    std::set<std::string> names, styles, colours;
    std::set<int> prices;
    float shortest = 1e9f, longest = 0.0f, lightest = 1e9f, heaviest = 0.0f;
    for (const CarData& c : cars) {
        names.insert(c.name);
        styles.insert(c.look.style);
        colours.insert(std::to_string(c.look.color.r) + std::to_string(c.look.color.g));
        prices.insert(c.price);
        shortest = std::min(shortest, c.look.length);
        longest = std::max(longest, c.look.length);
        lightest = std::min(lightest, c.handling.mass);
        heaviest = std::max(heaviest, c.handling.mass);
    }
    EXPECT_EQ(names.size(), cars.size());
    EXPECT_GE(styles.size(), 6u);
    EXPECT_GE(colours.size(), 6u);
    EXPECT_GE(prices.size(), 6u);
    EXPECT_EQ(cars.front().price, 0); // the first car is the free one
    EXPECT_GT(longest, shortest * 1.5f);
    EXPECT_GT(heaviest, lightest * 2.0f);
}

json validFile() {
    return json::parse(R"({"cars": [{
        "name": "Test", "price": 10,
        "stats": {"speed": 5, "acceleration": 5, "handling": 5, "braking": 5},
        "look": {"width": 1.8, "length": 4.2, "bodyHeight": 0.7, "color": "#336699"},
        "handling": {"mass": 1200, "engineForce": 5000, "brakeForce": 9000,
                     "maxSteerAngle": 35, "maxSpeedKmh": 160, "wheelRadius": 0.32,
                     "wheelBase": 2.6, "track": 1.5}
    }, {
        "name": "Other", "price": 20,
        "stats": {"speed": 5, "acceleration": 5, "handling": 5, "braking": 5},
        "look": {"width": 1.8, "length": 4.2, "bodyHeight": 0.7, "color": "#336699"},
        "handling": {"mass": 1200, "engineForce": 5000, "brakeForce": 9000,
                     "maxSteerAngle": 35, "maxSpeedKmh": 160, "wheelRadius": 0.32,
                     "wheelBase": 2.6, "track": 1.5, "rollingResistance": 0.2,
                     "engineBraking": 0.4}
    }]})");
}

TEST(CarData, AValidFileLoadsWithDefaultsForWhatItLeavesOut) {
    std::string error;
    auto cars = CarDataLoader::parse(validFile().dump(), "cars.json", error);
    ASSERT_TRUE(cars) << error;
    ASSERT_EQ(cars->size(), 2u);
    const CarData& c = cars->front();
    EXPECT_EQ(c.name, "Test");
    EXPECT_FLOAT_EQ(c.handling.mass, 1200.0f);
    EXPECT_FLOAT_EQ(c.handling.wheelBase(), 2.6f);
    EXPECT_FLOAT_EQ(c.handling.halfTrack, 0.75f);
    EXPECT_EQ(c.look.style, "sedan");
    EXPECT_EQ(c.look.candyColor, glm::vec4(1.0f));
    EXPECT_NEAR(c.look.color.b, 0.6f, 0.01f);
    // What slows a car off the pedals: the game's defaults, or the file's own figures.
    EXPECT_FLOAT_EQ(c.handling.rollingResistance, CarSettings{}.rollingResistance);
    EXPECT_FLOAT_EQ(c.handling.engineBraking, CarSettings{}.engineBraking);
    EXPECT_FLOAT_EQ(cars->back().handling.rollingResistance, 0.2f);
    EXPECT_FLOAT_EQ(cars->back().handling.engineBraking, 0.4f);
}

struct BadCase {
    const char* name;
    void (*spoil)(json&);
    const char* field; // expected in the message after the file name
};

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class CarDataRejectTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(CarDataRejectTest, RejectsTheFileNamingFileAndField) {
    json file = validFile();
    GetParam().spoil(file);
    std::string error;
    EXPECT_FALSE(CarDataLoader::parse(file.dump(), "data/cars.json", error));
    EXPECT_EQ(error.rfind(std::string("data/cars.json: ") + GetParam().field, 0), 0u) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CarDataRejectTest,
    ::testing::Values(
        BadCase{"NoCars", [](json& f) { f.erase("cars"); }, "cars"},
        BadCase{"EmptyCars", [](json& f) { f["cars"] = json::array(); }, "cars"},
        BadCase{"NegativeMass", [](json& f) { f["cars"][1]["handling"]["mass"] = -5; },
                "cars[1].handling.mass"},
        BadCase{"MassAsText", [](json& f) { f["cars"][0]["handling"]["mass"] = "heavy"; },
                "cars[0].handling.mass"},
        BadCase{"MissingLook", [](json& f) { f["cars"][0].erase("look"); }, "cars[0].look"},
        BadCase{"BadColour", [](json& f) { f["cars"][0]["look"]["color"] = "#zz"; },
                "cars[0].look.color"},
        BadCase{"StatOutOfRange", [](json& f) { f["cars"][0]["stats"]["speed"] = 11; },
                "cars[0].stats.speed"},
        BadCase{"FractionalPrice", [](json& f) { f["cars"][0]["price"] = 1.5; }, "cars[0].price"},
        BadCase{"WheelBaseLongerThanCar",
                [](json& f) { f["cars"][0]["handling"]["wheelBase"] = 5.0; },
                "cars[0].handling.wheelBase"},
        BadCase{"RollingResistanceTooHigh",
                [](json& f) { f["cars"][1]["handling"]["rollingResistance"] = 0.8; },
                "cars[1].handling.rollingResistance"},
        BadCase{"NegativeEngineBraking",
                [](json& f) { f["cars"][0]["handling"]["engineBraking"] = -0.1; },
                "cars[0].handling.engineBraking"},
        BadCase{"UnknownDrive", [](json& f) { f["cars"][0]["handling"]["drive"] = "sideways"; },
                "cars[0].handling.drive"},
        BadCase{"GearsGoingUp",
                [](json& f) {
                    f["cars"][0]["handling"]["gears"] = {3.0, 3.5};
                },
                "cars[0].handling.gears[1]"},
        BadCase{"DuplicateName", [](json& f) { f["cars"][1]["name"] = "Test"; }, "cars[1].name"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CarData, UnreadableOrNonJsonFilesAreRejectedWithTheFileName) {
    std::string error;
    EXPECT_FALSE(CarDataLoader::parse("{ not json", "data/cars.json", error));
    EXPECT_EQ(error.rfind("data/cars.json: is not valid JSON at line 1, column 4: ", 0), 0u)
        << error;
    EXPECT_FALSE(CarDataLoader::load("/no/such/dir/cars.json", error));
    EXPECT_EQ(error, "/no/such/dir/cars.json: cannot be read");
}

class CarTemplateTest : public EngineFixture {
  protected:
    CarTemplateTest() { engine.setPhysics(std::make_unique<BulletPhysicsWorld>(engine)); }
};

TEST_F(CarTemplateTest, EveryCarHasTheTreeTheDrivingSceneLooksFor) {
    for (const CarData& data : shipped()) {
        SCOPED_TRACE(data.name);
        GameObject& car = CarTemplateBuilder::make(data).build(engine);
        EXPECT_TRUE(car.getComponent<RigidBody>());
        EXPECT_TRUE(car.getComponent<CarController>());

        auto* body = car.child(0)->child(2)->child(1)->getComponent<MeshRenderer>();
        ASSERT_TRUE(body);
        EXPECT_TRUE(body->materials.front().hasColor("_Color"));
        EXPECT_TRUE(body->materials.front().hasColor("_CandyColor"));

        for (const char* tag : {"Wheels", "Lights", "BusLookAt", "Arrow", "PlayerCar", "Front",
                                "Back", "Left", "Right"})
            EXPECT_EQ(engine.findAllWithTag(tag).size(), 1u) << tag;
        GameObject* wheels = engine.findWithTag("Wheels");
        ASSERT_EQ(wheels->childCount(), 4u);
        for (GameObject* wheel : wheels->children()) {
            ASSERT_EQ(wheel->childCount(), 9u);
            for (GameObject* rim : wheel->children())
                EXPECT_TRUE(rim->getComponent<MeshRenderer>());
        }
        EXPECT_EQ(engine.findWithTag("Lights")->childCount(), 8u);
        for (const char* tag : {"Front", "Back", "Left", "Right"})
            EXPECT_TRUE(engine.findWithTag(tag)->getComponent<BoxCollider>()->isTrigger());
        EXPECT_FALSE(engine.findWithTag("PlayerCar")->getComponent<BoxCollider>()->isTrigger());
        engine.destroy(car);
        frames(1);
    }
}

} // namespace
} // namespace pb::test
