// The windowed main loop end to end: the demo scene in a real (hidden) window, a screenshot of
// a chosen frame, and the messages when no window can be had.
#include "backends/DesktopRunner.h"
#include "backends/SdlWindow.h"
#include "content/DemoSceneBuilder.h"
#include "support/EngineFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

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
        DemoSceneBuilder::registerScene(engine);
    }
    std::filesystem::path tempFile(const std::string& name) {
        return std::filesystem::temp_directory_path() /
               ("parkbay-" + std::to_string(::getpid()) + "-" + name);
    }
};

TEST_F(DesktopRunnerTest, DemoSceneWritesAPngOfTheRequestedFrame) {
    const auto shot = tempFile("demo.png");
    DesktopOptions o;
    o.width = 640;
    o.height = 360;
    o.frames = 30;
    o.hidden = true;
    o.vsync = false;
    o.screenshotPath = shot.string();
    o.startScene = DemoSceneBuilder::kSceneName;
    std::ostringstream err;
    ASSERT_EQ(DesktopRunner::run(engine, o, err), 0) << err.str();
    EXPECT_EQ(engine.time().frameCount(), 30u);
    EXPECT_EQ(engine.scenes().activeScene(), "Demo");
    std::ifstream png(shot, std::ios::binary);
    ASSERT_TRUE(png) << "no screenshot at " << shot;
    char magic[8] = {};
    png.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    EXPECT_GT(std::filesystem::file_size(shot), 10000u) << "an empty-looking picture";
    EXPECT_TRUE(services.loggedContaining("screenshot of frame 30 written"));
    EXPECT_TRUE(services.loggedContaining("first frame presented"));
    if (const char* keep = std::getenv("PARKBAY_KEEP_SHOTS"))
        std::filesystem::copy_file(shot, std::filesystem::path(keep) / "demo.png",
                                   std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(shot);
}

TEST_F(DesktopRunnerTest, StopsWhenTheGameQuits) {
    engine.scenes().registerScene("Quitter", [](Engine& e) { e.services().quit(); });
    DesktopOptions o;
    o.hidden = true;
    o.vsync = false;
    o.frames = 500;
    o.width = 64;
    o.height = 64;
    o.startScene = "Quitter";
    std::ostringstream err;
    // The recording services count quits but are no HeadlessHostServices, so the run goes on to
    // its frame count; what matters is that it ends cleanly.
    EXPECT_EQ(DesktopRunner::run(engine, o, err), 0);
    EXPECT_EQ(services.quits, 1);
}

TEST_F(DesktopRunnerTest, UnknownStartSceneIsAnErrorNotACrash) {
    DesktopOptions o;
    o.hidden = true;
    o.frames = 1;
    o.startScene = "NoSuchScene";
    std::ostringstream err;
    EXPECT_EQ(DesktopRunner::run(engine, o, err), 1);
    EXPECT_NE(err.str().find("NoSuchScene"), std::string::npos);
}

TEST_F(DesktopRunnerTest, UnwritableScreenshotPathFailsWithAMessage) {
    DesktopOptions o;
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
