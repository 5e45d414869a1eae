#include "backends/DesktopRunner.h"

#include "backends/BackgroundLaunch.h"
#include "backends/DesktopFrameHost.h"
#include "backends/FirstSceneBuild.h"
#include "backends/FontAtlas.h"
#include "backends/GlRenderer.h"
#include "backends/OpenAlAudio.h"
#include "backends/SdlInput.h"
#include "backends/SdlWindow.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/StartupTimings.h"

#include <SDL.h>

#include <future>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pb {
namespace {

// The UI font, baked on a worker.
struct BakedFont {
    std::shared_ptr<FontAtlas> atlas;
    std::string error;
};

std::future<BakedFont> bakeFont(const DesktopOptions& options) {
    return std::async(kBackgroundLaunch, [path = options.fontPath] {
        BakedFont baked;
        baked.error = "no font file was given for the UI";
        if (!path.empty())
            baked.atlas = FontAtlas::load(path, UiRenderer::kBakeSize, baked.error);
        StartupTimings::mark("font baked");
        return baked;
    });
}

// SDL's connection to the display, made before the workers start; the window opened after it
// shares it, and this reference is dropped again once the window holds its own. A failure is
// left for the window's opening to report.
class DisplayConnection {
  public:
    DisplayConnection() : up_(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}
    ~DisplayConnection() {
        if (up_)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;

  private:
    bool up_;
};

// The window, or null with the message on `err`. It opens hidden on the desktop: it is shown
// only once the first scene is ready, so a run the preparation stops shows no window at all.
std::unique_ptr<SdlWindow> openWindow(const DesktopOptions& options, FirstSceneBuild& first,
                                      std::ostream& err) {
    WindowOptions wo;
    wo.width = options.width;
    wo.height = options.height;
    wo.fullscreen = options.fullscreen;
#ifdef __EMSCRIPTEN__
    wo.hidden = options.hidden; // the page's canvas is there anyway
#else
    wo.hidden = true;
#endif
    wo.vsync = options.vsync;
    std::string error;
    auto window = SdlWindow::open(wo, error);
    StartupTimings::mark("window opened");
    if (!window) {
        err << "parkbay: " << error << ".\n"
            << "parkbay: no window can be shown here; run with --headless to play without one.\n";
        first.log("window: " + error);
        return nullptr;
    }
    // Without a display SDL falls back to its offscreen driver: fine for a run with a frame
    // count (screenshots) or a script, but nobody could see or play an open-ended run.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool openEnded = options.frames < 0 && !options.fixedFrames;
    if (openEnded && !options.hidden && driver && std::string(driver) == "offscreen") {
        err << "parkbay: no display is available (" << SdlWindow::noDisplayReason() << ").\n"
            << "parkbay: run with --headless to play without a window, or with --frames N "
               "--screenshot FILE to render off screen.\n";
        first.log("window: no display, only the offscreen video driver");
        return nullptr;
    }
    return window;
}

// The renderer for the open window; false with the message on `err` when it does not work.
bool openRenderer(DesktopFrameHost::Parts& parts, std::shared_ptr<FontAtlas> font,
                  std::ostream& err) {
    FirstSceneBuild& first = *parts.firstScene;
    auto log = [&first](const std::string& line) { first.log(line); };
    try {
        parts.renderer = std::make_unique<GlRenderer>(log, font);
        // The renderer has the atlas on the GPU and is the only one made here: the pixels
        // would only sit in memory from now on.
        font->dropPixels();
    } catch (const std::exception& e) {
        err << "parkbay: the renderer does not work with this OpenGL driver (" << e.what()
            << ").\nparkbay: run with --headless to play without a window.\n";
        log(std::string("renderer: ") + e.what());
        return false;
    }
    StartupTimings::mark("renderer ready");
    log("window: " + parts.window->glDescription());
    return true;
}

// The audio device and what it logged while opening.
struct OpenedAudio {
    std::unique_ptr<OpenAlAudio> audio;
    std::vector<std::string> lines;
};

// Opens the audio device on a worker: OpenAL Soft takes 10-20 ms to start, which the font, the
// window and the renderer would otherwise wait for. It only logs while it opens, into `lines`.
std::future<OpenedAudio> openAudio() {
#if defined(__GLIBC__)
    // glibc gives every thread that allocates an arena of its own and keeps what it frees there:
    // the start-up's workers (textures, sounds, the first scene) and the driver's threads would
    // leave megabytes resident in arenas nobody uses again. Two arenas are enough for them.
    mallopt(M_ARENA_MAX, 2);
    // A fixed threshold for handing large blocks to mmap (glibc raises it as such blocks are
    // freed, up to 32 MB): the start-up's large short-lived blocks (texture chains, the shader
    // compiler's work) then go back to the system when freed instead of staying in the heap,
    // about 1.5 MB at the menu. A frame allocates no block this large, so no frame pays for it.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    return std::async(kBackgroundLaunch, [] {
        auto lines = std::make_shared<std::vector<std::string>>();
        OpenedAudio opened;
        opened.audio =
            std::make_unique<OpenAlAudio>([lines](const std::string& l) { lines->push_back(l); });
        opened.lines = *lines;
        return opened;
    });
}

// The audio and the input once the first scene is ready.
void openDevices(DesktopFrameHost::Parts& parts, const DesktopOptions& options,
                 std::future<OpenedAudio>& audio) {
    // The game controllers are the frame host's to start, once the first frame is on screen.
#ifndef __EMSCRIPTEN__
    // In the browser the frame host opens the audio after the first frame, and the deferred
    // opening made above is never asked for.
    OpenedAudio opened = audio.get();
    for (const std::string& line : opened.lines)
        parts.firstScene->log(line);
    parts.audio = std::move(opened.audio);
    StartupTimings::mark("audio opened");
#else
    (void)audio;
#endif
    parts.input = std::make_unique<SdlInput>(options.keys);
}

