// DesktopFrameHost: the desktop window's part of every frame of the FrameLoop: polls SDL's
// events into the engine, runs Engine::frame (a fixed 1/60 s with a frame count or a script,
// else the time that passed), updates the audio, draws, writes the PNG of the chosen frame,
// presents, notes the first frame's timings, and keeps an interactive run near 60 frames when
// vsync does not. It sets the renderer's scale each frame from the player's choice, and in the
// automatic mode feeds each drawn frame's cost to the AutoRenderScale that picks it (in the
// browser also in a script's run: its frames are fixed, its pictures need not be). It owns what the
// start-up opened (window, renderer, audio, input), the loading card for slow scene builds and
// what warms up the later scenes once the first is left; starts the game controllers once the
// first frame is on screen. Made by DesktopRunner::start once the window is open.
#pragma once

#include "backends/DesktopRunner.h"
#include "engine/render/AutoRenderScale.h"

#include <chrono>
#include <future>
#include <iosfwd>
#include <memory>
#include <vector>

namespace pb {

class Engine;
class FirstSceneBuild;
class GlRenderer;
class LaterScenesWarmUp;
class LoadingCard;
class OpenAlAudio;
class SdlInput;
class SdlWindow;

class DesktopFrameHost {
  public:
    // What the start-up opened, handed over whole.
    struct Parts {
        Parts();
        Parts(Parts&&) noexcept;
        ~Parts();
        std::vector<std::future<void>> sounds; // clips synthesised on workers
        std::unique_ptr<FirstSceneBuild> firstScene;
        std::unique_ptr<SdlWindow> window;
        std::unique_ptr<GlRenderer> renderer;
        bool controllers = false; // SDL's game controller subsystem is on (from the first frame)
        std::unique_ptr<OpenAlAudio> audio;
        std::unique_ptr<SdlInput> input;
    };

    DesktopFrameHost(Engine& engine, const DesktopOptions& options, Parts parts, std::ostream& err);
    ~DesktopFrameHost();
    DesktopFrameHost(const DesktopFrameHost&) = delete;
    DesktopFrameHost& operator=(const DesktopFrameHost&) = delete;

    // The frame step the loop calls; false when the player closed the window.
    bool step(int frame);
    // Whether the next steps draw and present their frame (the default). A browser's script
    // run turns it off for the frames that catch up with the wall clock before a picture.
    void setDrawing(bool drawing) { drawing_ = drawing; }
    // 1 once a screenshot could not be written, else 0.
    int exitCode() const { return exitCode_; }

  private:
    bool pollEvents();
    void present(int frame);
    void writeScreenshot(int frame);
    void noteFirstFrame();
    void pace(std::chrono::steady_clock::time_point frameStart);
    // The choice in force (the flag's, else the profile's) applied to the renderer; true when
    // the automatic mode picks the scale.
    bool applyRenderScale();
    void noteFrameCost(float interval, std::chrono::steady_clock::time_point frameStart);

    Engine& engine_;
    DesktopOptions options_;
    Parts parts_;
    std::ostream& err_;
    std::unique_ptr<LoadingCard> loading_;
    std::unique_ptr<LaterScenesWarmUp> laterScenes_;
    bool fixedStep_ = false;
    int shotFrame_ = 1;
    int exitCode_ = 0;
    std::chrono::steady_clock::time_point last_;
    std::chrono::steady_clock::time_point lastDrawn_; // the previous drawn frame's start
    bool drawing_ = true;
    AutoRenderScale autoScale_;
    bool autoScaling_ = false; // this frame's scale came from autoScale_
};

} // namespace pb
