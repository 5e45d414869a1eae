// ScriptRunner: carries out a parsed play script (ScriptParser) against a running game, one step
// before every frame: it presses and releases the driving controls, taps buttons, puts fingers
// on the screen, starts the autopilot, takes screenshots and checks expectations between
// frames, and says how many frames to let run for a wait, a hold, a touch or the autopilot. A
// failed expectation is reported (line, the line as written, what was found) and the script goes
// on; a bad path or an action that cannot be done stops it. Created by ScriptedPlay for --script
// and --autopilot; it observes the frame loop, headless or in the desktop window, and ends the run
// when the script ends.
#pragma once

#include "app/RunOutcome.h"
#include "app/ScriptCommand.h"
#include "app/ScriptControls.h"
#include "app/ScriptFingers.h"
#include "autopilot/AutopilotSwitch.h"
#include "engine/core/FrameObserver.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace pb {

class Engine;

class ScriptRunner : public FrameObserver {
  public:
    // How long the autopilot may drive when no frame cap is given: ten minutes of game time.
    static constexpr int kAutopilotFrames = 36000;

    struct Settings {
        std::string name;  // the script's file, for messages
        int frameCap = -1; // frames the whole run may take; -1 for no cap
        // Writes the window's picture of the last frame to a PNG file; null in a headless run.
        std::function<bool(const std::string& file, std::string& error)> screenshot;
        // Puts the ad service's interstitial on screen past its pacing; null without one.
        std::function<void()> showInterstitial;
    };

    ScriptRunner(Engine& engine, std::vector<ScriptCommand> commands, Settings settings,
                 RunOutcome& outcome, std::ostream& out, std::ostream& err);

    // Called before every frame: carries out commands up to the next one that lets frames run.
    // True when the next frame should run, false once the script has ended.
    bool beforeFrame() override;
    // Called once after the last frame; notes a script the run ended before it was done.
    void finish();
    void loopStopped() override { finish(); }

    // What the `interstitial` command calls (Settings::showInterstitial).
    void setShowInterstitial(std::function<void()> show) {
        settings_.showInterstitial = std::move(show);
    }
    // The autopilot the `autopilot` command engages; it observes the loop too.
    AutopilotSwitch& autopilot() { return autopilot_; }

    bool ended() const { return ended_; }
    bool failed() const { return failures_ > 0 || stopped_; } // an expectation or an error
    bool capReached() const { return capReached_; }
    bool autopilotGaveUp() const { return gaveUp_; }
    // An `autopilot` command ended without the run completed or failed (it gave up, or found
    // no outcome in its time).
    bool autopilotMissed() const { return missedOutcome_; }
    int expectations() const { return expectations_; }
    // 0 when the script ran to its end with every expectation held and every `autopilot`
    // command reached an outcome, else 1.
    int exitCode() const { return failed() || capReached_ || !ended_ || missedOutcome_ ? 1 : 0; }
    // The command that was letting frames run when the frame cap came; null before any.
    const ScriptCommand* current() const { return current_; }

  private:
    void run(const ScriptCommand& c);
    void click(const ScriptCommand& c);
    void type(const ScriptCommand& c);
    void expect(const ScriptCommand& c);
    // The value the profile holds on disk for `key` (`stored` false, and the text says why, when
    // it holds none there).
    std::string profileValue(const std::string& key, bool& stored) const;
    // Reports a problem with the command and stops the script.
    void stop(const ScriptCommand& c, const std::string& why);
    std::string where(const ScriptCommand& c) const;

    Engine& engine_;
    std::vector<ScriptCommand> commands_;
    Settings settings_;
    RunOutcome& outcome_;
    std::ostream& out_;
    std::ostream& err_;
    ScriptControls controls_;
    ScriptFingers fingers_;
    std::size_t next_ = 0;
    const ScriptCommand* current_ = nullptr; // the command that is letting frames run
    int framesRun_ = 0;
    int waitLeft_ = 0;
    bool holding_ = false;
    std::string liftAfterWait_; // the path a timed touch lifts its finger from
    AutopilotSwitch autopilot_;
    bool ended_ = false;
    bool stopped_ = false;
    bool capReached_ = false;
    bool gaveUp_ = false;
    bool missedOutcome_ = false;
    int failures_ = 0;
    int expectations_ = 0;
};

} // namespace pb
