#include "backends/DesktopFrameHost.h"

#include "backends/FirstSceneBuild.h"
#include "backends/GlApi.h"
#include "backends/GlRenderer.h"
#include "backends/LaterScenesWarmUp.h"
#include "backends/LoadingCard.h"
#include "backends/OpenAlAudio.h"
#include "backends/PngWriter.h"
#include "backends/SdlInput.h"
#include "backends/SdlWindow.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/StartupTimings.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RenderScaleChoice.h"
#include "engine/services/HostServices.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace pb {

DesktopFrameHost::Parts::Parts() = default;
DesktopFrameHost::Parts::Parts(Parts&&) noexcept = default;
DesktopFrameHost::Parts::~Parts() = default;

DesktopFrameHost::DesktopFrameHost(Engine& engine, const DesktopOptions& options, Parts parts,
                                   std::ostream& err)
    : engine_(engine), options_(options), parts_(std::move(parts)), err_(err),
      loading_(std::make_unique<LoadingCard>(engine, *parts_.window, *parts_.renderer)),
      laterScenes_(std::make_unique<LaterScenesWarmUp>(engine)),
      fixedStep_(options.frames > 0 || options.fixedFrames),
      shotFrame_(options.frames > 0 ? options.frames : 1), last_(std::chrono::steady_clock::now()),
      lastDrawn_(last_) {}

DesktopFrameHost::~DesktopFrameHost() {
    laterScenes_.reset();
    loading_.reset();
    parts_.input.reset();
    parts_.audio.reset();
    if (parts_.controllers)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool DesktopFrameHost::pollEvents() {
    bool running = true;
    SDL_Event event;
    const glm::vec2 windowSize(parts_.window->windowSize());
    const glm::vec2 drawable(parts_.window->drawableSize());
    engine_.ui().setScreenSize(drawable);
    if (windowSize.x >= 1.0f)
        engine_.ui().setPixelDensity(drawable.x / windowSize.x);
    while (SDL_PollEvent(&event))
        running &= parts_.input->handle(event, engine_, windowSize, drawable);
    return running;
}

bool DesktopFrameHost::step(int frame) {
    if (!pollEvents())
        return false;
    parts_.input->updateAxes(engine_);
    const auto now = std::chrono::steady_clock::now();
    const float elapsed = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    engine_.frame(fixedStep_ || frame == 1 ? FrameLoop::kFixedFrame
                                           : std::clamp(elapsed, 0.0f, 0.1f));
    parts_.input->syncTextInput(engine_);
    if (parts_.audio)
        parts_.audio->update(engine_);
    if (!drawing_)
        return true; // a frame that catches up: the picture comes with the last of them
    autoScaling_ = applyRenderScale();
    present(frame);
    noteFrameCost(std::chrono::duration<float>(now - lastDrawn_).count(), now);
    lastDrawn_ = now;
    if (!engine_.services().quitRequested())
        pace(now);
    return true;
}

void DesktopFrameHost::present(int frame) {
    const glm::ivec2 pixels = parts_.window->drawableSize();
    if (loading_ && loading_->holdsFrame())
        loading_->draw();
    else
        parts_.renderer->render(engine_, pixels);
    // The automatic scale weighs what the frame cost, not the display's wait in the swap, so
    // it waits here for the picture to be finished.
    if (autoScaling_)
        glFinish();
    if (!options_.screenshotPath.empty() && frame == shotFrame_)
        writeScreenshot(frame);
    if (frame == 1)
        StartupTimings::mark("first frame drawn");
    parts_.window->swap();
    if (frame == 1) {
        noteFirstFrame();
        // Optional, and not needed before the player sees the game: without it there are no
        // controllers. Those already plugged in arrive as events with the next frame.
        parts_.controllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    }
#ifdef __EMSCRIPTEN__
    // The browser's audio context costs about 0.1 s to make: it comes after the first picture,
    // and the sounds that started meanwhile begin with the next frame.
    if (!parts_.audio) {
        parts_.audio =
            std::make_unique<OpenAlAudio>([this](const std::string& line) { engine_.log(line); });
        StartupTimings::mark("audio opened");
    }
#endif
}

bool DesktopFrameHost::applyRenderScale() {
    const int choice =
        options_.renderScale >= 0
            ? RenderScaleChoice::fromStored(options_.renderScale)
            : RenderScaleChoice::fromStored(engine_.prefs().getInt(RenderScaleChoice::kKey));
#ifdef __EMSCRIPTEN__
    // In the browser a script's pictures are not compared from run to run, and a phone's page
    // needs the smaller picture whoever plays.
    const bool automatic = choice == RenderScaleChoice::kAuto;
#else
    const bool automatic = choice == RenderScaleChoice::kAuto && !fixedStep_;
#endif
    parts_.renderer->setRenderScale(automatic ? autoScale_.scale()
                                              : RenderScaleChoice::scaleOf(choice));
    return automatic;
}

void DesktopFrameHost::noteFrameCost(float interval,
                                     std::chrono::steady_clock::time_point frameStart) {
    if (!autoScaling_)
        return;
    const float costMs =
        std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - frameStart)
            .count();
    if (autoScale_.addFrame(interval, costMs)) {
        char text[16];
        std::snprintf(text, sizeof text, "%.3g", static_cast<double>(autoScale_.scale()));
        engine_.log(std::string("render scale ") + text + " (automatic)");
    }
}

void DesktopFrameHost::writeScreenshot(int frame) {
    const glm::ivec2 pixels = parts_.window->drawableSize();
    std::string error;
    if (PngWriter::write(options_.screenshotPath, pixels.x, pixels.y,
                         GlRenderer::readPixels(pixels), error)) {
        engine_.log("screenshot of frame " + std::to_string(frame) + " written to " +
                    options_.screenshotPath);
    } else {
        err_ << "parkbay: " << error << "\n";
        engine_.log("screenshot of frame " + std::to_string(frame) + " failed: " + error);
        exitCode_ = 1;
    }
}

void DesktopFrameHost::noteFirstFrame() {
    StartupTimings::mark("first frame presented");
    engine_.log("first frame presented " +
                std::to_string(static_cast<int>(StartupTimings::sinceProcessStart())) +
                " ms after process start");
    if (options_.timingsOut)
        *options_.timingsOut << "start-up:\n" << StartupTimings::report() << std::flush;
}

void DesktopFrameHost::pace(std::chrono::steady_clock::time_point frameStart) {
#ifndef __EMSCRIPTEN__
    // Without working vsync (virtual displays) keep an interactive run near 60 frames. The
    // browser paces the frames itself: it calls the loop once per display refresh.
    if (fixedStep_)
        return;
    const float spent =
        std::chrono::duration<float>(std::chrono::steady_clock::now() - frameStart).count();
    if (spent < FrameLoop::kFixedFrame * 0.5f)
        SDL_Delay(static_cast<Uint32>((FrameLoop::kFixedFrame - spent) * 1000.0f));
#else
    (void)frameStart;
#endif
}

} // namespace pb
