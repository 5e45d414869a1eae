// The car data file: the shipped cars and their garage paints, the loader's refusals, and the
// template's object tree.
#include "CarTestData.h"
#include "content/data/CarDataLoader.h"
#include "content/models/CarTemplateBuilder.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletPhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/HtmlColor.h"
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

// EXPECT_TRUE, because ASSERT_TRUE cannot be used in a function that returns a value. If loading
// fails, the failure is recorded here and the caller gets an empty list, so a loop over the cars
// just does nothing.
std::vector<CarData> shipped() {
    std::string error;
    auto cars = CarDataLoader::load(shippedPath(), error);
    EXPECT_TRUE(cars) << error;
    return cars.value_or(std::vector<CarData>{});
}

TEST(CarData, ShippedFileHoldsAtLeastSixCarsThatDifferInSizeLookAndHandling) {
    const auto cars = shipped();
    // Stops the test here when there are too few cars, because cars.front() below needs a list
    // that is not empty.
    ASSERT_GE(cars.size(), 6u);
    std::set<std::string> names, styles, colours;
    std::set<int> prices;
    // The starting values lie beyond any real car, so the first one replaces all four.
    float shortest = 1e9f, longest = 0.0f, lightest = 1e9f, heaviest = 0.0f;
    for (const CarData& c : cars) {
        names.insert(c.name);
        styles.insert(c.look.style);
        // The key is made of red and green alone, so two cars that differ only in blue count as
        // one colour. That can make the count too low but not too high.
        colours.insert(std::to_string(c.look.color.r) + std::to_string(c.look.color.g));
        prices.insert(c.price);
        shortest = std::min(shortest, c.look.length);
        longest = std::max(longest, c.look.length);
        lightest = std::min(lightest, c.handling.mass);
        heaviest = std::max(heaviest, c.handling.mass);
    }
    // Names must all differ, while styles, colours and prices need only six different values
    // between them, so more cars may share them.
    EXPECT_EQ(names.size(), cars.size());
    EXPECT_GE(styles.size(), 6u);
    EXPECT_GE(colours.size(), 6u);
    EXPECT_GE(prices.size(), 6u);
    EXPECT_EQ(cars.front().price, 0); // the first car is the free one
    // Strictly more than one and a half times: with a shortest car of 4 m, the longest has to be
    // over 6 m.
    EXPECT_GT(longest, shortest * 1.5f);
    EXPECT_GT(heaviest, lightest * 2.0f);
}

TEST(CarData, ShippedCarsHaveFourDistinctPaintsStartingWithTheirOwnColoursAndBarsThatFit) {
    using Stats = CarData::Stats;
    for (const CarData& c : shipped()) {
        SCOPED_TRACE(c.name);
        EXPECT_GT(c.stats.engine, 0.0f);
        // The full value is the upper end of the garage bar, so a stat above it would not fit; one
        // equal to it still does.
        EXPECT_LE(c.stats.engine, Stats::kEngineFull);
        EXPECT_GT(c.stats.grip, 0.0f);
        EXPECT_LE(c.stats.grip, Stats::kGripFull);
        EXPECT_GT(c.stats.nitro, 0.0f);
        EXPECT_LE(c.stats.nitro, Stats::kNitroFull);

        // An ASSERT, since paints[0] is read below. It ends the whole test, so the cars after a
        // failing one are not checked.
        ASSERT_EQ(c.paints.size(), CarData::kPaints);
        // Holds the codes as text, so what has to differ is the spelling of the body colour; candy
        // colours may repeat.
        std::set<std::string> bodies;
        for (const CarData::Paint& p : c.paints) {
            EXPECT_TRUE(parseHtmlColor(p.color)) << p.color;
            EXPECT_TRUE(parseHtmlColor(p.candyColor)) << p.candyColor;
            bodies.insert(p.color);
        }
        EXPECT_EQ(bodies.size(), CarData::kPaints);
        // The paint a car comes with is the one it wears before the player picks another.
        EXPECT_EQ(parseHtmlColor(c.paints[0].color), c.look.color);
        // The code is parsed before it is compared, so letter case and short forms make no
        // difference to the match.
        EXPECT_EQ(parseHtmlColor(c.paints[0].candyColor), c.look.candyColor);
    }
}

