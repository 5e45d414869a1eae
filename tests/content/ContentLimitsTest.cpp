// The limits every content file is held to and the precision of what the loaders say about a
// file: nesting depth, syntax errors with line and column, long values cut short in messages,
// the cap on the car list, duplicate names, and warnings (not refusals) for unknown fields.
#include "CarTestData.h"
#include "content/data/CarDataLoader.h"
#include "content/data/JsonDocument.h"
#include "content/data/LevelDataLoader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace pb::test {
namespace {

using nlohmann::json;

// Reads the file anew on each call, so a test may change the result without touching another
// test's. A missing or malformed file throws and fails the test.
json shippedJson(const std::string& file) {
    std::ifstream in(carDataDir() + "/" + file);
    return json::parse(in);
}

// Loads `text` as levels.json or cars.json; the error, or "" when the file is taken.
std::string refusal(const std::string& file, const std::string& text,
                    JsonFields::Warnings* warnings = nullptr) {
    // The loaders get the name with "data/" in front, which is why the expected messages below
    // begin that way. Any file other than levels.json goes to the car loader.
    std::string error;
    const bool ok = file == "levels.json"
                        ? LevelDataLoader::parse(text, "data/" + file, error, warnings).has_value()
                        : CarDataLoader::parse(text, "data/" + file, error, warnings).has_value();
    return ok ? "" : error;
}

// The opening brackets come first, so level n of the nesting opens at character n. The column
// numbers expected below build on that.
std::string nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// --- nesting depth ---

// The shipped file with `inserted` as the first item of its list `key`.
std::string shippedWith(const std::string& file, const std::string& key,
                        const std::string& inserted) {
    std::string text = shippedJson(file).dump();
    const std::string list = "\"" + key + "\":[";
    // The key must be in the file with a list that is not empty: the comma needs an item after it,
    // or the text would be broken in a second way.
    return text.insert(text.find(list) + list.size(), inserted + ",");
}

struct DeepCase {
    const char* name;
    const char* file;
    // A function, so that the text of 260,000 and more characters is built when its case runs and
    // not when the cases are registered.
    std::function<std::string()> text;
    const char* expected; // the message, up to the place
};

// GoogleTest finds this by the argument's type. Without it a failing case would be shown as the
// raw bytes of the struct.
void PrintTo(const DeepCase& c, std::ostream* os) {
    *os << c.name;
}

// The instantiated cases run as Files/DeepNesting, so the plain TEST of the same name further down
// does not mix two fixtures in one suite.
class DeepNesting : public ::testing::TestWithParam<DeepCase> {};

// Compares the beginning only, because the column depends on what the shipped file holds before
// the inserted brackets.
TEST_P(DeepNesting, IsRefusedWithFileNameDepthAndPlace) {
    const std::string error = refusal(GetParam().file, GetParam().text());
    EXPECT_EQ(error.rfind(GetParam().expected, 0), 0u) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Files, DeepNesting,
    ::testing::Values(
        // The shape that used to overflow the stack: 130,000 levels of '[' in a level.
        DeepCase{"LevelOf130000Brackets", "levels.json",
                 [] { return shippedWith("levels.json", "day", nested(130000)); },
                 "data/levels.json: nested deeper than 64 levels (line 1, column "},
        DeepCase{"CarOf130000Brackets", "cars.json",
                 [] { return shippedWith("cars.json", "cars", nested(130000)); },
                 "data/cars.json: nested deeper than 64 levels (line 1, column "},
        DeepCase{
            "ObjectsCountToo", "cars.json",
            [] { return "{\"cars\":\n  " + std::string(70, '{') + std::string(70, '}') + "}"; },
            "data/cars.json: nested deeper than 64 levels (line 2, column 66)"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(DeepNesting, SixtyFourLevelsParseAndBracketsInsideTextsDoNotCount) {
    std::string error;
    // The root object and 63 lists inside it: as deep as a file may go.
    EXPECT_TRUE(JsonDocument::parse("{\"a\": " + nested(63) + "}", "f.json", error)) << error;
    // The escaped quote does not end the text. A depth count that took it for the end would go on
    // to count the 200 brackets and refuse the file.
    const std::string brackets = "\"[[[\\\"" + std::string(200, '[') + "\"";
    EXPECT_TRUE(JsonDocument::parse("{\"a\": " + brackets + "}", "f.json", error)) << error;
    EXPECT_FALSE(JsonDocument::parse("{\"a\": " + nested(64) + "}", "f.json", error));
    // The first bracket is at column 7 and is level 2, so level 65 is the 64th bracket, at column
    // 7 + 63 = 70.
    EXPECT_EQ(error, "f.json: nested deeper than 64 levels (line 1, column 70)");
}

// --- syntax errors ---

struct SyntaxCase {
    const char* name;
    std::string text;
    // Stops before the parser's own description of the error, so its wording may change without
    // breaking the cases.
    const char* start; // the message begins with this
};

void PrintTo(const SyntaxCase& c, std::ostream* os) {
    *os << c.name;
}

class SyntaxError : public ::testing::TestWithParam<SyntaxCase> {};

TEST_P(SyntaxError, NamesLineAndColumn) {
    const std::string error = refusal("cars.json", GetParam().text);
    EXPECT_EQ(error.rfind(GetParam().start, 0), 0u) << error;
    // Holds for the case with 100,000 characters too, so the text read so far must not be quoted
    // in full.
    EXPECT_LT(error.size(), 300u) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Files, SyntaxError,
    ::testing::Values(SyntaxCase{"UnquotedKey", "{ not json",
                                 "data/cars.json: is not valid JSON at line 1, column 4: "},
                      SyntaxCase{"ThirdLine", "{\n  \"cars\": [\n    {\"name\": x}\n  ]\n}",
                                 "data/cars.json: is not valid JSON at line 3, column 14: "},
                      // Columns count characters: "é" is two bytes but one column.
                      SyntaxCase{"AfterAnAccent", "{\"caf\xC3\xA9\": 1,, }",
                                 "data/cars.json: is not valid JSON at line 1, column 12: "},
                      SyntaxCase{"EndsEarly", "{\n\"cars\": [",
                                 "data/cars.json: is not valid JSON at line 2, column 10: "},
                      SyntaxCase{"NaNIsNoNumber", "{\"cars\": [NaN]}",
                                 "data/cars.json: is not valid JSON at line 1, column 11: "},
                      // An unterminated text is quoted back only in part.
                      SyntaxCase{"UnterminatedLongText", "{\"cars\": \"" + std::string(100000, 'a'),
                                 "data/cars.json: is not valid JSON at line 1, column "}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(SyntaxError, QuotesWhatWasReadCutTo60Characters) {
    const std::string error = refusal("cars.json", "{\"cars\": \"" + std::string(100000, 'a'));
    // The opening quote counts as one of the 60 characters, which leaves 59 letters before the
    // dots.
    EXPECT_NE(error.find("'\"" + std::string(59, 'a') + "...'"), std::string::npos) << error;
}

// --- values in messages ---

struct LongValueCase {
    const char* name;
    const char* file;
    // Gets the parsed shipped file and the long text, and puts the text where the case wants it.
    std::function<void(json&, const std::string&)> spoil;
    const char* what; // in the message
};

void PrintTo(const LongValueCase& c, std::ostream* os) {
    *os << c.name;
}

class LongValue : public ::testing::TestWithParam<LongValueCase> {};

TEST_P(LongValue, IsCutShortInTheMessage) {
    json file = shippedJson(GetParam().file);
    const std::string huge(100000, 'Z');
    GetParam().spoil(file, huge);
    JsonFields::Warnings warnings;
    std::string message = refusal(GetParam().file, file.dump(), &warnings);
    // An overlong value may show up in the refusal or, when the file still loads, in a warning.
    // Joining both lets one check cover either.
    for (const auto& w : warnings)
        message += w;
    EXPECT_NE(message.find(GetParam().what), std::string::npos) << message.substr(0, 300);
    // On failure the message is itself cut to 300 characters, so a broken limit does not pour
    // 100,000 letters into the log.
    EXPECT_LT(message.size(), 200u) << message.substr(0, 300);
}

// The colour gets 150 characters on purpose: that is under the 200 byte limit for texts, so the
// value reaches the colour check and is quoted there, cut short. The full 100,000 would be refused
// for length, as CarName is. In ObstacleKind, index 1 of the day list is called level 2 in the
// message.
INSTANTIATE_TEST_SUITE_P(
    Fields, LongValue,
    ::testing::Values(
        LongValueCase{
            "Colour", "cars.json",
            [](json& f, const std::string& v) { f["cars"][2]["look"]["color"] = v.substr(0, 150); },
            "cars[2].look.color: '"
            "ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ"
            "...' is not a colour code"},
        LongValueCase{"CarName", "cars.json",
                      [](json& f, const std::string& v) { f["cars"][0]["name"] = v; },
                      "cars[0].name: must be at most 200 bytes long, not 100000"},
        LongValueCase{
            "ObstacleKind", "levels.json",
            [](json& f, const std::string& v) { f["day"][1]["obstacles"][0]["kind"] = v; },
            "day level 2: obstacles[0].kind: must be at most 200 bytes long"},
        LongValueCase{"UnknownFieldName", "cars.json",
                      [](json& f, const std::string& v) { f["cars"][1]["look"][v] = 1; },
                      "cars[1].look."
                      "ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ"
                      "...: unknown field, ignored"}),
    [](const auto& test) { return std::string(test.param.name); });

// --- the car list ---

TEST(CarList, IsCappedAt64CarsBeforeAnyIsRead) {
    json file = shippedJson("cars.json");
    json cars = file["cars"];
    // Stops at 65 cars, one past the cap, however many the shipped file has below that. The copies
    // are taken from the separate list cars, which does not grow.
    for (int i = 0; file["cars"].size() < 65; ++i) {
        json car = cars[static_cast<std::size_t>(i) % cars.size()];
        // Each copy needs a name of its own, so that a duplicate name cannot be what gets the file
        // refused.
        car["name"] = "Copy " + std::to_string(i);
        file["cars"].push_back(car);
    }
    EXPECT_EQ(refusal("cars.json", file.dump()),
              "data/cars.json: cars: must hold at most 64 items");
    // 100,000 cars: refused by the cap, not by reading (or comparing) them one by one.
    std::string many = "{\"cars\": [{}";
    // One empty car is already in the text, so this adds 99,999 to make 100,000.
    for (int i = 1; i < 100000; ++i)
        many += ",{}";
    EXPECT_EQ(refusal("cars.json", many + "]}"),
              "data/cars.json: cars: must hold at most 64 items");
}

TEST(CarList, ADuplicateNameNamesBothCars) {
    json file = shippedJson("cars.json");
    // The last car must not be cars[1] itself, so the shipped file needs at least three cars for
    // this test to mean anything.
    const std::size_t last = file["cars"].size() - 1;
    file["cars"][last]["name"] = file["cars"][1]["name"];
    const std::string name = file["cars"][1]["name"];
    // The later car is the one refused, and the earlier one with the same name is given in
    // brackets.
    EXPECT_EQ(refusal("cars.json", file.dump()), "data/cars.json: cars[" + std::to_string(last) +
                                                     "].name: '" + name +
                                                     "' is used twice (also cars[1])");
}

// --- unknown fields ---

TEST(UnknownFields, ShippedFilesHaveNone) {
    for (const char* file : {"levels.json", "cars.json"}) {
        JsonFields::Warnings warnings;
        EXPECT_EQ(refusal(file, shippedJson(file).dump(), &warnings), "");
        // The streamed part is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(warnings.empty()) << file << ": " << warnings.front();
    }
}

struct UnknownCase {
    const char* name;
    const char* file;
    // Edits the parsed file in place. Assigning to a key that is not there yet creates it, which
    // is how the cases add their misspelt fields.
    std::function<void(json&)> add;
    std::vector<std::string> expected; // every warning, in order
};

void PrintTo(const UnknownCase& c, std::ostream* os) {
    *os << c.name;
}

class UnknownField : public ::testing::TestWithParam<UnknownCase> {};

TEST_P(UnknownField, IsWarnedAboutByPathAndTheFileStillLoads) {
    json file = shippedJson(GetParam().file);
    GetParam().add(file);
    JsonFields::Warnings warnings;
    EXPECT_EQ(refusal(GetParam().file, file.dump(), &warnings), "");
    // Compares whole lists, so an extra, missing or reordered warning fails the case.
    EXPECT_EQ(warnings, GetParam().expected);
}

// The cases rely on entries of the shipped files, such as cars[2], day[0].obstacles[2] and
// night[2]. Shortening those lists or changing their order means changing the cases too.
INSTANTIATE_TEST_SUITE_P(
    Files, UnknownField,
    ::testing::Values(
        UnknownCase{"CarHandling",
                    "cars.json",
                    [](json& f) { f["cars"][2]["handling"]["grpi"] = 1.4; },
                    {"data/cars.json: cars[2].handling.grpi: unknown field, ignored"}},
        UnknownCase{"CarAndTopLevel",
                    "cars.json",
                    [](json& f) {
                        // The warning for the car's field is expected before the one for the top
                        // level, whatever order they are added in here.
                        f["cars"][0]["colour"] = "#fff";
                        f["carz"] = json::array();
                    },
                    {"data/cars.json: cars[0].colour: unknown field, ignored",
                     "data/cars.json: carz: unknown field, ignored"}},
        UnknownCase{"LevelBay",
                    "levels.json",
                    [](json& f) { f["day"][1]["bay"]["widht"] = 3; },
                    {"data/levels.json: day[1].bay.widht: unknown field, ignored"}},
        UnknownCase{"ObstacleInAList",
                    "levels.json",
                    [](json& f) { f["day"][0]["obstacles"][2]["size"] = 2; },
                    {"data/levels.json: day[0].obstacles[2].size: unknown field, ignored"}},
        // The free-driving area has no bay: one written there is read past, and said so.
        UnknownCase{"BayInTheFreeArea",
                    "levels.json",
                    [](json& f) { f["freeDriving"]["bay"] = f["day"][0]["bay"]; },
                    {"data/levels.json: freeDriving.bay: unknown field, ignored"}},
        // A night level based on day 3 repeats day 3's fields; their warning is not repeated,
        // but a field of the night level's own is warned about.
        UnknownCase{"NightBasedOnADay",
                    "levels.json",
                    [](json& f) {
                        f["day"][2]["spawn"]["tilt"] = 1;
                        f["night"][2]["bay"]["colour"] = "red";
                    },
                    {"data/levels.json: day[2].spawn.tilt: unknown field, ignored",
                     "data/levels.json: night[2].bay.colour: unknown field, ignored"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(UnknownFields, ManyAreCountedPastTheFirstTwenty) {
    json file = shippedJson("cars.json");
    // Starting at 1000 gives every name four digits, so the order by text in which json keeps its
    // keys is also the order by number, and x1000 comes first.
    for (int i = 0; i < 500; ++i)
        file["cars"][0]["x" + std::to_string(1000 + i)] = i;
    JsonFields::Warnings warnings;
    EXPECT_EQ(refusal("cars.json", file.dump(), &warnings), "");
    // Of the 500 fields, 20 are named and the other 480 share one closing line, which makes 21.
    // ASSERT ends the test here on a wrong count, as front() and back() need a list that is not
    // empty.
    ASSERT_EQ(warnings.size(), 21u);
    EXPECT_EQ(warnings.front(), "data/cars.json: cars[0].x1000: unknown field, ignored");
    EXPECT_EQ(warnings.back(), "data/cars.json: 480 more unknown fields, ignored");
}

// --- the file itself ---

class ContentFile : public ::testing::Test {
  protected:
    // The process id keeps test binaries that run at the same time out of each other's folder.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("parkbay-content-" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(dir); }
    // Runs after a failed check as well, so the file of more than 8 MiB does not stay behind.
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(ContentFile, AFolderOrAHugeFileIsRefusedByName) {
    std::string error;
    // load takes a path and uses it as the name in its messages, where parse is handed a name.
    EXPECT_FALSE(LevelDataLoader::load(dir.string(), error));
    EXPECT_EQ(error, dir.string() + ": is a folder, not a file");
    const auto huge = dir / "cars.json";
    // The stream is a temporary that closes at the end of the statement, so the file is fully
    // written before load opens it. The JSON around the spaces adds 12 bytes, which puts the file
    // just over kMaxFileBytes.
    std::ofstream(huge) << "{\"cars\": \"" << std::string(JsonDocument::kMaxFileBytes, ' ')
                        << "\"}";
    EXPECT_FALSE(CarDataLoader::load(huge.string(), error));
    EXPECT_EQ(error.rfind(huge.string() + ": is larger than 8 MiB", 0), 0u) << error;
}

} // namespace
} // namespace pb::test
