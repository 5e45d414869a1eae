// ScriptedPlay: a run whose frames a play script drives (--script FILE, or --autopilot, which is
// the one-line script "autopilot"): headless at fixed 1/60 s frames as fast as the machine goes,
// or in the desktop window through its own loop. Prints the run's outcome line and the script's
// verdict at the end and gives the exit code: for a script 0 when it ran to its end with every
// expectation held, else 1; for --autopilot 0 completed, 3 failed (or the autopilot gave up), 4
// when the frame cap came first; 128 + N after stop signal N. Created by App.
#pragma once

#include "app/RunOptions.h"
#include "app/ScriptCommand.h"

#include <iosfwd>
#include <vector>

namespace pb {

class Engine;
class RunOutcome;
class ScriptRunner;
struct DesktopOptions;

class ScriptedPlay {
  public:
    // Exit codes of an --autopilot run.
    static constexpr int kFailed = 3;
    static constexpr int kCapReached = 4;

    // Reads and checks the script (or makes the autopilot's); false with a message on `err`.
    static bool prepare(const RunOptions& options, std::vector<ScriptCommand>& commands,
                        std::ostream& err);

    ScriptedPlay(const RunOptions& options, std::vector<ScriptCommand> commands, std::ostream& out,
                 std::ostream& err)
        : options_(options), commands_(std::move(commands)), out_(out), err_(err) {}

    // The scene is loaded already.
    int runHeadless(Engine& engine);
    // The desktop loop loads `desktop.startScene`.
    int runWindowed(Engine& engine, DesktopOptions desktop);

  private:
    // The outcome line, the script's verdict and the exit code once the frames have run.
    int conclude(const ScriptRunner& runner, const RunOutcome& outcome, int signalCode);

    const RunOptions& options_;
    std::vector<ScriptCommand> commands_;
    std::ostream& out_;
    std::ostream& err_;
};

} // namespace pb