// A file the loader accepts, and the starting point for the tests that spoil it. It has two cars
// so that an error can be placed at index 1 as well as 0, and only the second gives the two
// resistance figures, which leaves the first to show the defaults. Each call parses a new copy, so
// a test may change it freely.
json validFile() {
    return json::parse(R"({"cars": [{
        "name": "Test", "price": 10,
        "stats": {"engine": 900, "grip": 180.5, "nitro": 40},
        "paints": [{"color": "#336699", "candyColor": "#FFFFFF"},
                   {"color": "#1E5AC8", "candyColor": "#f2f2f2"},
                   {"color": "#ABC", "candyColor": "#112233"},
                   {"color": "#C8102E", "candyColor": "#000"}],
        "look": {"width": 1.8, "length": 4.2, "bodyHeight": 0.7, "color": "#336699"},
        "handling": {"mass": 1200, "engineForce": 5000, "brakeForce": 9000,
                     "maxSteerAngle": 35, "maxSpeedKmh": 160, "wheelRadius": 0.32,
                     "wheelBase": 2.6, "track": 1.5}
    }, {
        "name": "Other", "price": 20,
        "stats": {"engine": 900, "grip": 180.5, "nitro": 40},
        "paints": [{"color": "#336699", "candyColor": "#FFFFFF"},
                   {"color": "#1E5AC8", "candyColor": "#f2f2f2"},
                   {"color": "#ABC", "candyColor": "#112233"},
                   {"color": "#C8102E", "candyColor": "#000"}],
        "look": {"width": 1.8, "length": 4.2, "bodyHeight": 0.7, "color": "#336699"},
        "handling": {"mass": 1200, "engineForce": 5000, "brakeForce": 9000,
                     "maxSteerAngle": 35, "maxSpeedKmh": 160, "wheelRadius": 0.32,
                     "wheelBase": 2.6, "track": 1.5, "rollingResistance": 0.2,
                     "engineBraking": 0.4}
    }]})");
}

TEST(CarData, AValidFileLoadsWithDefaultsForWhatItLeavesOut) {
    std::string error;
    // Turned back into text first, so the loader does its own JSON parsing as it would for a file.
    auto cars = CarDataLoader::parse(validFile().dump(), "cars.json", error);
    ASSERT_TRUE(cars) << error;
    ASSERT_EQ(cars->size(), 2u);
    const CarData& c = cars->front();
    EXPECT_EQ(c.name, "Test");
    EXPECT_FLOAT_EQ(c.handling.mass, 1200.0f);
    EXPECT_FLOAT_EQ(c.handling.wheelBase(), 2.6f);
    // The file gives the full track, 1.5, and the loader keeps half of it.
    EXPECT_FLOAT_EQ(c.handling.halfTrack, 0.75f);
    EXPECT_EQ(c.look.style, "sedan");
    // The first car's look names no candy colour, and white is what it gets.
    EXPECT_EQ(c.look.candyColor, glm::vec4(1.0f));
    // The look's colour is converted to numbers: the last pair of #336699 is 0x99, which is 153 of
    // 255, or 0.6.
    EXPECT_NEAR(c.look.color.b, 0.6f, 0.01f);
    // What slows a car off the pedals: the game's defaults, or the file's own figures.
    EXPECT_FLOAT_EQ(c.handling.rollingResistance, CarSettings{}.rollingResistance);
    EXPECT_FLOAT_EQ(c.handling.engineBraking, CarSettings{}.engineBraking);
    // back() is the second car, the one whose figures are written in the file.
    EXPECT_FLOAT_EQ(cars->back().handling.rollingResistance, 0.2f);
    EXPECT_FLOAT_EQ(cars->back().handling.engineBraking, 0.4f);
    EXPECT_FLOAT_EQ(c.stats.engine, 900.0f);
    EXPECT_FLOAT_EQ(c.stats.grip, 180.5f);
    EXPECT_FLOAT_EQ(c.stats.nitro, 40.0f);
    // Paint codes are kept as written, short forms and lower case included.
    ASSERT_EQ(c.paints.size(), 4u);
    // Unlike the look's colour, a paint stays text, so the lower case has to survive.
    EXPECT_EQ(c.paints[1].candyColor, "#f2f2f2");
    EXPECT_EQ(c.paints[2].color, "#ABC");
    EXPECT_EQ(c.paints[3].candyColor, "#000");
}

