// FrameLoop: the game's one frame loop. Every host drives it the same way: start(), then frame()
// until it returns false, then stop(); the headless run and the desktop window call frame() in
// a while loop (run()), the browser from emscripten_set_main_loop, once per display refresh.
// One frame: the frame count is checked, the stop signal is read (signal N ends the run,
// logged, exit code 128 + N), the observers' beforeFrame run (any false ends the run), the host's
// step runs (Engine::frame and what the host does around it: input, audio, drawing,
// presenting), the observers' afterFrame run, and the host services are asked whether the game
// quit. Created by the app, or by DesktopRunner::run, with the host's step.
#pragma once

#include <functional>
#include <vector>

namespace pb {

class Engine;
class FrameObserver;

class FrameLoop {
  public:
    // The frame time of a reproducible run: a frame count, a script or headless.
    static constexpr float kFixedFrame = 1.0f / 60.0f;
    // The host's part of frame `frame` (counted from 1); false when the host ends the run (the
    // window was closed).
    using Step = std::function<bool(int frame)>;

    struct Settings {
        int frames = -1; // frames to run; -1 until something else ends the run
        // Read before every frame: the number of a signal that asks the run to stop, 0 for none.
        std::function<int()> stopSignal;
    };

    FrameLoop(Engine& engine, Settings settings, Step step)
        : engine_(engine), settings_(std::move(settings)), step_(std::move(step)) {}

    void observe(FrameObserver& observer) { observers_.push_back(&observer); }

    void start() { running_ = true; }
    // Runs one frame; false once the run has ended (then it has stopped).
    bool frame();
    // Ends the run; the observers hear of it once.
    void stop();
    // start(), every frame, stop(): the hosts that may block between frames.
    void run();

    bool running() const { return running_; }
    int framesRun() const { return frame_; }
    // The signal that ended the run, 0 for none.
    int stopSignal() const { return signal_; }
    // 128 + the signal after a stop signal, else 0.
    int exitCode() const { return signal_ ? 128 + signal_ : 0; }

  private:
    bool mayRun();

    Engine& engine_;
    Settings settings_;
    Step step_;
    std::vector<FrameObserver*> observers_;
    bool running_ = false;
    bool stopped_ = false;
    int frame_ = 0;
    int signal_ = 0;
};

} // namespace pb