// The window and the renderer, opened on the main thread while the first scene's worker runs;
// their messages go to `err`.
void openScreen(DesktopFrameHost::Parts& parts, const DesktopOptions& options, std::ostream& err) {
    std::future<BakedFont> font = bakeFont(options);
    BakedFont baked = font.get();
    // The font first: a game without readable texts is not started, and no window opens.
    if (!baked.atlas) {
        err << "parkbay: " << baked.error << "\n";
        parts.firstScene->log("ui: " + baked.error);
        return;
    }
    parts.window = openWindow(options, *parts.firstScene, err);
    if (parts.window && !openRenderer(parts, std::move(baked.atlas), err))
        parts.window.reset();
}

std::unique_ptr<DesktopFrameHost> startHost(std::unique_ptr<FirstSceneBuild> first,
                                            std::future<OpenedAudio> audio,
                                            const DesktopOptions& options, std::ostream& err,
                                            int& exitCode) {
    exitCode = 1;
    DesktopFrameHost::Parts parts;
    parts.firstScene = std::move(first);
    // The music loops and the engine hum take milliseconds each to synthesise: workers make
    // them now, so the first frame that plays one does not wait for it. The driving music only
    // when the first scene drives; else it is made as the next scene loads (LaterScenesWarmUp).
    parts.sounds.push_back(
        std::async(kBackgroundLaunch, [] { ClipSynth::menuMusic()->prepare(); }));
    if (options.firstSceneDrives)
        parts.sounds.push_back(
            std::async(kBackgroundLaunch, [] { ClipSynth::drivingMusic()->prepare(); }));
    parts.sounds.push_back(
        std::async(kBackgroundLaunch, [] { ClipSynth::engineLoop()->prepare(); }));
    std::ostringstream screenErr;
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // Without threads the first scene is built before the window opens: the browser's GPU
    // process is still readying itself after the page's WebGL 2 check, and the profile, the
    // content and the scene (about 0.15 s on the page's thread) pass while it does, instead of
    // after the window's first question to it has waited for it.
    parts.firstScene->finish();
    openScreen(parts, options, screenErr);
#else
    openScreen(parts, options, screenErr);
    parts.firstScene->finish();
#endif
    // The preparation's messages first, as when it ran before the window opened; a failed
    // preparation stops the run before the window is ever shown.
    const PreparedEngine& prepared = parts.firstScene->prepared();
    err << prepared.messages;
    if (!prepared.engine || prepared.exitCode != 0) {
        exitCode = prepared.exitCode != 0 ? prepared.exitCode : 1;
        return nullptr;
    }
    err << screenErr.str();
    if (!parts.renderer)
        return nullptr;
    if (!options.startScene.empty() && !parts.firstScene->started()) {
        err << "parkbay: no scene named '" << options.startScene << "'\n";
        return nullptr;
    }
    Engine& engine = *prepared.engine;
    if (!options.hidden)
        parts.window->show();
    openDevices(parts, options, audio);
    engine.ui().setScreenSize(glm::vec2(parts.window->drawableSize()));
    exitCode = 0;
    return std::make_unique<DesktopFrameHost>(engine, options, std::move(parts), err);
}

// Connects to the display, starts the audio's opening and then the first scene's build (made
// by `makeFirst`, whose worker starts with it), and opens the rest.
// SDL connects to the display before any worker thread starts: without a session bus address,
// D-Bus forks a helper while connecting, and a child forked while another thread holds an
// allocator's lock can hang before it runs the helper (it did under AddressSanitizer, with the
// first scene's worker allocating). The browser has no workers here and builds the scene
// first, while its GPU process readies itself.
template <typename MakeFirst>
std::unique_ptr<DesktopFrameHost> startFresh(MakeFirst makeFirst, const DesktopOptions& options,
                                             std::ostream& err, int& exitCode) {
#ifndef __EMSCRIPTEN__
    const DisplayConnection display;
#endif
    std::future<OpenedAudio> audio = openAudio();
    std::unique_ptr<FirstSceneBuild> first = makeFirst();
    return startHost(std::move(first), std::move(audio), options, err, exitCode);
}

} // namespace

std::unique_ptr<DesktopFrameHost> DesktopRunner::start(Engine& engine,
                                                       const DesktopOptions& options,
                                                       std::ostream& err, int& exitCode) {
    return startFresh([&] { return std::make_unique<FirstSceneBuild>(engine, options.startScene); },
                      options, err, exitCode);
}

std::unique_ptr<DesktopFrameHost> DesktopRunner::start(EnginePreparation prepare,
                                                       const DesktopOptions& options,
                                                       std::ostream& err, int& exitCode) {
    return startFresh(
        [&] { return std::make_unique<FirstSceneBuild>(std::move(prepare), options.startScene); },
        options, err, exitCode);
}

int DesktopRunner::run(Engine& engine, const DesktopOptions& options, std::ostream& err) {
    int exitCode = 0;
    std::unique_ptr<DesktopFrameHost> host = start(engine, options, err, exitCode);
    if (!host)
        return exitCode;
    FrameLoop::Settings settings;
    settings.frames = options.frames;
    settings.stopSignal = options.stopSignal;
    FrameLoop loop(engine, settings, [&host](int frame) { return host->step(frame); });
    loop.run();
    return loop.exitCode() ? loop.exitCode() : host->exitCode();
}

} // namespace pb