TEST(CarData, AnUnknownFieldOfAPaintIsWarnedAbout) {
    json file = validFile();
    // Car 1 and paint 2 are different indices and neither is 0, so a path that mixed them up or
    // left one at its default would show.
    file["cars"][1]["paints"][2]["gloss"] = 0.5;
    std::string error;
    JsonFields::Warnings warnings;
    EXPECT_TRUE(CarDataLoader::parse(file.dump(), "data/cars.json", error, &warnings)) << error;
    // The whole list is compared, so a second warning fails the test too: optional fields that are
    // left out must not cause one.
    EXPECT_EQ(warnings, JsonFields::Warnings{
                            "data/cars.json: cars[1].paints[2].gloss: unknown field, ignored"});
}

struct BadCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything; all they work
    // on is the file passed in.
    void (*spoil)(json&);
    const char* field; // expected in the message after the file name
};

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

// Needs no engine, as the loader works on text alone.
class CarDataRejectTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(CarDataRejectTest, RejectsTheFileNamingFileAndField) {
    // A new valid file for each case, so the one spoiled value is the only reason to refuse it.
    json file = validFile();
    GetParam().spoil(file);
    std::string error;
    EXPECT_FALSE(CarDataLoader::parse(file.dump(), "data/cars.json", error));
    // rfind with position 0 matches only at the very start, so this asks whether the message
    // begins with the file name and the expected text. What follows is left open, which lets a
    // case give just the field or part of the wording as well.
    EXPECT_EQ(error.rfind(std::string("data/cars.json: ") + GetParam().field, 0), 0u) << error;
}

