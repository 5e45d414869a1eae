// How a windowed run ends and what it says when it cannot go on: a stop signal ends it at the
// next frame with 128 + the signal, a screenshot that cannot be written (a full disk) fails the
// run instead of being logged as written, and a missing display is described as it is.
#include "backends/DesktopRunner.h"
#include "backends/PngWriter.h"
#include "backends/SdlWindow.h"
#include "support/EngineFixture.h"

#include <stb/stb_image.h>

#include <csignal>
#include <filesystem>
#include <sstream>

namespace pb::test {
namespace {

// One target that cannot be written. The name also becomes the test's suffix, so it must be unique
// and hold only letters, digits and underscores, or GoogleTest rejects the suite.
struct WriteCase {
    const char* name;
    std::string path;
    std::string reason; // part of the message
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's own
// namespace; without it a failing case is printed as raw bytes.
void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

class PngWriterFailureTest : public ::testing::TestWithParam<WriteCase> {};

// The message has to carry both the path and the system's reason. A small file can fit in an
// output buffer, so a full disk may only show when the data is flushed or closed.
TEST_P(PngWriterFailureTest, AWriteThatDoesNotReachTheFileFailsWithTheReason) {
    const WriteCase& c = GetParam();
    const std::vector<std::uint8_t> pixels(64 * 48 * 4, 200);
    std::string error;
    EXPECT_FALSE(PngWriter::write(c.path, 64, 48, pixels, error));
    EXPECT_NE(error.find(c.path), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
}

// The two targets fail at different steps: /dev/full opens normally and refuses the data, while
// the missing folder already makes the open fail. The reasons are the system's English error
// texts.
INSTANTIATE_TEST_SUITE_P(
    Targets, PngWriterFailureTest,
    ::testing::Values(WriteCase{"FullDisk", "/dev/full", "No space left on device"},
                      WriteCase{"MissingFolder", "/nonexistent-dir/shot.png", "No such file"}),
    [](const auto& test) { return test.param.name; });

TEST(PngWriter, AWrittenFileHoldsTheWholePictureOpaque) {
    // The process id keeps test processes running at the same time from sharing the file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("parkbay-png-" + std::to_string(::getpid()) + ".png");
    std::vector<std::uint8_t> pixels(64 * 48 * 4);
    // A row is 64 * 4 = 256 bytes, and i * 7 alone repeats every 256, so i / 256 adds the row
    // number: byte 0 holds 0 and byte 256 holds 1. Swapped or repeated rows therefore show up.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
    std::string error;
    ASSERT_TRUE(PngWriter::write(path.string(), 64, 48, pixels, error)) << error;
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels gives RGBA bytes whatever the file stores, so the indices match those
    // of pixels.
    std::uint8_t* read = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 48);
    int wrong = 0;
    // Every fourth byte is alpha and must read 255 whatever was passed in: byte 3 went in as 21.
    // Counting mismatches gives one failure instead of thousands.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        wrong += read[i] != (i % 4 == 3 ? 255 : pixels[i]);
    EXPECT_EQ(wrong, 0);
    stbi_image_free(read);
    std::filesystem::remove(path);
}

// The three settings are passed as arguments, so no case touches the real environment; a null
// pointer stands for an unset variable.
struct DisplayCase {
    const char* name;
    const char* display;
    const char* wayland;
    const char* driver;
    const char* says;    // part of the reason
    const char* notSays; // must not be in it
};

void PrintTo(const DisplayCase& c, std::ostream* os) {
    *os << c.name;
}

class NoDisplayReasonTest : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(NoDisplayReasonTest, SaysWhichDisplayIsMissing) {
    const DisplayCase& c = GetParam();
    const std::string reason = SdlWindow::noDisplayReason(c.display, c.wayland, c.driver);
    EXPECT_NE(reason.find(c.says), std::string::npos) << reason;
    EXPECT_EQ(reason.find(c.notSays), std::string::npos) << reason;
}

// Null and empty DISPLAY must read the same. In the last two cases a driver is named, and the
// reason must blame it and leave out the display, although one was given.
INSTANTIATE_TEST_SUITE_P(
    Environments, NoDisplayReasonTest,
    ::testing::Values(
        DisplayCase{"Unset", nullptr, nullptr, nullptr, "DISPLAY is not set", "could not"},
        DisplayCase{"Empty", "", nullptr, nullptr, "DISPLAY is not set", "could not"},
        DisplayCase{"NamedButMissing", ":99", nullptr, nullptr,
                    "the display ':99' named in DISPLAY could not be opened", "not set"},
        DisplayCase{"WaylandOnly", nullptr, "wayland-0", nullptr, "'wayland-0'", "':"},
        DisplayCase{"Both", ":99", "wayland-0", "x11", "neither the display ':99'", "not set"},
        DisplayCase{"OffscreenAskedFor", ":99", nullptr, "offscreen", "SDL_VIDEODRIVER=offscreen",
                    "':99'"},
        DisplayCase{"UnknownDriver", ":0", nullptr, "no-such-driver", "'no-such-driver'", "':0'"}),
    [](const auto& test) { return test.param.name; });

// The windowed runs: skipped where no window with OpenGL 3.3 can be opened.
class DesktopRunnerExitTest : public EngineFixture {
  protected:
    // A skip here returns at once and keeps the test body from running, so the scene is registered
    // only when a window could be opened.
    void SetUp() override {
        std::string reason;
        WindowOptions probe;
        probe.hidden = true;
        probe.width = probe.height = 16;
        if (!SdlWindow::open(probe, reason))
            GTEST_SKIP() << "no display with OpenGL 3.3: " << reason;
        engine.scenes().registerScene("Empty", [](Engine&) {});
    }
    // The start scene must be the one SetUp registers. A negative frame count sets no limit, so
    // such a run needs another way to end.
    DesktopOptions small(int frames) {
        DesktopOptions o;
        o.hidden = true;
        o.vsync = false;
        o.width = 64;
        o.height = 64;
        o.frames = frames;
        o.startScene = "Empty";
        o.fontPath = std::string(PARKBAY_TEST_DATA) + "/fonts/DejaVuSans-Bold.ttf";
        return o;
    }
};

TEST_F(DesktopRunnerExitTest, AStopSignalEndsTheRunAtTheNextFrame) {
    DesktopOptions o = small(-1); // until the player quits
    // Zero means no signal. Once five frames are counted this returns SIGTERM, which is 15, so the
    // exit code is 143; the count staying at 5 shows that no further frame ran.
    o.stopSignal = [this] { return engine.time().frameCount() >= 5 ? SIGTERM : 0; };
    std::ostringstream err;
    EXPECT_EQ(DesktopRunner::run(engine, o, err), 128 + SIGTERM);
    EXPECT_EQ(engine.time().frameCount(), 5u);
    EXPECT_TRUE(services.logged("stopped by signal 15"));
}

// The picture is taken of the last of the two frames, and its failure alone must turn the exit
// code to 1. The reason goes to the error stream and the failure to the log.
TEST_F(DesktopRunnerExitTest, AScreenshotOntoAFullDiskFailsTheRun) {
    DesktopOptions o = small(2);
    o.screenshotPath = "/dev/full";
    std::ostringstream err;
    EXPECT_EQ(DesktopRunner::run(engine, o, err), 1);
    EXPECT_NE(err.str().find("/dev/full"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("No space left on device"), std::string::npos) << err.str();
    EXPECT_FALSE(services.loggedContaining("written")) << "a failed screenshot is not written";
    EXPECT_TRUE(services.loggedContaining("screenshot of frame 2 failed"));
}

} // namespace
} // namespace pb::test
