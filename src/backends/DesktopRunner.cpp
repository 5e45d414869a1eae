#include "backends/DesktopRunner.h"
#include "backends/BackgroundLaunch.h"

#include "backends/FirstSceneBuild.h"
#include "backends/FontAtlas.h"
#include "backends/GlRenderer.h"
#include "backends/OpenAlAudio.h"
#include "backends/PngWriter.h"
#include "backends/SdlInput.h"
#include "backends/SdlWindow.h"
#include "backends/TexturePrefetch.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/Engine.h"
#include "engine/core/StartupTimings.h"
#include "engine/services/HeadlessHostServices.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>
#include <map>
#include <ostream>
#include <sstream>
#include <unistd.h>

namespace pb {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// While the runner is active, every registered scene builder first shows the loading card when
// that scene's last build took longer than a frame (or it was never built). The original
// builders come back when the run ends.
class LoadingCard {
  public:
    LoadingCard(Engine& engine, SdlWindow& window, GlRenderer& renderer)
        : engine_(engine), window_(window), renderer_(renderer) {
        SceneManager& scenes = engine.scenes();
        for (const std::string& name : scenes.sceneNames()) {
            originals_[name] = scenes.builder(name);
            scenes.registerScene(name, [this, name](Engine& e) { build(name, e); });
        }
    }
    ~LoadingCard() {
        for (auto& [name, builder] : originals_)
            engine_.scenes().registerScene(name, builder);
    }

    void show() {
        renderer_.renderLoading(window_.drawableSize(), phase_);
        phase_ += 0.1f;
        window_.swap();
    }

  private:
    void build(const std::string& name, Engine& e) {
        auto last = lastBuild_.find(name);
        if (last == lastBuild_.end() || last->second > kFrame)
            show();
        const auto start = std::chrono::steady_clock::now();
        originals_.at(name)(e);
        lastBuild_[name] =
            std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
    }

    Engine& engine_;
    SdlWindow& window_;
    GlRenderer& renderer_;
    std::map<std::string, SceneManager::Builder> originals_;
    std::map<std::string, float> lastBuild_;
    float phase_ = 0.0f;
};

bool quitRequested(Engine& engine) {
    auto* headless = dynamic_cast<HeadlessHostServices*>(&engine.services());
    return headless && headless->quitRequested();
}

} // namespace

