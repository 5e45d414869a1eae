// FirstSceneBuild: the worker thread of the desktop start-up. While the desktop runner opens the
// window and the renderer on the main thread, the worker makes the engine (the app's
// preparation: the profile, the content, the scenes' registration) and builds the run's first
// scene in it (opening touches only SDL and GL, the rest only the engine), so the waits overlap;
// once built, the textures the scene names are started on workers too (TexturePrefetch).
// Whatever the main thread logs meanwhile is held and written once the worker is done, so the
// engine's services are only ever called from one thread at a time. The engine's ownership goes
// with it: an engine the worker makes is the worker's from the start, one handed in is released
// to the worker before the task starts; the worker releases it at the task's end and the main
// thread takes it back in finish(). Made by DesktopRunner; finish() (or the destructor) waits.
#pragma once

#include "backends/DesktopRunner.h"

#include <future>
#include <string>
#include <vector>

namespace pb {

class Engine;

class FirstSceneBuild {
  public:
    // Runs `prepare` on a worker, then builds `scene` there when the engine it made has it.
    FirstSceneBuild(EnginePreparation prepare, const std::string& scene);
    // Builds `scene` of an engine the caller made, on a worker when the engine has the scene;
    // otherwise does nothing.
    FirstSceneBuild(Engine& engine, const std::string& scene);
    ~FirstSceneBuild();
    FirstSceneBuild(const FirstSceneBuild&) = delete;
    FirstSceneBuild& operator=(const FirstSceneBuild&) = delete;

    // After finish(): whether the scene's build was started.
    bool started() const { return started_; }
    // After finish(): what the preparation made and said (the engine, when it made one, is the
    // caller's again).
    const PreparedEngine& prepared() const { return prepared_; }
    // Logs `line`, or holds it while the worker runs. Lines held for a preparation that made
    // no engine are dropped.
    void log(const std::string& line);
    // Waits for the worker (rethrowing what the preparation or the build threw), takes the
    // engine back and writes the held lines.
    void finish();

  private:
    void launch(EnginePreparation prepare, const std::string& scene);
    void writeHeld();

    PreparedEngine prepared_;
    bool started_ = false;
    std::future<bool> task_; // whether the scene was built
    std::vector<std::string> held_;
};

} // namespace pb
