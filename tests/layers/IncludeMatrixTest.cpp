// The layer matrix (src/layers.txt) holds for every #include of src/, and the include check
// catches each kind of include the matrix forbids.
#include "layers/IncludeCheck.h"
#include "layers/LayerMatrix.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace pb::test {
namespace {

// A missing file comes back as an empty string, so callers must check for the content they need.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

LayerMatrix shippedMatrix() {
    std::string error;
    LayerMatrix m = LayerMatrix::parse(readFile(PARKBAY_SOURCE_DIR "/src/layers.txt"), error);
    // EXPECT and not ASSERT, because ASSERT returns without a value and so compiles only in
    // functions that return void.
    EXPECT_EQ(error, "");
    return m;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines)
        out += l + "\n";
    return out;
}

TEST(IncludeMatrix, EveryIncludeOfTheSourceTreeIsAllowed) {
    const LayerMatrix m = shippedMatrix();
    // An unreadable layers.txt parses as empty text without an error. Stopping here gives one
    // clear failure in place of a report that puts each source file in no layer.
    ASSERT_FALSE(m.layers().empty());
    const auto problems = IncludeCheck::run(m, PARKBAY_SOURCE_DIR "/src");
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

// One include written into an imagined file at `path`. No such file has to exist, since
// checkFile() works on the text it is given.
struct IncludeCase {
    const char* name;
    const char* path; // of the including file, under src/
    const char* include;
    const char* why; // part of the report; empty when the include is allowed
};

class ForbiddenInclude : public ::testing::TestWithParam<IncludeCase> {};

TEST_P(ForbiddenInclude, IsReportedWithFileAndLine) {
    const IncludeCase& c = GetParam();
    const std::string text =
        "// a file\n#include <vector>\n#include " + std::string(c.include) + "\n";
    const auto problems = IncludeCheck::checkFile(shippedMatrix(), c.path, text);
    if (std::string(c.why).empty()) {
        EXPECT_TRUE(problems.empty()) << joined(problems);
        return;
    }
    // Exactly one entry: the forbidden include is reported once and the other lines not at all.
    ASSERT_EQ(problems.size(), 1u) << joined(problems);
    // The entry has to begin with place and line, for example "src/gameplay/X.cpp:3: #include
    // <sqlite3.h>"; the reason follows and is checked separately.
    EXPECT_NE(problems[0].find("src/" + std::string(c.path) + ":3: #include " + c.include),
              std::string::npos)
        << problems[0];
    EXPECT_NE(problems[0].find(c.why), std::string::npos) << problems[0];
}

// Angle-bracket cases expect the library's name in the reason, quoted ones the rule that was
// broken. The allowed cases at the end guard against a check that refuses too much;
// BuildSettings.h passes because it has no folder in its path. The closing lambda turns each
// case's name into a test name, so names must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Matrix, ForbiddenInclude,
    ::testing::Values(
        IncludeCase{"BulletInGameplay", "gameplay/X.cpp", "<btBulletDynamicsCommon.h>", "bullet"},
        IncludeCase{"SqliteInGameplay", "gameplay/X.cpp", "<sqlite3.h>", "sqlite"},
        IncludeCase{"SdlInMenu", "menu/X.h", "<SDL.h>", "sdl"},
        IncludeCase{"GlInContent", "content/scenes/X.cpp", "<epoxy/gl.h>", "gl"},
        IncludeCase{"OpenAlInServices", "services/X.cpp", "<AL/al.h>", "openal"},
        IncludeCase{"SdlInEngine", "engine/core/X.cpp", "<SDL.h>", "sdl"},
        IncludeCase{"BulletOutsidePhysics", "engine/render/X.cpp", "<LinearMath/btVector3.h>",
                    "bullet"},
        IncludeCase{"SqliteInPhysics", "engine/physics/X.cpp", "<sqlite3.h>", "sqlite"},
        IncludeCase{"BackendsFromGameplay", "gameplay/X.cpp", "\"backends/SdlWindow.h\"",
                    "may not include the layer backends"},
        IncludeCase{"ScenesFromGameplay", "gameplay/X.cpp",
                    "\"content/scenes/DrivingSceneBuilder.h\"", "may not include the layer"},
        IncludeCase{"UpwardsFromEngine", "engine/core/X.cpp", "\"gameplay/GamePlayManager.h\"",
                    "may not include the layer gameplay"},
        IncludeCase{"SidewaysBetweenScenes", "menu/X.cpp",
                    "\"levelselect/LevelSelectionManager.h\"",
                    "may not include the layer levelselect"},
        IncludeCase{"BulletTypesOutsidePhysics", "engine/core/X.cpp",
                    "\"engine/physics/BulletNative.h\"", "private to engine/physics"},
        IncludeCase{"GlApiOutsideBackends", "app/X.cpp", "\"backends/GlApi.h\"",
                    "private to backends"},
        IncludeCase{"NoSuchLayer", "gameplay/X.cpp", "\"nowhere/Thing.h\"", "no layer"},
        IncludeCase{"BulletInPhysics", "engine/physics/X.cpp", "<btBulletDynamicsCommon.h>", ""},
        IncludeCase{"SqliteInPrefs", "engine/prefs/X.cpp", "<sqlite3.h>", ""},
        IncludeCase{"EngineFromPhysics", "engine/physics/X.cpp", "\"engine/core/Engine.h\"", ""},
        IncludeCase{"ThroughALayerBelow", "parking/X.cpp", "\"platform/vehicle/CarController.h\"",
                    ""},
        IncludeCase{"BulletNativeInPhysics", "engine/physics/X.cpp",
                    "\"engine/physics/BulletNative.h\"", ""},
        IncludeCase{"GeneratedSettings", "content/scenes/X.cpp", "\"BuildSettings.h\"", ""}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(IncludeMatrix, AFileOutsideEveryLayerIsReported) {
    // The text is empty, so the single entry can come only from the path.
    const auto problems = IncludeCheck::checkFile(shippedMatrix(), "stray/X.cpp", "");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("lies in no layer"), std::string::npos);
}

// `error` is a part of the expected message, starting at the file name so that the line number is
// checked too.
struct MatrixCase {
    const char* name;
    const char* text;
    const char* error;
};

class BrokenMatrix : public ::testing::TestWithParam<MatrixCase> {};

TEST_P(BrokenMatrix, IsRefusedNamingTheLine) {
    std::string error;
    const LayerMatrix m = LayerMatrix::parse(GetParam().text, error);
    // Lines accepted before the bad one must not survive: a refused text gives no layers at all.
    EXPECT_TRUE(m.layers().empty());
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Matrix, BrokenMatrix,
    ::testing::Values(
        MatrixCase{"UpwardArrow", "layer a: b |\nlayer b: |\n", "layers.txt:1: a names b"},
        MatrixCase{"UnknownLibrary", "layer a: | bullet\n", "layers.txt:1: a names the library"},
        MatrixCase{"NoBar", "layer a: b\n", "layers.txt:1: a layer line reads"},
        MatrixCase{"Twice", "layer a: |\nlayer a: |\n", "layers.txt:2: a is defined twice"},
        MatrixCase{"UnknownKind", "# fine\nlevel a: |\n", "layers.txt:2: unknown line kind"},
        MatrixCase{"PrivateToNothing", "private a/X.h: a\n", "layers.txt:1: private a/X.h"}),
    [](const auto& test) { return std::string(test.param.name); });

// The README's layer diagram is the matrix's, so the two cannot drift apart.
TEST(IncludeMatrix, TheReadmeDiagramIsTheMatrix) {
    const std::string readme = readFile(PARKBAY_SOURCE_DIR "/README.md");
    const std::string begin = "<!-- layer diagram: made from src/layers.txt -->\n```\n";
    const auto start = readme.find(begin);
    ASSERT_NE(start, std::string::npos) << "README.md has no layer diagram";
    // The search starts behind the whole marker, which itself ends with an opening fence; starting
    // earlier would find that fence and not the closing one.
    const auto end = readme.find("```", start + begin.size());
    const std::string shown = readme.substr(start + begin.size(), end - start - begin.size());
    // The comparison is exact, down to spaces and the last newline, so a change to layers.txt or
    // to the layout in diagram() also calls for new text in the README.
    EXPECT_EQ(shown, shippedMatrix().diagram()) << "the diagram should read:\n"
                                                << shippedMatrix().diagram();
}

} // namespace
} // namespace pb::test