// Each case breaks one rule. Some depend on the values in validFile(): a wheel base of 5.0 is too
// long for a car of 4.2, erasing paint 3 of four leaves three, and the second car renamed to
// "Test" clashes with the first, with the later of the two being blamed.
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
        BadCase{"StatOutOfRange", [](json& f) { f["cars"][0]["stats"]["engine"] = 100001; },
                "cars[0].stats.engine: must be between 0 and 100000"},
        BadCase{"NegativeStat", [](json& f) { f["cars"][1]["stats"]["nitro"] = -1; },
                "cars[1].stats.nitro"},
        BadCase{"StatAsText", [](json& f) { f["cars"][0]["stats"]["grip"] = "high"; },
                "cars[0].stats.grip: must be a number"},
        BadCase{"MissingStat", [](json& f) { f["cars"][0]["stats"].erase("nitro"); },
                "cars[0].stats.nitro: is missing"},
        BadCase{"MissingPaints", [](json& f) { f["cars"][1].erase("paints"); },
                "cars[1].paints: is missing"},
        BadCase{"PaintsNotAList", [](json& f) { f["cars"][0]["paints"] = "#336699"; },
                "cars[0].paints: must be a list of 4 paints"},
        BadCase{"ThreePaints", [](json& f) { f["cars"][0]["paints"].erase(3); },
                "cars[0].paints: must hold exactly 4 paints, not 3"},
        BadCase{"FivePaints",
                [](json& f) { f["cars"][1]["paints"].push_back(f["cars"][1]["paints"][0]); },
                "cars[1].paints: must hold exactly 4 paints, not 5"},
        BadCase{"PaintNotAnObject", [](json& f) { f["cars"][0]["paints"][2] = "#336699"; },
                "cars[0].paints[2]: must be an object"},
        BadCase{"PaintCodeAsNumber", [](json& f) { f["cars"][1]["paints"][2]["color"] = 336699; },
                "cars[1].paints[2].color: must be a non-empty text"},
        BadCase{"BadPaintCode", [](json& f) { f["cars"][1]["paints"][1]["color"] = "#GG0000"; },
                "cars[1].paints[1].color: '#GG0000' is not an HTML colour code"},
        BadCase{"BadCandyCode", [](json& f) { f["cars"][0]["paints"][0]["candyColor"] = "1E5AC8"; },
                "cars[0].paints[0].candyColor: '1E5AC8' is not an HTML colour code"},
        BadCase{"MissingCandyColour",
                [](json& f) { f["cars"][0]["paints"][3].erase("candyColor"); },
                "cars[0].paints[3].candyColor: is missing"},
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
                    // nlohmann::json makes an array of these two numbers. Each gear has to be
                    // lower than the one before, so the fault is put at index 1, where 3.5 follows
                    // 3.0.
                    f["cars"][0]["handling"]["gears"] = {3.0, 3.5};
                },
                "cars[0].handling.gears[1]"},
        BadCase{"DuplicateName", [](json& f) { f["cars"][1]["name"] = "Test"; }, "cars[1].name"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(CarData, UnreadableOrNonJsonFilesAreRejectedWithTheFileName) {
    std::string error;
    // The n in column 3 could begin null, so the parser only gives up at the o, in column 4.
    EXPECT_FALSE(CarDataLoader::parse("{ not json", "data/cars.json", error));
    // Only the start is compared, because the words after the position come from the JSON library.
    EXPECT_EQ(error.rfind("data/cars.json: is not valid JSON at line 1, column 4: ", 0), 0u)
        << error;
    EXPECT_FALSE(CarDataLoader::load("/no/such/dir/cars.json", error));
    // Compared in full. The same string still held the message from the parse above, so this also
    // shows that a new error replaces the old one rather than being added to it.
    EXPECT_EQ(error, "/no/such/dir/cars.json: cannot be read");
}

class CarTemplateTest : public EngineFixture {
  protected:
    // Done in the constructor because GoogleTest runs it before SetUp(), so the Bullet world is in
    // place before any set-up code and before the first car is built.
    CarTemplateTest() { engine.setPhysics(std::make_unique<BulletPhysicsWorld>(engine)); }
};

TEST_F(CarTemplateTest, EveryCarHasTheTreeTheDrivingSceneLooksFor) {
    for (const CarData& data : shipped()) {
        SCOPED_TRACE(data.name);
        GameObject& car = CarTemplateBuilder::make(data).build(engine);
        EXPECT_TRUE(car.getComponent<RigidBody>());
        EXPECT_TRUE(car.getComponent<CarController>());

        // Reached by child index, so the order of the children is part of what is tested: an
        // object inserted ahead of the body would move it to another index.
        auto* body = car.child(0)->child(2)->child(1)->getComponent<MeshRenderer>();
        ASSERT_TRUE(body);
        // The materials must carry both colour properties, one for each of the two codes in a
        // paint.
        EXPECT_TRUE(body->materials.front().hasColor("_Color"));
        EXPECT_TRUE(body->materials.front().hasColor("_CandyColor"));

        // Exactly one object for each tag, so that a lookup by tag cannot pick the wrong one. The
        // count covers the whole engine and therefore depends on the previous car having been
        // removed.
        for (const char* tag : {"Wheels", "Lights", "BusLookAt", "Arrow", "PlayerCar", "Front",
                                "Back", "Left", "Right"})
            EXPECT_EQ(engine.findAllWithTag(tag).size(), 1u) << tag;
        GameObject* wheels = engine.findWithTag("Wheels");
        // ASSERT, so a car with the wrong number of wheels is not looked into any further.
        ASSERT_EQ(wheels->childCount(), 4u);
        for (GameObject* wheel : wheels->children()) {
            // Nine rims for each wheel, and each of them must be drawable, since the loop below
            // asks every child for a renderer.
            ASSERT_EQ(wheel->childCount(), 9u);
            for (GameObject* rim : wheel->children())
                EXPECT_TRUE(rim->getComponent<MeshRenderer>());
        }
        EXPECT_EQ(engine.findWithTag("Lights")->childCount(), 8u);
        for (const char* tag : {"Front", "Back", "Left", "Right"})
            EXPECT_TRUE(engine.findWithTag(tag)->getComponent<BoxCollider>()->isTrigger());
        // The four sides above are triggers, which report contact without blocking; the body has
        // to be solid, or the car would pass through what it hits.
        const auto* bodyCollider = engine.findWithTag("PlayerCar")->getComponent<Collider>();
        ASSERT_TRUE(bodyCollider);
        EXPECT_FALSE(bodyCollider->isTrigger());
        // The car is removed and a frame is run before the next one is built; with two cars in the
        // engine the tag counts above would find two of each.
        engine.destroy(car);
        frames(1);
    }
}

} // namespace
} // namespace pb::test