int DesktopRunner::run(Engine& engine, const DesktopOptions& options, std::ostream& err) {
    // The textures are made on worker threads while the window opens and the scene is built.
    TexturePrefetch::start();
    // The font first: a game without readable texts is not started, and no window flashes up.
    std::string fontError = "no font file was given for the UI";
    std::shared_ptr<const FontAtlas> font;
    if (!options.fontPath.empty())
        font = FontAtlas::load(options.fontPath, UiRenderer::kBakeSize, fontError);
    StartupTimings::mark("font baked");
    if (!font) {
        err << "parkbay: " << fontError << "\n";
        engine.log("ui: " + fontError);
        return 1;
    }
    // The music loops and the engine hum take milliseconds each to synthesise: workers make
    // them now, so the first frame that plays one does not wait for it.
    std::future<void> sounds[] = {
        std::async(kBackgroundLaunch, [] { ClipSynth::menuMusic()->samples(); }),
        std::async(kBackgroundLaunch, [] { ClipSynth::drivingMusic()->samples(); }),
        std::async(kBackgroundLaunch, [] { ClipSynth::engineLoop()->samples(); }),
    };
    // The first scene is built on a worker thread while the window and the renderer open; until
    // it is done the main thread logs through it.
    FirstSceneBuild first(engine, options.startScene);
    auto log = [&first](const std::string& line) { first.log(line); };
    WindowOptions wo;
    wo.width = options.width;
    wo.height = options.height;
    wo.fullscreen = options.fullscreen;
    wo.hidden = options.hidden;
    wo.vsync = options.vsync;
    std::string error;
    auto window = SdlWindow::open(wo, error);
    StartupTimings::mark("window opened");
    if (!window) {
        err << "parkbay: " << error << ".\n"
            << "parkbay: no window can be shown here; run with --headless to play without one.\n";
        log("window: " + error);
        return 1;
    }
    // Without a display SDL falls back to its offscreen driver: fine for a run with a frame
    // count (screenshots), but nobody could see or play an open-ended run.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (options.frames < 0 && !options.hidden && driver && std::string(driver) == "offscreen") {
        err << "parkbay: no display is available (" << SdlWindow::noDisplayReason() << ").\n"
            << "parkbay: run with --headless to play without a window, or with --frames N "
               "--screenshot FILE to render off screen.\n";
        log("window: no display, only the offscreen video driver");
        return 1;
    }
    std::unique_ptr<GlRenderer> renderer;
    try {
        renderer = std::make_unique<GlRenderer>(log, font);
    } catch (const std::exception& e) {
        err << "parkbay: the renderer does not work with this OpenGL driver (" << e.what()
            << ").\nparkbay: run with --headless to play without a window.\n";
        log(std::string("renderer: ") + e.what());
        return 1;
    }
    StartupTimings::mark("renderer ready");
    log("window: " + window->glDescription());
    // Optional: without it there are no controllers. Shut down again when the run ends.
    const bool controllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    struct ControllerGuard {
        bool on;
        ~ControllerGuard() {
            if (on)
                SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        }
    } controllerGuard{controllers};
    OpenAlAudio audio(log);
    StartupTimings::mark("audio opened");
    SdlInput input(options.keys);
    first.finish();
    LoadingCard loading(engine, *window, *renderer);

    engine.ui().setScreenSize(glm::vec2(window->drawableSize()));
    if (!options.startScene.empty() && !first.started()) {
        err << "parkbay: no scene named '" << options.startScene << "'\n";
        return 1;
    }

    const bool fixedStep = options.frames > 0;
    const int shotFrame = options.frames > 0 ? options.frames : 1;
    int exitCode = 0;
    auto last = std::chrono::steady_clock::now();
    for (int frame = 1; options.frames < 0 || frame <= options.frames; ++frame) {
        if (const int signal = options.stopSignal ? options.stopSignal() : 0) {
            engine.log("stopped by signal " + std::to_string(signal));
            exitCode = 128 + signal;
            break;
        }
        bool running = true;
        SDL_Event event;
        const glm::vec2 windowSize(window->windowSize());
        const glm::vec2 drawable(window->drawableSize());
        engine.ui().setScreenSize(drawable);
        while (SDL_PollEvent(&event))
            running &= input.handle(event, engine, windowSize, drawable);
        if (!running)
            break;
        input.updateAxes(engine);

        const auto now = std::chrono::steady_clock::now();
        const float elapsed = std::chrono::duration<float>(now - last).count();
        last = now;
        engine.frame(fixedStep || frame == 1 ? kFrame : std::clamp(elapsed, 0.0f, 0.1f));
        input.syncTextInput(engine);
        audio.update(engine);

        const glm::ivec2 pixels = window->drawableSize();
        renderer->render(engine, pixels);
        if (!options.screenshotPath.empty() && frame == shotFrame) {
            if (PngWriter::write(options.screenshotPath, pixels.x, pixels.y,
                                 GlRenderer::readPixels(pixels), error)) {
                engine.log("screenshot of frame " + std::to_string(frame) + " written to " +
                           options.screenshotPath);
            } else {
                err << "parkbay: " << error << "\n";
                engine.log("screenshot of frame " + std::to_string(frame) + " failed: " + error);
                exitCode = 1;
            }
        }
        if (frame == 1)
            StartupTimings::mark("first frame drawn");
        window->swap();
        if (frame == 1) {
            StartupTimings::mark("first frame presented");
            engine.log("first frame presented " +
                       std::to_string(static_cast<int>(StartupTimings::sinceProcessStart())) +
                       " ms after process start");
            if (options.timingsOut)
                *options.timingsOut << "start-up:\n" << StartupTimings::report() << std::flush;
        }
        if (quitRequested(engine))
            break;
        // Without working vsync (virtual displays) keep an interactive run near 60 frames.
        if (!fixedStep) {
            const float spent =
                std::chrono::duration<float>(std::chrono::steady_clock::now() - now).count();
            if (spent < kFrame * 0.5f)
                SDL_Delay(static_cast<Uint32>((kFrame - spent) * 1000.0f));
        }
    }
    return exitCode;
}

} // namespace pb
