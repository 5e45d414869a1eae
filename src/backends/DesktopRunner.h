// DesktopRunner: the start-up of a windowed run. On the main thread it connects to the display
// while a worker bakes the UI font, then opens the window (hidden) and GL context and the
// renderer, while another worker makes the engine (the caller's preparation: profile, content,
// scenes) and builds the first scene in it (FirstSceneBuild); once both are done it shows the
// window, takes the audio opened on a third worker and the input, and hands all of it to a
// DesktopFrameHost, whose step is the window's part of every frame of the FrameLoop. What the
// preparation has to say comes first on stderr, and a preparation that fails ends the run with
// its exit code before the window is ever shown. Without a display or without OpenGL 3.3 it
// prints a clear message (saying which display could not be had) suggesting --headless; so it
// does, before any window opens, when the UI font is missing or damaged. Called by the app with
// a preparation, and by the tests with an engine whose scenes are registered.
#pragma once

#include "engine/input/KeyBindings.h"

#include <exception>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

namespace pb {

class DesktopFrameHost;
class Engine;

struct DesktopOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // Frames to run, -1 until the player quits. A run with a frame count advances the engine by
    // a fixed 1/60 s per frame, so screenshots and scripted runs are reproducible.
    int frames = -1;
    // Fixed 1/60 s frames without a frame count: a play script ends the run.
    bool fixedFrames = false;
    // Written from frame `frames` (or the first frame when running until quit); empty for none.
    std::string screenshotPath;
    // Built on a worker thread while the window opens (FirstSceneBuild); empty when the caller
    // has already loaded a scene.
    std::string startScene;
    // The first scene plays the driving music: it is made at start-up with the menu's.
    bool firstSceneDrives = false;
    // The TrueType font the UI's texts are drawn with (the game's own, in data/fonts/).
    std::string fontPath;
    bool vsync = true;
    // The render scale: RenderScaleChoice's 0 (automatic), 100, 75 or 50, or -1 for the choice
    // the profile keeps. On the desktop the automatic mode holds the scale at 1 in runs of fixed
    // frames, so their pictures stay the same from run to run.
    int renderScale = -1;
    // Which keyboard keys drive the game's actions (the player's keys file, read by the app).
    KeyBindings keys = KeyBindings::defaults();
    bool hidden = false; // for tests: render without showing the window
    // Where to print where the start-up went (StartupTimings) once the first frame is on
    // screen; null for nowhere.
    std::ostream* timingsOut = nullptr;
    // Read before every frame by run()'s loop: the number of a signal that asks the run to
    // stop, 0 for none.
    std::function<int()> stopSignal;
};

// What a windowed run's preparation made on the worker thread while the window opened.
struct PreparedEngine {
    // The engine, when one was made (also when the run cannot start): owned by the preparing
    // thread until the runner takes it back.
    Engine* engine = nullptr;
    // 0 when the run can start, else its exit code.
    int exitCode = 0;
    // What the preparation says on stderr, in order; the runner writes it before its own.
    std::string messages;
    // What the preparation threw after it made the engine; rethrown on the main thread.
    std::exception_ptr failure;
};
// Runs on the worker thread: makes the engine with its scenes registered.
using EnginePreparation = std::function<PreparedEngine()>;

class DesktopRunner {
  public:
    // Opens everything and builds the first scene; null when the run cannot start, with the
    // exit code (1) in `exitCode` and the message on `err`.
    static std::unique_ptr<DesktopFrameHost> start(Engine& engine, const DesktopOptions& options,
                                                   std::ostream& err, int& exitCode);
    // The same with the engine made by `prepare` on a worker while the window opens. Null also
    // when the preparation fails, with its exit code; the engine it made (see
    // PreparedEngine::engine) is the calling thread's again when this returns.
    static std::unique_ptr<DesktopFrameHost> start(EnginePreparation prepare,
                                                   const DesktopOptions& options, std::ostream& err,
                                                   int& exitCode);
    // start(), then a FrameLoop of `options.frames` frames driven by the host's step. Returns
    // the process exit code: 0 after a normal end, 1 when the font cannot be read, no
    // window or GL 3.3 could be had or the screenshot could not be written (each with a
    // message on `err`), 128 + N when signal N stopped the run.
    static int run(Engine& engine, const DesktopOptions& options, std::ostream& err);
};

} // namespace pb
