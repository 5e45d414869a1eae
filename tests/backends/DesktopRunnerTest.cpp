// The windowed main loop end to end: a small scene in a real (hidden) window, a screenshot of
// a chosen frame, and the messages when no window can be had or the font cannot be read.
#include "backends/DesktopRunner.h"
#include "ShippedFont.h"
#include "backends/DesktopFrameHost.h"
#include "backends/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "support/EngineFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <thread>

namespace pb::test {
namespace {

class DesktopRunnerTest : public EngineFixture {
  protected:
    void SetUp() override {
        std::string reason;
        WindowOptions probe;
        probe.hidden = true;
        probe.width = probe.height = 16;
        if (!SdlWindow::open(probe, reason))
            GTEST_SKIP() << "no display with OpenGL 3.3: " << reason;
        engine.scenes().registerScene("Lot", buildLot);
    }
    // A camera, a sun, the ground, a box and a title.
    static void buildLot(Engine& e) {
        {
            GameObject& cam = e.createObject("Camera");
            cam.transform().setLocalPosition({0, 3, -6});
            cam.transform().lookAt({0, 0, 0});
            cam.addComponent<Camera>();
            e.createObject("Sun").addComponent<Light>().castShadows = true;
            GameObject& ground = e.createObject("Ground");
            ground.transform().setLocalScale({20, 1, 20});
            Material asphalt;
            asphalt.texture = "asphalt";
            ground.addComponent<MeshRenderer>(MeshFactory::plane(), asphalt);
            GameObject& box = e.createObject("Box");
            box.transform().setLocalPosition({0, 0.5f, 0});
            box.addComponent<MeshRenderer>(MeshFactory::box(), Material({0.9f, 0.2f, 0.1f, 1}));
            GameObject& canvas = e.createObject("Canvas");
            canvas.addComponent<UiCanvas>();
            GameObject& title = e.createObject("Title", &canvas);
            title.addComponent<UiRect>(glm::vec2(0.5f, 0.0f), glm::vec2(0, 100),
                                       glm::vec2(800, 120));
            title.addComponent<UiText>("Frame test", 80.0f);
        }
    }
    std::filesystem::path tempFile(const std::string& name) {
        return std::filesystem::temp_directory_path() /
               ("parkbay-" + std::to_string(::getpid()) + "-" + name);
    }
};

TEST_F(DesktopRunnerTest, SceneWritesAPngOfTheRequestedFrame) {
    const auto shot = tempFile("lot.png");
    DesktopOptions o;
    o.fontPath = shippedFontPath();
    o.width = 640;
    o.height = 360;
    o.frames = 30;
    o.hidden = true;
    o.vsync = false;
    o.screenshotPath = shot.string();
    o.startScene = "Lot";
    std::ostringstream err;
    ASSERT_EQ(DesktopRunner::run(engine, o, err), 0) << err.str();
    EXPECT_EQ(engine.time().frameCount(), 30u);
    EXPECT_EQ(engine.scenes().activeScene(), "Lot");
    std::ifstream png(shot, std::ios::binary);
    ASSERT_TRUE(png) << "no screenshot at " << shot;
    char magic[8] = {};
    png.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    EXPECT_GT(std::filesystem::file_size(shot), 10000u) << "an empty-looking picture";
    EXPECT_TRUE(services.loggedContaining("screenshot of frame 30 written"));
    EXPECT_TRUE(services.loggedContaining("first frame presented"));
    for (const auto& line : services.logs)
        if (line.find("first frame presented") != std::string::npos)
            std::cout << "[ runner   ] " << line << "\n"; // the startup figure, for the record
    if (const char* keep = std::getenv("PARKBAY_KEEP_SHOTS"))
        std::filesystem::copy_file(shot, std::filesystem::path(keep) / "lot.png",
                                   std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(shot);
}

TEST_F(DesktopRunnerTest, StopsWhenTheGameQuits) {
    engine.scenes().registerScene("Quitter", [](Engine& e) { e.services().quit(); });
    DesktopOptions o;
    o.fontPath = shippedFontPath();
    o.hidden = true;
    o.vsync = false;
    o.frames = 500;
    o.width = 64;
    o.height = 64;
    o.startScene = "Quitter";
    std::ostringstream err;
    // The scene quits while it is built: the run ends after its first frame, cleanly.
    EXPECT_EQ(DesktopRunner::run(engine, o, err), 0);
    EXPECT_EQ(services.quits, 1);
    EXPECT_EQ(engine.time().frameCount(), 1u);
}

TEST_F(DesktopRunnerTest, UnknownStartSceneIsAnErrorNotACrash) {
    DesktopOptions o;
    o.fontPath = shippedFontPath();
    o.hidden = true;
    o.frames = 1;
    o.startScene = "NoSuchScene";
    std::ostringstream err;
    EXPECT_EQ(DesktopRunner::run(engine, o, err), 1);
    EXPECT_NE(err.str().find("NoSuchScene"), std::string::npos);
}

// The app's start: the engine is made by a preparation on a worker while the window opens. The
// engine handed over is the one the first frame draws, and what the preparation says comes
// before the window's own messages.
TEST_F(DesktopRunnerTest, TheEngineThePreparationMakesIsTheOneDrawn) {
    RecordingHostServices madeServices;
    MemoryPreferenceStore madePrefs;
    std::unique_ptr<Engine> made;
    std::thread::id madeOn;
    auto prepare = [&] {
        madeOn = std::this_thread::get_id();
        made = std::make_unique<Engine>(madeServices, madePrefs);
        made->scenes().registerScene("Lot", buildLot);
        PreparedEngine prepared;
        prepared.engine = made.get();
        prepared.messages = "parkbay: keys: a warning\n";
        return prepared;
    };
    DesktopOptions o;
    o.fontPath = shippedFontPath();
    o.width = o.height = 64;
    o.frames = 2;
    o.hidden = true;
    o.vsync = false;
    o.startScene = "Lot";
    std::ostringstream err;
    int code = -1;
    {
        auto host = DesktopRunner::start(prepare, o, err, code);
        ASSERT_NE(host, nullptr) << err.str();
        EXPECT_EQ(code, 0);
        EXPECT_NE(madeOn, std::this_thread::get_id());
        ASSERT_TRUE(made->owner().ownedByCaller());
        EXPECT_EQ(made->scenes().activeScene(), "Lot");
        EXPECT_TRUE(host->step(1));
        EXPECT_TRUE(host->step(2));
    }
    EXPECT_EQ(made->time().frameCount(), 2u);
    EXPECT_TRUE(madeServices.loggedContaining("first frame presented"));
    EXPECT_TRUE(madeServices.loggedContaining("window: "));
    EXPECT_TRUE(services.logs.empty()) << "the fixture's engine was not used";
    EXPECT_EQ(err.str(), "parkbay: keys: a warning\n");
}

// A preparation that stops the run (a broken profile, a refused content file) is reported as it
// would be without a window: its messages and exit code, and nothing of the window's, even when
// no window could have opened either.
TEST_F(DesktopRunnerTest, APreparationThatStopsTheRunIsReportedAlone) {
    for (const bool display : {true, false}) {
        SCOPED_TRACE(display ? "with a display" : "without a display");
        const char* old = std::getenv("SDL_VIDEODRIVER");
        const std::string saved = old ? old : "";
        if (!display)
            setenv("SDL_VIDEODRIVER", "no-such-video-driver", 1);
        DesktopOptions o;
        o.fontPath = shippedFontPath();
        o.width = o.height = 64;
        o.frames = 1;
        o.hidden = true;
        o.startScene = "Lot";
        std::ostringstream err;
        int code = -1;
        auto host = DesktopRunner::start(
            [] {
                PreparedEngine none;
                none.exitCode = 2;
                none.messages = "parkbay: profile path /p is a folder, not a file\n";
                return none;
            },
            o, err, code);
        if (old)
            setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
        else
            unsetenv("SDL_VIDEODRIVER");
        EXPECT_EQ(host, nullptr);
        EXPECT_EQ(code, 2);
        EXPECT_EQ(err.str(), "parkbay: profile path /p is a folder, not a file\n");
    }
}

TEST_F(DesktopRunnerTest, UnwritableScreenshotPathFailsWithAMessage) {
    DesktopOptions o;
    o.fontPath = shippedFontPath();
    o.hidden = true;
    o.vsync = false;
    o.frames = 2;
    o.width = 64;
    o.height = 64;
    o.screenshotPath = "/nonexistent-dir/shot.png";
    std::ostringstream err;
    EXPECT_EQ(DesktopRunner::run(engine, o, err), 1);
    EXPECT_NE(err.str().find("/nonexistent-dir/shot.png"), std::string::npos);
}

} // namespace
} // namespace pb::test

namespace pb::test {
namespace {

// No display at all (a video driver that does not exist stands in for a missing $DISPLAY):
// a clear message that points to --headless, exit code 1, and no crash.
TEST_F(EngineFixture, NoDisplayMeansAMessageSuggestingHeadless) {
    const char* old = std::getenv("SDL_VIDEODRIVER");
    const std::string saved = old ? old : "";
    setenv("SDL_VIDEODRIVER", "no-such-video-driver", 1);
    DesktopOptions o;
    o.fontPath = shippedFontPath();
    o.frames = 1;
    std::ostringstream err;
    const int code = DesktopRunner::run(engine, o, err);
    if (old)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.str().find("--headless"), std::string::npos) << err.str();
    EXPECT_TRUE(services.loggedContaining("window:"));
}

TEST_F(EngineFixture, OpenEndedRunWithoutADisplayAsksForHeadless) {
    const char* old = std::getenv("SDL_VIDEODRIVER");
    const std::string saved = old ? old : "";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    DesktopOptions o; // frames = -1: until the player quits
    o.fontPath = shippedFontPath();
    std::ostringstream err;
    const int code = DesktopRunner::run(engine, o, err);
    if (old)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
    if (code == 1 && err.str().find("could not") != std::string::npos)
        GTEST_SKIP() << "this SDL has no offscreen driver: " << err.str();
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.str().find("--headless"), std::string::npos) << err.str();
}

// A run whose font is missing or damaged stops before any window opens (so no display is
// needed here), with the reason on stderr and in the log, and exit code 1.
TEST_F(EngineFixture, AMissingOrDamagedFontStopsTheRunBeforeAWindowOpens) {
    const std::string damaged = std::filesystem::temp_directory_path() /
                                ("parkbay-cut-" + std::to_string(::getpid()) + ".ttf");
    {
        std::ifstream in(shippedFontPath(), std::ios::binary);
        std::string bytes(std::istreambuf_iterator<char>(in), {});
        std::ofstream(damaged, std::ios::binary) << bytes.substr(0, 20000);
    }
    const std::pair<std::string, std::string> cases[] = {
        {"", "parkbay: no font file was given for the UI"},
        {"/nonexistent/DejaVuSans-Bold.ttf",
         "parkbay: font file /nonexistent/DejaVuSans-Bold.ttf could not be opened"},
        {damaged, "parkbay: font file " + damaged + " is damaged or not a font"},
    };
    for (const auto& [path, message] : cases) {
        SCOPED_TRACE(path);
        DesktopOptions o;
        o.fontPath = path;
        o.frames = 1;
        o.hidden = true;
        std::ostringstream err;
        EXPECT_EQ(DesktopRunner::run(engine, o, err), 1);
        EXPECT_EQ(err.str().rfind(message, 0), 0u) << err.str();
        EXPECT_TRUE(services.loggedContaining("ui: "));
        EXPECT_FALSE(services.loggedContaining("window:")) << "no window was opened";
    }
    std::filesystem::remove(damaged);
}

} // namespace
} // namespace pb::test
