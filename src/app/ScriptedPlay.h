// ScriptedPlay: a run whose frames a play script drives (--script FILE, or --autopilot, which is
// the one-line script "autopilot"), headless or in the desktop window: it puts the run's
// outcome, the autopilot switch and the script runner on the frame loop as observers, at fixed
// 1/60 s frames either way. After the loop it prints the outcome line and the script's verdict
// and gives the exit code: for a script 0 when it ran to its end with every expectation held,
// else 1; for --autopilot 0 completed, 3 failed (or the autopilot gave up), 4 when the frame
// cap came first; 128 + N after stop signal N. Created by App.
#pragma once

#include "app/RunOptions.h"
#include "app/RunOutcome.h"
#include "app/ScriptCommand.h"
#include "app/ScriptRunner.h"
#include "backends/WindowStack.h"
#include "engine/core/FrameObserver.h"

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace pb {

class Engine;
class FrameLoop;

class ScriptedPlay : public FrameObserver {
  public:
    // Exit codes of an --autopilot run.
    static constexpr int kFailed = 3;
    static constexpr int kCapReached = 4;
    // The longest script read; a play script is a few hundred lines.
    static constexpr std::size_t kMaxScriptBytes = 1u << 20;
    // How much of a refused line its message repeats.
    static constexpr std::size_t kEchoedChars = 200;

    // Reads and checks the script (or makes the autopilot's); false with a message on `err`.
    static bool prepare(const RunOptions& options, std::vector<ScriptCommand>& commands,
                        std::ostream& err);

    // With a `window` stack the script's screenshots are pictures of the window, drawn with the
    // UI font at `fontPath`; a headless run (null) skips them.
    ScriptedPlay(Engine& engine, const RunOptions& options, std::vector<ScriptCommand> commands,
                 WindowStack* window, const std::string& fontPath, std::ostream& out,
                 std::ostream& err);
    ~ScriptedPlay() override;

    // What the script's `interstitial` command calls: the run's ad service shows one now.
    void setShowInterstitial(std::function<void()> show) {
        runner_.setShowInterstitial(std::move(show));
    }
    // Puts the outcome, the autopilot switch, the runner and this on the loop.
    void observe(FrameLoop& loop);
    // Lets the window picture go while the GL context is still there.
    void loopStopped() override;
    // The outcome line, the script's verdict and the exit code once the frames have run;
    // `signalCode` is the loop's 128 + N after a stop signal, else 0.
    int conclude(int signalCode);

  private:
    const RunOptions& options_;
    std::ostream& out_;
    std::ostream& err_;
    RunOutcome outcome_;
    std::unique_ptr<WindowStack::Picture> picture_;
    ScriptRunner runner_;
};

} // namespace pb
