// FirstSceneBuild: builds the run's first scene on a worker thread while the desktop runner opens
// the window and the renderer (building touches only the engine, opening only SDL and GL), so
// the two waits overlap; once built, the textures the scene names are started on workers too
// (TexturePrefetch). Whatever the main thread logs meanwhile is held and written once the
// build is done, so the engine's services are only ever called from one thread at a time. The
// engine's ownership goes with it: released to the worker before the task starts, taken by the
// worker, released at the task's end and taken back by the main thread in finish(). Made by
// DesktopRunner for the start scene; finish() (or the destructor) waits for the build.
#pragma once

#include <future>
#include <string>
#include <vector>

namespace pb {

class Engine;

class FirstSceneBuild {
  public:
    // Starts building `scene` when the engine has it; otherwise does nothing.
    FirstSceneBuild(Engine& engine, const std::string& scene);
    ~FirstSceneBuild();
    FirstSceneBuild(const FirstSceneBuild&) = delete;
    FirstSceneBuild& operator=(const FirstSceneBuild&) = delete;

    bool started() const { return started_; }
    // Logs `line`, or holds it while the build runs.
    void log(const std::string& line);
    // Waits for the build (rethrowing what it threw), then writes the held lines.
    void finish();

  private:
    void writeHeld();

    Engine& engine_;
    bool started_ = false;
    std::future<void> task_;
    std::vector<std::string> held_;
};

} // namespace pb
